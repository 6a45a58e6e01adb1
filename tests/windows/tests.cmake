# The Windows build's tests, run under Wine. Read by both builds: the Windows build (WIN32) makes
# the test programs and lists their cases for its own ctest; the Linux test build lists the same
# cases on the programs its Windows.Build made, so that one CTest runs them beside the rest. The
# lists grow as more of the game's tests run on Windows.
#
# The Linux test build sets, before including this file:
#   VANTORIA_WINDOWS_BUILD     the Windows build's folder
#   VANTORIA_WINE_PREFIX       the run's Wine prefix, made once by a fixture
#   VANTORIA_WINDOWS_FIXTURES  what the cases wait for (that build and that prefix)
# Every case runs in a copy of the prefix of its own (run_under_wine.sh), so none waits for another.

set(VANTORIA_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_under_wine.sh)
set(VANTORIA_WINE_DISPLAY_RUN ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_with_display.sh)

if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/googletest_from_source.cmake)
  vantoria_googletest_from_source(windows)

  # The prefix of this build's own ctest.
  set(VANTORIA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(VANTORIA_WINDOWS_FIXTURES wine_prefix)
  add_test(NAME Windows.WinePrefix
           COMMAND bash ${VANTORIA_WINE_RUN} --make-prefix ${VANTORIA_WINE_PREFIX})
  set_tests_properties(Windows.WinePrefix PROPERTIES TIMEOUT 180 FIXTURES_SETUP wine_prefix)

  # The test entry (which is also the second game of the lock tests) and the scratch folders.
  add_library(vantoria_windows_test_support STATIC windows/test_main.cpp test_support.cpp)
  target_include_directories(vantoria_windows_test_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(vantoria_windows_test_support PRIVATE ${VANTORIA_TEST_CODE_OPTIONS})
  target_link_libraries(vantoria_windows_test_support PUBLIC vantoria_platform GTest::gtest)
  # GoogleTest's header compiled once, for every test program (as in the Linux test build).
  target_precompile_headers(vantoria_windows_test_support PRIVATE <gtest/gtest.h>)

  include(${PROJECT_SOURCE_DIR}/cmake/cross_test_seams.cmake)
  vantoria_cross_test_seams(vantoria_windows_seams)
endif()

# name  runner  timeout  shards  processors  [program arguments...]: the program's cases under Wine,
# its tests dealt out by GoogleTest's own sharding to as many cases as shards, so a long program
# does not hold up the run; each case counted by CTest as the cores it keeps busy, and started
# before the short Linux cases where no earlier run measured them (its cost).
function(vantoria_windows_cases name runner timeout shards processors)
  if(WIN32)
    set(program $<TARGET_FILE:${name}>)
  else()
    set(program ${VANTORIA_WINDOWS_BUILD}/tests/${name}.exe)
  endif()
  foreach(index RANGE 1 ${shards})
    set(case Windows.${name})
    set(environment "")
    if(shards GREATER 1)
      set(case ${case}.${index}of${shards})
      math(EXPR shard "${index} - 1")
      set(environment GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${case} COMMAND bash ${runner} ${VANTORIA_WINE_PREFIX} ${program} ${ARGN})
    set_tests_properties(${case} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}"
                         PROCESSORS ${processors} COST ${timeout}
                         FIXTURES_REQUIRED "${VANTORIA_WINDOWS_FIXTURES}" LABELS windows)
  endforeach()
endfunction()

# name  source  the game's libraries it needs
function(vantoria_windows_test name source)
  if(WIN32)
    add_executable(${name} ${source})
    # MinGW's GCC 12 warns wrongly about "literal" + std::string at -O2 (GCC bug 105329).
    target_compile_options(${name} PRIVATE ${VANTORIA_TEST_CODE_OPTIONS} -Wno-restrict)
    target_compile_definitions(${name} PRIVATE VANTORIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARGN} vantoria_windows_test_support)
    target_precompile_headers(${name} REUSE_FROM vantoria_windows_test_support)
    vantoria_link_system_pieces(${name})
  endif()
  vantoria_windows_cases(${name} ${VANTORIA_WINE_RUN} 180 1 1)
