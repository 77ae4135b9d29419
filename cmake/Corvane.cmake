# Helpers shared by every subsystem's CMakeLists.

set(CORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Compiles a library's or program's files a few at a time as one unit: the files of one part share
# most of their headers (Qt, GoogleTest, the part's own), and each batch parses them once.
function(corvane_unity_batches name)
  if(CORVANE_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CORVANE_UNITY_BATCH})
    # A type in one file's unnamed namespace is, to the compiler, from a header of the batch.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# corvane_engine(<name> SOURCES ... [DEPS ...]) : plain C++ engine library, Qt6::Core at most.
function(corvane_engine name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPS})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_unity_batches(${name})
endfunction()

# No precompiled headers: with debug information a header of Qt and GoogleTest precompiles to
# 200-400 MB, and loading it costs each unit more processor time than parsing the few headers the
# unit includes (an empty unit: seconds with it, a quarter of a second without).

# Qt's meta-object compiler runs only for the targets that declare meta-objects (Q_OBJECT,
# Q_GADGET, Q_NAMESPACE in a source or in the header of the same name beside it): for every other
# target its unit would be an empty file compiled for nothing. Called once every target exists.
function(corvane_automoc_where_needed)
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sourceDir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      set(files)
      foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
          continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${sourceDir})
        list(APPEND files ${source})
        if(source MATCHES "\\.(cpp|cc|cxx)$")
          string(REGEX REPLACE "\\.(cpp|cc|cxx)$" ".h" header ${source})
          list(APPEND files ${header})
        endif()
      endforeach()
      foreach(file IN LISTS files)
        if(EXISTS ${file})
          file(STRINGS ${file} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(declares)
            set_target_properties(${target} PROPERTIES AUTOMOC ON)
            break()
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()

# corvane_windows(<name> SOURCES ... [DEPS ...]) : Qt Widgets windows library.
function(corvane_windows name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_DEPS})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_unity_batches(${name})
endfunction()

# corvane_test(<name> SOURCES ... DEPS ... [SCREENS <w>x<h> ...]) : one GoogleTest program per
# subsystem. Tests run under the offscreen platform with temporary folders (see tests/support),
# on its own screen, or with SCREENS once on a screen of each size given (corvane_test_on_screen).
function(corvane_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SCREENS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} corvane_test_support GTest::gtest Qt6::Test Qt6::PrintSupport)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  corvane_unity_batches(${name})
  if(A_SCREENS)
    foreach(screen ${A_SCREENS})
      string(REPLACE "x" ";" size ${screen})
      corvane_test_on_screen(${name} ${size})
    endforeach()
  else()
    gtest_discover_tests(${name}
      PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;CORVANE_APP_DIR=${CORVANE_APP_OUTPUT_DIR};CORVANE_TEST_LIMIT=${CORVANE_TEST_LIMIT}"
        TIMEOUT ${CORVANE_TEST_TIMEOUT}
      DISCOVERY_TIMEOUT 60)
  endif()
  add_dependencies(${name} corvane_data)
endfunction()

# corvane_test_on_screen(<test program> <width> <height>) : the program's tests run (again) on an
# offscreen screen of that size, their names beginning "screen<w>x<h>."; the test program is
# told the size in CORVANE_TEST_SCREEN and stops at once when the platform did not make it.
function(corvane_test_on_screen name width height)
  set(screen "${width}x${height}")
  set(config "${CMAKE_CURRENT_BINARY_DIR}/screen-${screen}.json")
  file(WRITE ${config}
       "{ \"screens\": [ { \"name\": \"screen${screen}\", \"x\": 0, \"y\": 0, \"width\": ${width}, \"height\": ${height} } ] }\n")
  gtest_discover_tests(${name} TEST_PREFIX "screen${screen}."
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${config};CORVANE_TEST_SCREEN=${screen};CORVANE_APP_DIR=${CORVANE_APP_OUTPUT_DIR};CORVANE_TEST_LIMIT=${CORVANE_TEST_LIMIT}"
      TIMEOUT ${CORVANE_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# Copies data/ into <build>/app once the build runs; the program writes there, never into the repository.
function(corvane_copy_data)
  add_custom_target(corvane_data ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data -DDST=${CORVANE_APP_OUTPUT_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyData.cmake
    COMMENT "Copying the sample data into the program folder")
endfunction()
