# The Windows build's tests: cross-built with GoogleTest from Debian's sources (googletest) and run
# under Wine in a prefix of the run's own, made once by a fixture. Included by tests/CMakeLists.txt
# for a Windows target. The lists grow as more of the game's tests run on Windows.

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(VANTORIA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, as Debian's googletest package ships them")
if(NOT EXISTS ${VANTORIA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VANTORIA_GOOGLETEST_SOURCE}: "
                      "tools/install-deps.sh windows installs them")
endif()
add_subdirectory(${VANTORIA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(VANTORIA_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_under_wine.sh)
set(VANTORIA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

add_test(NAME Windows.WinePrefix
         COMMAND bash ${VANTORIA_WINE_RUN} --make-prefix ${VANTORIA_WINE_PREFIX})
set_tests_properties(Windows.WinePrefix PROPERTIES TIMEOUT 180 FIXTURES_SETUP wine_prefix)

# The test entry (which is also the second game of the lock tests) and the scratch folders.
add_library(vantoria_windows_test_support STATIC windows/test_main.cpp test_support.cpp)
target_include_directories(vantoria_windows_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(vantoria_windows_test_support PRIVATE ${VANTORIA_WARNINGS})
target_link_libraries(vantoria_windows_test_support PUBLIC vantoria_platform GTest::gtest)

# name  source  the game's libraries it needs
function(vantoria_windows_test name source)
  add_executable(${name} ${source})
  # MinGW's GCC 12 warns wrongly about "literal" + std::string at -O2 (GCC bug 105329).
  target_compile_options(${name} PRIVATE ${VANTORIA_WARNINGS} -Wno-restrict)
  target_compile_definitions(${name} PRIVATE VANTORIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} vantoria_windows_test_support)
  vantoria_link_system_pieces(${name})
  add_test(NAME Windows.${name} COMMAND bash ${VANTORIA_WINE_RUN} ${VANTORIA_WINE_PREFIX}
                                        $<TARGET_FILE:${name}>)
  set_tests_properties(Windows.${name} PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED wine_prefix
                       LABELS windows)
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

# The multimedia layer on a real X server under Wine: its own Wine prefix, one test at a time on a
# display of its own, the test doubles of the layer's swappable pieces linked in their place.
set(VANTORIA_WINE_DISPLAY_RUN ${CMAKE_CURRENT_SOURCE_DIR}/windows/run_with_display.sh)
set(VANTORIA_WINE_DISPLAY_PREFIX ${CMAKE_BINARY_DIR}/wine-display-prefix)
add_test(NAME Windows.WineDisplayPrefix
         COMMAND bash ${VANTORIA_WINE_RUN} --make-prefix ${VANTORIA_WINE_DISPLAY_PREFIX})
set_tests_properties(Windows.WineDisplayPrefix PROPERTIES TIMEOUT 180
                     FIXTURES_SETUP wine_display_prefix)
# The doubles of the layer's message boxes, frame pacing and window wait (the same as on Linux)
# with the platform's test interface, linked instead of the game's pieces; the file calls are the
# system's.
add_library(vantoria_windows_seams OBJECT seams/frame_pacing.cpp seams/message_box.cpp
            seams/window_wait.cpp)
target_include_directories(vantoria_windows_seams PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(vantoria_windows_seams PRIVATE ${VANTORIA_WARNINGS})
set_source_files_properties(seams/window_wait.cpp PROPERTIES
                            COMPILE_DEFINITIONS VANTORIA_PLATFORM_BUILD)
target_link_libraries(vantoria_windows_seams PUBLIC vantoria_platform_testing GTest::gtest)

# name  source  [gtest filter]: a test of the layer with a window
function(vantoria_windows_display_test name source)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${VANTORIA_WARNINGS} -Wno-restrict)
  target_compile_definitions(${name} PRIVATE VANTORIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # zlib, statically: the tests' PNG writer makes the pictures the system's decoder reads.
  target_link_libraries(${name} PRIVATE vantoria_windows_seams vantoria_windows_test_support
                        vantoria_platform vantoria_system_file_calls z)
  set(filter "")
  if(ARGC GREATER 2)
    set(filter "--gtest_filter=${ARGV2}")
  endif()
  add_test(NAME Windows.${name}
           COMMAND bash ${VANTORIA_WINE_DISPLAY_RUN} ${VANTORIA_WINE_DISPLAY_PREFIX}
                   $<TARGET_FILE:${name}> ${filter})
  # Reading the frame back goes through the graphics card's copy each time: slow under Wine.
  set_tests_properties(Windows.${name} PROPERTIES TIMEOUT 400
                       FIXTURES_REQUIRED wine_display_prefix RESOURCE_LOCK wine_display
                       LABELS windows)
endfunction()

vantoria_windows_display_test(platform_png_test platform_png_test.cpp)
vantoria_windows_display_test(platform_canvas_test platform_canvas_test.cpp)
vantoria_windows_display_test(platform_text_test platform_text_test.cpp)
# The keyboard's own numbering is SDL's on Linux; on Windows the key messages carry the set-1
# codes the game uses, which the other input tests push.
vantoria_windows_display_test(platform_input_test platform_input_test.cpp
                              -PlatformInputTest.KeysReportClassicScanCodes)
vantoria_windows_display_test(message_box_test windows/message_box_test.cpp)
# The game's sprite set and both screens drawn by the Windows layer, read back pixel by pixel.
foreach(name IN ITEMS sprite_set_test screens_test board_test board_screen_test playthrough_test
                      frame_loop_test)
  vantoria_windows_display_test(${name} ${name}.cpp)
  target_sources(${name} PRIVATE game_fixture.cpp)
  target_link_libraries(${name} PRIVATE vantoria_app)
endforeach()
vantoria_windows_display_test(display_test windows/display_test.cpp)
vantoria_windows_display_test(key_messages_test windows/key_messages_test.cpp)
