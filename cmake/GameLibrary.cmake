# One static library per source folder, one test program per test folder, and one benchmark
# program per file under bench/. Files are found by globbing so that adding a source file never
# needs an edit here.
#
# The layers: game_layer says which folders a folder may use at all (the order of the design);
# each library, test program and benchmark then says which of them it links, and links only what
# its files include. A link the layer order forbids stops the configure here; an include of a
# folder the target does not link fails the test "layers" (scripts/check-layers), which reads the
# table written by game_layers_test.

function(_game_layer_key out folder)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(${out} GAME_LAYER_${key} PARENT_SCOPE)
endfunction()

# game_layer(folder [USES folders...]): folder may include from the folders named, and from itself.
function(game_layer folder)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  _game_layer_key(key ${folder})
  set_property(GLOBAL PROPERTY ${key}_USES ${ARG_USES})
  set_property(GLOBAL PROPERTY ${key}_DECLARED TRUE)
  set_property(GLOBAL APPEND PROPERTY GAME_LAYER_FOLDERS ${folder})
endfunction()

# The folders of the game's own libraries in a list of targets; anything else is an error, so an
# outside library never hides among them.
function(_game_folders_of out who)
  set(folders)
  foreach(target ${ARGN})
    get_property(folder GLOBAL PROPERTY GAME_FOLDER_OF_${target})
    if(NOT folder)
      message(FATAL_ERROR "${who}: ${target} is not one of the game's libraries (declare it first; "
                          "outside libraries go in PUBLIC_LIBS)")
    endif()
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(_game_layers_place path own depth)
  string(JOIN " " linked ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GAME_LAYER_PLACES "place ${path} ${own} ${depth} ${linked}")
endfunction()

# game_library(target folder [DEPENDS targets...] [PUBLIC_LIBS libraries...])
# DEPENDS names the game's libraries whose headers the folder includes, PUBLIC_LIBS outside ones.
# A folder with no sources yet (or none at all) gets an interface target with its deps.
function(game_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PUBLIC_LIBS" ${ARGN})
  _game_layer_key(key ${folder})
  get_property(declared GLOBAL PROPERTY ${key}_DECLARED)
  if(NOT declared)
    message(FATAL_ERROR "${target}: say with game_layer which folders ${folder} may use")
  endif()
  get_property(allowed GLOBAL PROPERTY ${key}_USES)
  _game_folders_of(linked ${target} ${ARG_DEPENDS})
  foreach(used ${linked})
    if(NOT used IN_LIST allowed)
      string(JOIN " " allowed_text ${allowed})
      message(FATAL_ERROR "${target}: ${folder} may not use ${used}; the layer order lets it use "
                          "only: ${allowed_text}")
    endif()
  endforeach()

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
  set_property(GLOBAL PROPERTY GAME_FOLDER_OF_${target} ${folder})
  _game_layers_place(src/${folder} ${folder} deep ${linked})
endfunction()

# game_program(target source LIBS targets...): an executable of one file under src/.
function(game_program target source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  _game_folders_of(linked ${target} ${ARG_LIBS})
  add_executable(${target} ${CMAKE_SOURCE_DIR}/src/${source})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  _game_layers_place(src/${source} - flat ${linked})
endfunction()

# game_tests(target folder LIBS targets...): every .cpp under tests/<folder>, one program linking
# the libraries its tests include, each test registered with CTest under its own name.
function(game_tests target folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  _game_folders_of(linked ${target} ${ARG_LIBS})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES LABELS ${folder})
  _game_layers_place(tests/${folder} - deep ${linked})
endfunction()

# game_benchmark(name LIBS targets...): bench/<name>.cpp. Each benchmark runs once, briefly, as a
# smoke test under CTest; real figures come from the optimised build (see the README).
function(game_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(source ${CMAKE_SOURCE_DIR}/bench/${name}.cpp)
  _game_folders_of(linked ${name} ${ARG_LIBS})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(GAME_TESTS)
    add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench)
  endif()
  _game_layers_place(bench/${name}.cpp - flat ${linked})
  set_property(GLOBAL APPEND PROPERTY GAME_BENCHMARKS ${name})
endfunction()

# Every file under bench/ must have said what it links.
function(game_benchmarks_all_declared)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  get_property(declared GLOBAL PROPERTY GAME_BENCHMARKS)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    if(NOT stem IN_LIST declared)
      message(FATAL_ERROR "bench/${stem}.cpp: add game_benchmark(${stem} LIBS ...) to CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# Writes the table of folders and places and registers the test "layers" that checks it.
function(game_layers_test)
  get_property(folders GLOBAL PROPERTY GAME_LAYER_FOLDERS)
  get_property(places GLOBAL PROPERTY GAME_LAYER_PLACES)
  set(table ${CMAKE_BINARY_DIR}/layers.txt)
  set(text "")
  foreach(folder ${folders})
    string(APPEND text "folder ${folder}\n")
  endforeach()
  foreach(place ${places})
    string(APPEND text "${place}\n")
  endforeach()
  file(WRITE ${table} "${text}")
  if(GAME_TESTS)
    add_test(NAME layers COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers ${table} ${CMAKE_SOURCE_DIR})
    set_tests_properties(layers PROPERTIES LABELS layers)
  endif()
endfunction()
