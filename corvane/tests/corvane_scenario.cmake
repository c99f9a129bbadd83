# corvane_scenario(NAME TARGET DIR [TWICE]): a CTest test that runs the binary of TARGET on
# the headless scenario in DIR (see run_scenario.sh beside this file). With TWICE the test
# runs the scenario twice and requires identical output instead of comparing expected files.
set(CORVANE_SCENARIO_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run_scenario.sh)

function(corvane_scenario name target dir)
  set(mode "")
  if(ARGN STREQUAL "TWICE")
    set(mode "--twice")
  endif()
  add_test(NAME ${name}
           COMMAND bash ${CORVANE_SCENARIO_RUNNER} ${mode} $<TARGET_FILE:${target}> ${dir})
endfunction()
