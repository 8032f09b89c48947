# Every test program runs under Wine, in a prefix that belongs to this build folder.
set(WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/wine-run.sh;${WINE_PREFIX}")

# convolog_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                   [FIXTURES <fixtures...>])
# One CTest entry per test program: Wine's start-up is the dominant cost.
# FIXTURES names CTest fixtures the test needs, such as SkypeRegistered.
function(convolog_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_color=no)
  set_tests_properties(${T_NAME} PROPERTIES
    WORKING_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    TIMEOUT 300
    LABELS "${T_LABELS}")
  if(T_FIXTURES)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
  # Programs that show windows take turns on the one virtual display: focus,
  # activation, capture and the cursor belong to the display, not to a program.
  set(windowless store skype core)
  list(GET T_LABELS 0 label)
  if(NOT label IN_LIST windowless)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()
