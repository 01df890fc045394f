# The browser build (./web): the same game and the same libraries, compiled to WebAssembly by
# Debian's emscripten and drawn with WebGL 2. SDL2, SQLite and Dear ImGui are Debian's source
# packages of the versions the desktop links, prepared by scripts/web-deps.sh in a cache outside
# the clone; glm, nlohmann-json and stb are Debian's installed headers, each folder on its own
# (never all of /usr/include). Every outside library gets the target name the desktop build finds
# it by, so the game's own libraries are declared once for both.

set(GAME_WEB_SDL2 "" CACHE PATH "SDL2 built for the browser (include/SDL2, lib/libSDL2.a)")
set(GAME_WEB_SQLITE "" CACHE PATH "the folder with sqlite3.c and sqlite3.h")
set(GAME_WEB_IMGUI "" CACHE PATH "Dear ImGui's source folder, with backends/")
foreach(needed GAME_WEB_SDL2/lib/libSDL2.a GAME_WEB_SQLITE/sqlite3.c GAME_WEB_IMGUI/imgui.cpp)
  string(REGEX MATCH "^[A-Z0-9_]+" variable ${needed})
  string(REGEX REPLACE "^[A-Z0-9_]+" "${${variable}}" file ${needed})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the browser build needs ${variable} (missing ${file}); ./web prepares it")
  endif()
endforeach()

# The C++20 <coroutine> that this emscripten's standard library lacks (browser/std/coroutine).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/browser/std)
# A routine that ends hands control straight to the one awaiting it (engine/core/Routine.h): this
# compiler can make that jump only as a WebAssembly tail call, which browsers run since 2023
# (Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# -O3: -Os makes the download a tenth smaller but this compiler then loses the arguments of a
# routine that resumes after awaiting another (WorldGenerator::BuildWholeColumn reads a garbage
# column and the world never loads); -O2 and -O3 build it right, as clang does for the desktop.
set(CMAKE_C_FLAGS_RELEASE "-O3 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -DNDEBUG")

# Only what the game includes: a folder of links to Debian's header folders.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "the browser build needs /usr/include/${folder} (install lib${folder}-dev / nlohmann-json3-dev)")
  endif()
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_headers})

# WebGL 2 is OpenGL ES 3.0, which the web compiler provides by name: <epoxy/gl.h> is a stand-in.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/browser/include)

# SDL's own headers include each other without the SDL2/ folder, as Dear ImGui's backend does.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_SDL2}/include;${GAME_WEB_SDL2}/include/SDL2"
  INTERFACE_LINK_LIBRARIES ${GAME_WEB_SDL2}/lib/libSDL2.a)

# One page owns its store, and WAL's shared-memory index would need a real mmap, which the
# browser's file system only imitates: exclusive locking from the first read keeps that index in
# the heap.
add_library(web_sqlite STATIC ${GAME_WEB_SQLITE}/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${GAME_WEB_SQLITE})
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_DEFAULT_LOCKING_MODE=1
                           SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(web_sqlite PRIVATE -w)   # not our code: its warnings are not ours to fix
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES INTERFACE_LINK_LIBRARIES web_sqlite)

# Dear ImGui with the same two backends as Debian's libimgui, the OpenGL one on ES 3 (WebGL 2).
set(imgui ${GAME_WEB_IMGUI})
add_library(web_imgui STATIC ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp
            ${imgui}/imgui_widgets.cpp ${imgui}/backends/imgui_impl_sdl.cpp
            ${imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${imgui})
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(web_imgui PRIVATE PkgConfig::SDL2)
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES web_imgui)

# Debian's libstb carries the stb implementations; the page compiles the one it uses.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/browser/StbImplementation.c)
target_include_directories(stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(stb PRIVATE -w)

# game_web_page(target): the program as a page: blockworld.html, .js and .wasm, the GUI font
# inside the program, the saves folder from IndexedDB, and the download's size in the page for its
# progress bar.
function(game_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)   # GuiPass::kFontPath
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the browser build needs ${font} (install fonts-dejavu-core)")
  endif()
  set(shell ${CMAKE_SOURCE_DIR}/browser/shell.html)
  set(pre ${CMAKE_SOURCE_DIR}/browser/pre.js)
  set_target_properties(${target} PROPERTIES SUFFIX .html LINK_DEPENDS "${shell};${pre}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -lidbfs.js
    # SDL's Web Audio back end calls two of emscripten's JavaScript helpers, which a build of SDL
    # outside emscripten's own ports does not pull in by itself (named in a file: their names
    # start with '$', which no shell would pass on).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/browser/sdl-audio-helpers.json
    # This emscripten's HTML minifier is broken as packaged; the page is small anyway.
    -sMINIFY_HTML=0
    "SHELL:--embed-file ${font}@${font}"
    "SHELL:--pre-js ${pre}"
    "SHELL:--shell-file ${shell}")
  get_target_property(name ${target} OUTPUT_NAME)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DHTML=$<TARGET_FILE_DIR:${target}>/${name}.html
            -DWASM=$<TARGET_FILE_DIR:${target}>/${name}.wasm -P ${CMAKE_SOURCE_DIR}/cmake/WebStampSize.cmake
    VERBATIM)
endfunction()
