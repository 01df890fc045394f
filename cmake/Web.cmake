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

# Dear ImGui with its SDL backend, as Debian's libimgui has it. Its OpenGL backend is left out: the
# game draws the GUI's lists itself (engine/gui/GuiDrawer).
set(imgui ${GAME_WEB_IMGUI})
add_library(web_imgui STATIC ${imgui}/imgui.cpp ${imgui}/imgui_draw.cpp ${imgui}/imgui_tables.cpp
            ${imgui}/imgui_widgets.cpp ${imgui}/backends/imgui_impl_sdl.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${imgui})
target_link_libraries(web_imgui PRIVATE PkgConfig::SDL2)
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES web_imgui)

# Debian's libstb carries the stb implementations; the page compiles the one it uses.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/browser/StbImplementation.c)
target_include_directories(stb SYSTEM PUBLIC /usr/include/stb)
target_compile_options(stb PRIVATE -w)

# The page's icons, painted by the game's own tile painter (browser/PageIcons.cpp) and written by
# that program run with node (the toolchain's own emulator line passes node an option that this
# node no longer knows).
find_program(GAME_NODE node REQUIRED)
add_executable(page_icons ${CMAKE_SOURCE_DIR}/browser/PageIcons.cpp ${CMAKE_SOURCE_DIR}/src/content/TilePainter.cpp)
target_include_directories(page_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(page_icons PRIVATE stb)
# Compiled at once from the file: this emscripten's asynchronous start fetches the file by a URL,
# which node's fetch does not take.
target_link_options(page_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sWASM_ASYNC_COMPILATION=0)
set(page_icons_made icon-32.png apple-touch-icon.png icon-192.png icon-512.png)
list(TRANSFORM page_icons_made PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE page_icon_files)
add_custom_command(OUTPUT ${page_icon_files}
  COMMAND ${GAME_NODE} $<TARGET_FILE:page_icons> ${CMAKE_BINARY_DIR}
  DEPENDS page_icons VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/browser/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)
add_custom_target(page_files DEPENDS ${page_icon_files})

# game_web_page(target): the program as a page: blockworld.html, .js and .wasm, the GUI font
# inside the program, the saves folder from IndexedDB, the download's size in the page for its
# progress bar; beside it the web app's manifest and icons and the offline worker of this build.
# page-files.txt lists what goes on a server (index.html is blockworld.html there).
function(game_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)   # GuiPass::kFontPath
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the browser build needs ${font} (install fonts-dejavu-core)")
  endif()
  set(shell ${CMAKE_SOURCE_DIR}/browser/shell.html)
  set(scripts pre.js console.js offline.js pointer-lock.js)
  list(TRANSFORM scripts PREPEND ${CMAKE_SOURCE_DIR}/browser/)
  set(pre_js_options "")
  foreach(script ${scripts})
    list(APPEND pre_js_options "SHELL:--pre-js ${script}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX .html LINK_DEPENDS "${shell};${scripts}")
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
    ${pre_js_options}
    "SHELL:--shell-file ${shell}")
  add_dependencies(${target} page_files)
  get_target_property(name ${target} OUTPUT_NAME)
  set(folder $<TARGET_FILE_DIR:${target}>)
  set(files index.html ${name}.js ${name}.wasm manifest.webmanifest ${page_icons_made})
  list(JOIN files "," files)   # a list in one argument of a command line
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DHTML=${folder}/${name}.html -DWASM=${folder}/${name}.wasm
            -P ${CMAKE_SOURCE_DIR}/cmake/WebStampSize.cmake
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DHTML=${folder}/${name}.html "-DFILES=${files}"
            -DTEMPLATE=${CMAKE_SOURCE_DIR}/browser/worker.js -DOUT=${folder}/worker.js
            -DLIST=${folder}/page-files.txt -P ${CMAKE_SOURCE_DIR}/cmake/WebOfflineCopy.cmake
    VERBATIM)
endfunction()
