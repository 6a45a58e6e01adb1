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
  # The tests' own code, GoogleTest with it, is compiled at -O1 (VANTORIA_TEST_CODE_OPTIONS), in
  # about half the time of the release's -O3; the game's code they test is built as it ships.
  target_compile_options(gtest PRIVATE -O1)
  set(VANTORIA_TEST_CODE_OPTIONS ${VANTORIA_WARNINGS} -O1 PARENT_SCOPE)
endfunction()
