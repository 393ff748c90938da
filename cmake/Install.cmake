# Installation as a desktop program, and its Debian package (cpack -G DEB).
#
# The programs find Languages/ and license.txt beside their own executable
# (through /proc/self/exe), so they live together in a folder of their own,
# lib/plenquor, and bin/ holds relative symlinks to them.
include(GNUInstallDirs)

# Folders in the package as Debian expects them, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(PLENQUOR_INSTALL_PROGRAMDIR "lib/plenquor" CACHE STRING
  "Folder of the programs with their data, relative to the prefix")
set(plenquor_docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/plenquor")
set(plenquor_desktop_data "${PROJECT_SOURCE_DIR}/data/desktop")

# license.txt goes beside the programs in the build tree too, as Languages/ does.
set(plenquor_license "${PROJECT_SOURCE_DIR}/data/license.txt")
add_custom_command(
  OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/license.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  COMMAND ${CMAKE_COMMAND} -E copy ${plenquor_license} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/license.txt
  DEPENDS ${plenquor_license}
  COMMENT "Copying license.txt to bin"
  VERBATIM)
add_custom_target(plenquor_license ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/license.txt)

# A relative symlink bin/<name> -> <programdir>/<name>, made in the build tree
# and installed as a link, so the installed tree can be moved as a whole.
function(plenquor_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${PLENQUOR_INSTALL_PROGRAMDIR})
  file(RELATIVE_PATH target_path
    "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${PLENQUOR_INSTALL_PROGRAMDIR}/${target}")
  set(link "${PROJECT_BINARY_DIR}/install-links/${target}")
  file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/install-links")
  file(CREATE_LINK "${target_path}" "${link}" SYMBOLIC)
  install(FILES "${link}" DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

plenquor_install_program(plenquor-batch)
# The document module goes into a folder beside the programs, which load it
# from there: lib/plenquor/modules, a private folder, not one of the
# system's library folders that ldconfig looks after.
install(TARGETS plenquor_documents LIBRARY DESTINATION ${PLENQUOR_INSTALL_PROGRAMDIR}/modules
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/Languages"
  DESTINATION ${PLENQUOR_INSTALL_PROGRAMDIR}
  PATTERN ".*" EXCLUDE)
install(FILES "${plenquor_license}" DESTINATION ${PLENQUOR_INSTALL_PROGRAMDIR})
# Marks the installed programs, which keep their settings in the per-user
# folder whoever runs them; a build folder has no such mark.
set(plenquor_marker "${PROJECT_BINARY_DIR}/install-data/per-user-settings")
file(WRITE "${plenquor_marker}"
  "Plenquor installed here keeps its settings in $XDG_CONFIG_HOME/ZANTIV/Plenquor/ (~/.config by default).\n")
install(FILES "${plenquor_marker}" DESTINATION ${PLENQUOR_INSTALL_PROGRAMDIR})
# Debian's name for the licence of a package.
install(FILES "${plenquor_license}" DESTINATION ${plenquor_docdir} RENAME copyright)

include(${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)

# bash-completion loads it on demand when plenquor-batch is first completed.
install(FILES "${PROJECT_SOURCE_DIR}/data/completion/plenquor-batch"
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)

# The desktop entry and its icon belong with the desktop program only. The PNGs
# are kept rendered from plenquor.svg (rsvg-convert -w N -h N), so the build
# needs no SVG renderer.
if(TARGET plenquor)
  plenquor_install_program(plenquor)
  install(FILES "${plenquor_desktop_data}/plenquor.desktop"
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES "${plenquor_desktop_data}/icons/plenquor.svg"
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES "${plenquor_desktop_data}/icons/plenquor-${size}.png"
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
      RENAME plenquor.png)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME plenquor)
set(CPACK_PACKAGE_VENDOR ZANTIV)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QR Code generator for lists of texts")
set(CPACK_PACKAGE_DESCRIPTION
  "Plenquor turns a list of texts into QR Code symbols and writes one picture
file per text: product labels, contact cards, Wi-Fi cards, tickets. Texts are
typed, pasted or loaded from text, vCard and CSV files; the look (encoding,
margin, colour, size, a logo in the middle, PNG/JPEG/GIF/BMP or SVG/PDF) is
chosen once and the whole list is saved into a folder under names made from a
template. plenquor-batch does the same from the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZANTIV <support@zantiv.example>")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PLENQUOR_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Label captions are set in the installed fonts: these cover Chinese,
# Japanese and Korean text and emoji, which would otherwise print as boxes.
# glabels-data holds the label template database that --sheet reads.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-color-emoji, glabels-data")
# Ghostscript draws EPS files for plenquor-batch --verify.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ghostscript")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
