# Man pages made from the programs' own --help and --version by help2man,
# with the sections of data/man/<program>.h2m, gzipped (-9n) and installed to
# share/man/man1. Without help2man there are none: nothing else needs them.
# help2man dates a page by SOURCE_DATE_EPOCH when it is set (scripts/package
# sets it from the changelog), so a package is the same however often made.
find_program(HELP2MAN_PROGRAM help2man)
if(NOT HELP2MAN_PROGRAM)
  message(STATUS "help2man not found: no man pages")
  return()
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)

function(plenquor_man_page target)
  set(sections "${PROJECT_SOURCE_DIR}/data/man/${target}.h2m")
  set(page "${PROJECT_BINARY_DIR}/man/${target}.1")
  add_custom_command(
    OUTPUT "${page}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/man"
    COMMAND ${HELP2MAN_PROGRAM} --no-info --include "${sections}" --output "${page}" $<TARGET_FILE:${target}>
    COMMAND ${GZIP_PROGRAM} -9nf "${page}"
    DEPENDS ${target} "${sections}"
    COMMENT "Making the man page of ${target}"
    VERBATIM)
  add_custom_target(${target}_man_page ALL DEPENDS "${page}.gz")
  install(FILES "${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

plenquor_man_page(plenquor-batch)
if(TARGET plenquor)
  plenquor_man_page(plenquor)
endif()
