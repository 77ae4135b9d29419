# Fuzz targets for the readers of outside input.
#
# corvane_fuzz_target(<name> SOURCE <file> DEPS <libs...> CORPUS <dir>)
#   <file> defines LLVMFuzzerTestOneInput. In every build with tests, <name>_replay (the file and
#   a small main built with the normal compiler) feeds each file of <dir> to that function, as
#   the ctest test fuzz_replay_<name>. With -DCORVANE_FUZZ=ON (clang only) <name> is also built
#   as a libFuzzer program under AddressSanitizer and UndefinedBehaviorSanitizer.

option(CORVANE_FUZZ "Build the libFuzzer targets (needs clang++)" OFF)

set(CORVANE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(CORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVANE_FUZZ needs clang++: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library the targets link is built with the sanitizers and coverage for the fuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link ${CORVANE_FUZZ_SANITIZERS})
  add_link_options(${CORVANE_FUZZ_SANITIZERS})
  add_custom_target(corvane_fuzz)
endif()

function(corvane_fuzz_target name)
  cmake_parse_arguments(A "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  if(NOT A_SOURCE OR NOT A_CORPUS)
    message(FATAL_ERROR "corvane_fuzz_target(${name}) needs SOURCE and CORPUS")
  endif()
  get_filename_component(corpus ${A_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(CORVANE_BUILD_TESTS)
    add_executable(${name}_replay ${A_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
    target_link_libraries(${name}_replay PRIVATE ${A_DEPS})
    target_compile_options(${name}_replay PRIVATE ${CORVANE_WARNINGS})
    add_test(NAME fuzz_replay_${name} COMMAND ${name}_replay ${corpus})
    set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT ${CORVANE_TEST_TIMEOUT})
  endif()
  if(CORVANE_FUZZ)
    add_executable(${name} ${A_SOURCE})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(corvane_fuzz ${name})
  endif()
endfunction()
