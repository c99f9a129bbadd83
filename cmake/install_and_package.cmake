# Installation (cmake --install BUILD --prefix DIR) and the Debian package (cpack -G DEB,
# see scripts/package.sh): the three programs, their manual pages, the README and the
# example program.
include(GNUInstallDirs)

set(velmora_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora-tools)

install(TARGETS kestrel kestrel-obj corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/man/kestrel.1 ${PROJECT_SOURCE_DIR}/doc/man/kestrel-obj.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/doc/man/corvane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${velmora_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/corvane/platform/README.md
        DESTINATION ${velmora_doc_dir} RENAME corvane-platform.md)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${velmora_doc_dir}/examples)

set(CPACK_PACKAGE_NAME velmora-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Tools")
set(CPACK_PACKAGE_CONTACT "Velmora Tools")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "TMS 9900 cross-assembler and object tool, and a DOS-style menu shell with demonstrations")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kestrel assembles TMS 9900-family source into paged listings and tagged-record object
files; kestrel-obj checks, dumps, links and disassembles those object files. corvane is a
keyboard-driven menu shell for an 80x25 colour text screen, in a window or a terminal, with
a calendar, a chiming clock and sixteen demonstrations.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window and the PNG pictures draw their characters from the PC ROM fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc")
set(CPACK_GENERATOR DEB)
include(CPack)

add_test(NAME install_tree COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_install.sh
                                   ${CMAKE_BINARY_DIR})