endfunction()

# What needs no window: the lists, integer text, scaling, the preference document, and the
# profile's file edge on Windows' own calls.
vantoria_windows_test(ordered_list_test ordered_list_test.cpp vantoria_platform)
vantoria_windows_test(int_text_test int_text_test.cpp vantoria_platform)
vantoria_windows_test(scaling_test scaling_test.cpp vantoria_platform)
vantoria_windows_test(pref_document_test pref_document_test.cpp vantoria_pref_reference)
vantoria_windows_test(file_edge_test windows/file_edge_test.cpp vantoria_pref_reference)
# The rules: catalogue, recipes, settings, texts, the archive's layout; set up as the program's
# start does, so they link the whole game.
vantoria_windows_test(catalogue_test catalogue_test.cpp vantoria_app)
# The command line as a player types it, and the usage naming %APPDATA%\Vantoria.
vantoria_windows_test(command_line_test command_line_test.cpp vantoria_app)

# name  source  [GAME] [SHARDS n] [FILTER gtest filter]: a test of the multimedia layer on a real
# X server under Wine, on a display of its own (run_with_display.sh), the test doubles of the
# layer's swappable pieces linked in their place; GAME links the whole game and its test fixture.
function(vantoria_windows_display_test name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "GAME" "SHARDS;FILTER" "")
  if(WIN32)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${VANTORIA_TEST_CODE_OPTIONS} -Wno-restrict)
    target_compile_definitions(${name} PRIVATE VANTORIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # zlib, statically: the tests' PNG writer makes the pictures the system's decoder reads.
    target_link_libraries(${name} PRIVATE vantoria_windows_seams vantoria_windows_test_support
                          vantoria_platform vantoria_system_file_calls z)
    target_precompile_headers(${name} REUSE_FROM vantoria_windows_test_support)
    if(arg_GAME)
      target_sources(${name} PRIVATE game_fixture.cpp)
      target_link_libraries(${name} PRIVATE vantoria_app)
    endif()
  endif()
  set(filter "")
  if(arg_FILTER)
    set(filter "--gtest_filter=${arg_FILTER}")
  endif()
  if(NOT arg_SHARDS)
    set(arg_SHARDS 1)
  endif()
  # Reading the frame back goes through the graphics card's copy each time: slow under Wine, one
  # core kept busy (the prefix has Direct3D without its command-stream thread).
  vantoria_windows_cases(${name} ${VANTORIA_WINE_DISPLAY_RUN} 400 ${arg_SHARDS} 1 ${filter})
endfunction()

vantoria_windows_display_test(platform_png_test platform_png_test.cpp)
vantoria_windows_display_test(platform_canvas_test platform_canvas_test.cpp)
vantoria_windows_display_test(platform_text_test platform_text_test.cpp SHARDS 2)
# The keyboard's own numbering is SDL's on Linux; on Windows the key messages carry the set-1
# codes the game uses, which the other input tests push.
vantoria_windows_display_test(platform_input_test platform_input_test.cpp
                              FILTER -PlatformInputTest.KeysReportClassicScanCodes)
vantoria_windows_display_test(message_box_test windows/message_box_test.cpp)
# The game's sprite set and both screens drawn by the Windows layer, read back pixel by pixel.
vantoria_windows_display_test(sprite_set_test sprite_set_test.cpp GAME SHARDS 2)
vantoria_windows_display_test(screens_test screens_test.cpp GAME SHARDS 4)
vantoria_windows_display_test(board_test board_test.cpp GAME)
vantoria_windows_display_test(board_screen_test board_screen_test.cpp GAME SHARDS 3)
vantoria_windows_display_test(playthrough_test playthrough_test.cpp GAME)
vantoria_windows_display_test(frame_loop_test frame_loop_test.cpp GAME)
vantoria_windows_display_test(display_test windows/display_test.cpp)
vantoria_windows_display_test(key_messages_test windows/key_messages_test.cpp)
