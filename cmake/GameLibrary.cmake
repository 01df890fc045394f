# One static library per source folder, one test program per test folder, and one benchmark
# program per file under bench/. Files are found by globbing so that adding a source file never
# needs an edit here.

# game_library(target folder [DEPENDS targets...] [PUBLIC_LIBS libraries...])
function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} ${scope} ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS})
endfunction()

# game_tests(target folder library): every .cpp under tests/<folder>, one program, each test
# registered with CTest under its own name.
function(game_tests target folder library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${library} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES LABELS ${folder})
endfunction()

# Each benchmark runs once, briefly, as a smoke test under CTest; real figures come from the
# optimised build (see the README).
function(game_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    add_executable(${stem} ${source})
    target_include_directories(${stem} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${stem} PRIVATE scenes benchmark::benchmark)
    if(GAME_TESTS)
      add_test(NAME bench.${stem} COMMAND ${stem} --benchmark_min_time=0.001)
      set_tests_properties(bench.${stem} PROPERTIES LABELS bench)
    endif()
  endforeach()
endfunction()
