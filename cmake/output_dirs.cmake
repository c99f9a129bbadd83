# Where an executable is built. Everything not placed otherwise is a test or a test's helper
# and lands in build/tests (the default set in the top-level CMakeLists.txt).

# velmora_program(TARGET): a program a user runs, in build/bin.
function(velmora_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# velmora_benchmark(TARGET): a benchmark or a program a benchmark script times, in build/bench.
function(velmora_benchmark target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# velmora_fuzzer(TARGET): a libFuzzer target, in build/fuzz.
function(velmora_fuzzer target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
