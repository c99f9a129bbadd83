# Installation (cmake --install BUILD --prefix DIR) and the Debian package (cpack -G DEB,
# see scripts/package.sh): the three programs, their manual pages, the README and the
# example program.
include(GNUInstallDirs)

set(velmora_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora-tools)

install(TARGETS kestrel kestrel-obj corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Manual pages and the changelog are installed compressed, as Debian's policy asks.
set(velmora_gz_dir ${CMAKE_BINARY_DIR}/compressed)
set(velmora_gz_files)
foreach(source doc/man/kestrel.1 doc/man/kestrel-obj.1 doc/man/corvane.6 doc/debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${velmora_gz_dir}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${velmora_gz_dir}
                     COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/${source}' > '${velmora_gz_dir}/${name}.gz'"
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND velmora_gz_files ${velmora_gz_dir}/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${velmora_gz_files})
install(FILES ${velmora_gz_dir}/kestrel.1.gz ${velmora_gz_dir}/kestrel-obj.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${velmora_gz_dir}/corvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${velmora_gz_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/doc/debian/copyright
        DESTINATION ${velmora_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${velmora_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/doc/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME velmora-tools)
install(FILES ${PROJECT_SOURCE_DIR}/corvane/platform/README.md
        DESTINATION ${velmora_doc_dir} RENAME corvane-platform.md)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${velmora_doc_dir}/examples)

set(CPACK_PACKAGE_NAME velmora-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Tools")
# The project's own address, as its commits carry it.
set(CPACK_PACKAGE_CONTACT
    "Velmora Tools maintainers <maintainers@users.noreply.c-seed-d13e9fc0.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TMS 9900 cross-assembler and a DOS-style menu shell")
# Debian wraps nothing: each line of the long description stays within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "kestrel assembles TMS 9900-family source into paged listings and
tagged-record object files; kestrel-obj checks, dumps, links and disassembles
those object files. corvane is a keyboard-driven menu shell for an 80x25
colour text screen, in a window or a terminal, with a calendar, a chiming
clock and sixteen demonstrations.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window and the PNG pictures draw their characters from the PC ROM fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc")
set(CPACK_GENERATOR DEB)
include(CPack)

add_test(NAME install_tree COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_install.sh
                                   ${CMAKE_BINARY_DIR})
