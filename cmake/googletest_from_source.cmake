# GoogleTest built with the game from Debian's sources, for the builds no system GoogleTest serves
# (the Windows cross build, the browser's). `group` names the tools/install-deps.sh group that
# installs the sources.
function(vantoria_googletest_from_source group)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(VANTORIA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
      "GoogleTest's sources, as Debian's googletest package ships them")
  if(NOT EXISTS ${VANTORIA_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${VANTORIA_GOOGLETEST_SOURCE}: "
                        "tools/install-deps.sh ${group} installs them")
  endif()
  add_subdirectory(${VANTORIA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()
