# Installing and the Debian package: the game in /usr/games, its menu entry, icons, AppStream
# metadata, manual page, licence and changelog. tools/build-package.sh builds the package with
# Debian's hardening flags; tests/package checks it.
include(GNUInstallDirs)

set(VANTORIA_ICON_SIZES 16 24 32 48 64 128 256)
set(VANTORIA_APPSTREAM_ID invalid.vantoria.Vantoria)
set(VANTORIA_MAINTAINER "The Vantoria developers <developers@vantoria.invalid>")

install(TARGETS vantoria RUNTIME DESTINATION games)
# A stripped install (the package's) also drops the sections a stripped binary has no use for,
# as Debian's own packaging tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/vantoria\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/vantoria.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS VANTORIA_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/vantoria-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vantoria.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VANTORIA_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantoria)

# The manual page and the changelog go in compressed as Debian wants them: best compression, no
# name or time stamp in the gzip header, so the package is the same on every build.
find_program(GZIP gzip REQUIRED)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
# The manual page names the version; it is filled in from the project's.
configure_file(${PROJECT_SOURCE_DIR}/packaging/vantoria.6.in ${packaging_out}/vantoria.6 @ONLY)
add_custom_command(
  OUTPUT ${packaging_out}/vantoria.6.gz ${packaging_out}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_out}
  COMMAND ${GZIP} -9nc ${packaging_out}/vantoria.6 > ${packaging_out}/vantoria.6.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${packaging_out}/vantoria.6 ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(vantoria_packaging_docs ALL DEPENDS ${packaging_out}/vantoria.6.gz
                                                      ${packaging_out}/changelog.gz)
install(FILES ${packaging_out}/vantoria.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantoria)

# The project's version is the one version: the changelog's newest entry and the AppStream
# metadata's newest release must name it (they keep the history, so they are not generated).
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^vantoria \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${changelog_head}', "
                      "not an entry for version ${PROJECT_VERSION}")
endif()
file(READ ${PROJECT_SOURCE_DIR}/packaging/${VANTORIA_APPSTREAM_ID}.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the newest release in packaging/${VANTORIA_APPSTREAM_ID}.metainfo.xml is "
                      "'${CMAKE_MATCH_1}', not version ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoria)
set(CPACK_PACKAGE_VENDOR "The Vantoria developers")
set(CPACK_PACKAGE_CONTACT "${VANTORIA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTORIA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: combine the four elements into new ones")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantoria starts you with the four base elements, Fire, Water, Earth and Air.
Drop one element onto another on a free board to discover what they make,
from Steam and Lava to Gold, Forest and Mudbrick. The archive shows every kind
there is to make, and the recipe of each one already found.

The game speaks German and English and plays in a window or full screen.
Started from the menu, it keeps its progress in ~/.local/share/vantoria.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Found at run time, so the library scan cannot see it: the game's font, through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The X core fonts the start question's message box is drawn with. Debian allows a package only to
# recommend an X font package; apt installs what is recommended unless told not to.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
include(CPack)
