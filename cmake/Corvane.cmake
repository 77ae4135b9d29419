# Helpers shared by every subsystem's CMakeLists.

set(CORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# corvane_engine(<name> SOURCES ... [DEPS ...]) : plain C++ engine library, Qt6::Core at most.
function(corvane_engine name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPS})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
endfunction()

# Two precompiled headers, each compiled once: one of Qt Widgets for every window library, and
# one of Qt Widgets, Qt Test and GoogleTest for every test program (a target reuses a header only
# when it shares its compile options). The windows never see Qt Test: its header functions would
# otherwise be compiled into the program and tie it to the test library.
function(corvane_shared_pch)
  find_package(GTest REQUIRED)
  # Qt Test's own definitions (each target's folders for QFINDTESTDATA, which this project does
  # not use) would differ between test programs and void the shared header.
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "")
  add_library(corvane_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(corvane_pch PUBLIC Qt6::Widgets Qt6::PrintSupport)
  target_compile_options(corvane_pch PRIVATE ${CORVANE_WARNINGS})
  target_precompile_headers(corvane_pch PRIVATE <QtWidgets> <vector> <string>)
  add_library(corvane_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(corvane_test_pch PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest)
  target_compile_options(corvane_test_pch PRIVATE ${CORVANE_WARNINGS})
  target_precompile_headers(corvane_test_pch PRIVATE <gtest/gtest.h> <QtWidgets> <QtTest> <vector> <string>)
endfunction()

# corvane_windows(<name> SOURCES ... [DEPS ...]) : Qt Widgets windows library.
function(corvane_windows name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_DEPS})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM corvane_pch)
endfunction()

# corvane_test(<name> SOURCES ... DEPS ...) : one GoogleTest program per subsystem.
# Tests run under the offscreen platform with temporary folders (see tests/support).
function(corvane_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} corvane_test_support GTest::gtest Qt6::Test Qt6::PrintSupport)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM corvane_test_pch)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANE_APP_DIR=${CORVANE_APP_OUTPUT_DIR}" TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
  add_dependencies(${name} corvane_data)
endfunction()

# Copies data/ into <build>/app once the build runs; the program writes there, never into the repository.
function(corvane_copy_data)
  add_custom_target(corvane_data ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data -DDST=${CORVANE_APP_OUTPUT_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyData.cmake
    COMMENT "Copying the sample data into the program folder")
endfunction()
