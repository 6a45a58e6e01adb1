# The doubles of the layer's message boxes, frame pacing and window wait (the same as on Linux),
# with the platform's test interface, linked by the cross builds' tests instead of the game's
# pieces; the file calls are the system's. Sources are those of tests/seams/.
function(vantoria_cross_test_seams name)
  set(seams ${PROJECT_SOURCE_DIR}/tests/seams)
  add_library(${name} OBJECT ${seams}/frame_pacing.cpp ${seams}/message_box.cpp
              ${seams}/window_wait.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VANTORIA_TEST_CODE_OPTIONS})
  # The window wait is the backend's own with a hook before it.
  set_source_files_properties(${seams}/window_wait.cpp PROPERTIES
                              COMPILE_DEFINITIONS VANTORIA_PLATFORM_BUILD)
  target_link_libraries(${name} PUBLIC vantoria_platform_testing GTest::gtest)
endfunction()
