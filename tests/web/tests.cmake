# The browser build's tests: the layer's suite every backend passes, built with GoogleTest from
# Debian's sources and run under node on the browser backend, with the page's side of its calls
# from tests/web/node_page.js. Included by tests/CMakeLists.txt for an Emscripten target.

include(${PROJECT_SOURCE_DIR}/cmake/googletest_from_source.cmake)
vantoria_googletest_from_source(web)

add_library(vantoria_web_test_support STATIC test_main.cpp test_support.cpp)
target_include_directories(vantoria_web_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(vantoria_web_test_support PRIVATE ${VANTORIA_TEST_CODE_OPTIONS})
target_link_libraries(vantoria_web_test_support PUBLIC vantoria_platform GTest::gtest)

include(${PROJECT_SOURCE_DIR}/cmake/cross_test_seams.cmake)
vantoria_cross_test_seams(vantoria_web_seams)

set(FONT_DIR /usr/share/fonts/truetype/liberation2)
# name [gtest filter]
function(vantoria_web_suite_test name)
  add_executable(${name} ${name}.cpp)
  target_compile_options(${name} PRIVATE ${VANTORIA_TEST_CODE_OPTIONS})
  target_compile_definitions(${name} PRIVATE VANTORIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE vantoria_web_seams vantoria_web_test_support
                        vantoria_platform vantoria_system_file_calls)
  # The code is compiled as the game's (-O3); linking a test at -O1 leaves out Binaryen's whole-
  # program passes, a sixth of the link time, which a test run would pay per program.
  target_link_options(${name} PRIVATE -O1 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/node_page.js"
    "SHELL:--embed-file ${FONT_DIR}/LiberationSans-Regular.ttf@/fonts/LiberationSans-Regular.ttf"
    "SHELL:--embed-file ${FONT_DIR}/LiberationSans-Bold.ttf@/fonts/LiberationSans-Bold.ttf")
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
  set(filter "")
  if(ARGC GREATER 1)
    set(filter "--gtest_filter=${ARGV1}")
  endif()
  add_test(NAME Web.${name} COMMAND node --no-experimental-fetch $<TARGET_FILE:${name}> ${filter})
  set_tests_properties(Web.${name} PROPERTIES TIMEOUT 300 ENVIRONMENT NODE_PATH=/usr/share/nodejs
                       LABELS web)
endfunction()

vantoria_web_suite_test(platform_text_test)
# The blend's fast paths (WebAssembly's SIMD here) against its rule.
vantoria_web_suite_test(picture_blend_test)
# The software renderer's front-to-back composition against drawing in call order, on that blend.
vantoria_web_suite_test(software_renderer_test)
set_source_files_properties(software_renderer_test.cpp PROPERTIES
                            COMPILE_DEFINITIONS VANTORIA_PLATFORM_BUILD)
# The widths Linux measures for the game's texts, read where the test looks for them.
vantoria_web_suite_test(text_widths_test)
set(WIDTHS ${PROJECT_SOURCE_DIR}/tests/golden/text_widths.txt)
target_link_options(text_widths_test PRIVATE "SHELL:--embed-file ${WIDTHS}@${WIDTHS}")
# A page has no window system of its own: nothing asks it to quit or minimises it, it keeps its
# canvas when it loses the keyboard, the browser scales the canvas (not the layer) and takes the
# screenshots.
vantoria_web_suite_test(platform_display_test
  -*Quit*:*Minimised*:*FocusLoss*:*Screenshot*:PlatformScaledWindowTest.*)
# The keyboard's own numbering is SDL's on Linux; the page sends the set-1 codes the game uses.
vantoria_web_suite_test(platform_input_test -PlatformInputTest.KeysReportClassicScanCodes)
