# The Debian changelog: the package's revision comes from its latest entry,
# whose upstream part must be the project version, so the two cannot drift.
# Installed gzipped (-9n: no name or time inside) as changelog.Debian.gz.
set(plenquor_changelog "${PROJECT_SOURCE_DIR}/data/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${plenquor_changelog}")
file(STRINGS "${plenquor_changelog}" plenquor_changelog_top LIMIT_COUNT 1)
if(NOT plenquor_changelog_top MATCHES "^plenquor \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "${plenquor_changelog} does not open with \"plenquor (<version>-<revision>) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${plenquor_changelog}'s latest entry is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(PLENQUOR_DEBIAN_REVISION "${CMAKE_MATCH_2}")

find_program(GZIP_PROGRAM gzip REQUIRED)
set(plenquor_changelog_gz "${PROJECT_BINARY_DIR}/install-data/changelog.Debian.gz")
add_custom_command(
  OUTPUT "${plenquor_changelog_gz}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/install-data"
  COMMAND ${GZIP_PROGRAM} -9n -c "${plenquor_changelog}" > "${plenquor_changelog_gz}"
  DEPENDS "${plenquor_changelog}"
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(plenquor_changelog ALL DEPENDS "${plenquor_changelog_gz}")
install(FILES "${plenquor_changelog_gz}" DESTINATION ${plenquor_docdir})
