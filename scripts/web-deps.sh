# Sourced by ./web and scripts/web-test: the libraries of the browser build, made from Debian's own
# source packages of the very versions the desktop build links (SDL2, Dear ImGui, SQLite), and
# kept in a cache folder outside the clone, one folder per version, because building them takes a
# while (SDL's configure, minutes under the web compiler, is skipped with the checks it recorded
# for these versions: web-sdl2-checks.cmake):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/blockworld-web/
#     apt/                 a private list of Debian's source archives, derived from the system's
#     downloads/           the source packages as fetched
#     sdl2-<version>/      SDL2 built for the browser: include/SDL2, lib/libSDL2.a
#     imgui-<version>/     Dear ImGui's sources with its SDL and OpenGL 3 backends
#     sqlite3-<version>/   sqlite3.c and sqlite3.h, made from the source tree
# web_ensure_deps leaves the three folders in WEB_SDL2, WEB_IMGUI and WEB_SQLITE.

WEB_PACKAGES=(emscripten chromium tcl dpkg-dev xz-utils brotli)

web_cache_folder() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/blockworld-web"; }

# "<source package> <source version>" of an installed binary package.
web_source_of() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null
}

# A sources list of the system's Debian archives with Types: deb turned into deb-src. Only the
# system's Debian list is read; the system's apt files are never changed.
web_source_list() {
  local cache=$1 list=/etc/apt/sources.list.d/debian.sources
  mkdir -p "$cache/apt"
  if [ ! -f "$list" ]; then
    echo "error: $list (the system's Debian archives) is missing; cannot fetch source packages" >&2
    return 1
  fi
  sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$list" >"$cache/apt/debian-src.sources.new"
  mv "$cache/apt/debian-src.sources.new" "$cache/apt/debian-src.sources"
}

web_apt() {
  local cache=$1
  shift
  apt-get -o Dir::Etc::sourcelist="$cache/apt/debian-src.sources" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 "$@"
}

# Unpacks source package $2 at version $3 as the folder $4 (fetching it first when not yet
# downloaded).
web_fetch_source() {
  local cache=$1 package=$2 version=$3 into=$4
  local downloads=$cache/downloads upstream=${version#*:}
  mkdir -p "$downloads"
  local dsc=$downloads/${package}_${upstream}.dsc
  if [ ! -f "$dsc" ]; then
    if [ ! -f "$cache/apt/updated" ]; then
      web_source_list "$cache" || return 1
      echo "Reading Debian's source lists"
      web_apt "$cache" update -qq || { echo "error: apt-get update of the source lists failed" >&2; return 1; }
      touch "$cache/apt/updated"
    fi
    echo "Fetching the source package $package $version"
    (cd "$downloads" && web_apt "$cache" source --download-only -qq "$package=$version" 2>&1 \
       | grep -v 'Download is performed unsandboxed' >&2 || true)
    [ -f "$dsc" ] || { echo "error: could not fetch the source package $package $version" >&2; return 1; }
  fi
  # dpkg-source leaves copies of the tarballs beside what it unpacks: a folder of its own keeps
  # them out of the cache.
  local unpack=$cache/work/unpack-$package
  rm -rf "$unpack" "$into"
  mkdir -p "$unpack" "$(dirname "$into")"
  dpkg-source --no-check -x "$dsc" "$unpack/source" >/dev/null \
    || { echo "error: could not unpack $dsc" >&2; return 1; }
  mv "$unpack/source" "$into"
  rm -rf "$unpack"
}

# SDL's configure checks, recorded once (scripts/web-sdl2-checks.cmake), fit only the very SDL and
# emscripten they were recorded with; with others the configure finds them out again.
WEB_SDL2_CHECKS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-sdl2-checks.cmake

web_sdl2_checks_fit() {
  local sdl=$1 emscripten
  emscripten=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || return 1
  grep -qxF "# for: libsdl2 $sdl emscripten $emscripten" "$WEB_SDL2_CHECKS" 2>/dev/null
}

web_build_sdl2() {
  local cache=$1 version=$2 out=$3
  [ -f "$out/lib/libSDL2.a" ] && [ -f "$out/.complete" ] && return 0
  local work=$cache/work/sdl2-$version
  rm -rf "$work" "$out"
  mkdir -p "$cache/work"
  web_fetch_source "$cache" libsdl2 "$version" "$work/source" || return 1
  local seed=()
  if web_sdl2_checks_fit "$version"; then
    seed=(-C "$WEB_SDL2_CHECKS")
    echo "Building SDL2 $version for the browser (done once)"
  else
    echo "Building SDL2 $version for the browser (its configure alone takes some minutes; done once)"
  fi
  # No threads: the game runs on the page's one thread, and a threaded build would need
  # cross-origin isolation headers from every server the game is put on.
  emcmake cmake "${seed[@]}" -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$out" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF \
      -DSDL_THREADS=OFF >"$work/configure.log" 2>&1 \
    || { echo "error: SDL2's configure failed; see $work/configure.log" >&2; return 1; }
  cmake --build "$work/build" >"$work/build.log" 2>&1 && cmake --install "$work/build" >>"$work/build.log" 2>&1 \
    || { echo "error: SDL2's build failed; see $work/build.log" >&2; return 1; }
  touch "$out/.complete"
  rm -rf "$work"
}

web_unpack_imgui() {
  local cache=$1 version=$2 out=$3
  [ -f "$out/.complete" ] && return 0
  rm -rf "$out"
  web_fetch_source "$cache" imgui "$version" "$out" || return 1
  touch "$out/.complete"
}

web_make_sqlite() {
  local cache=$1 version=$2 out=$3
  [ -f "$out/sqlite3.c" ] && [ -f "$out/.complete" ] && return 0
  local work=$cache/work/sqlite3-$version
  rm -rf "$work" "$out"
  mkdir -p "$cache/work"
  web_fetch_source "$cache" sqlite3 "$version" "$work/source" || return 1
  echo "Making the single-file SQLite $version"
  mkdir -p "$work/build"
  (cd "$work/build" && "$work/source/configure" --disable-tcl >"$work/configure.log" 2>&1 \
     && make sqlite3.c >"$work/make.log" 2>&1) \
    || { echo "error: could not make sqlite3.c; see the logs in $work" >&2; return 1; }
  mkdir -p "$out"
  cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$out/"
  touch "$out/.complete"
  rm -rf "$work"
}

# The versions come from the desktop build's own packages, so both builds use the same libraries.
web_ensure_deps() {
  local cache
  cache=$(web_cache_folder)
  mkdir -p "$cache"
  local sdl imgui sqlite
  read -r _ sdl < <(web_source_of libsdl2-dev)
  read -r _ imgui < <(web_source_of libimgui-dev)
  read -r _ sqlite < <(web_source_of libsqlite3-dev)
  if [ -z "$sdl" ] || [ -z "$imgui" ] || [ -z "$sqlite" ]; then
    echo "error: libsdl2-dev, libimgui-dev and libsqlite3-dev must be installed (./play installs them)" >&2
    return 1
  fi
  WEB_SDL2=$cache/sdl2-$sdl
  WEB_IMGUI=$cache/imgui-$imgui
  WEB_SQLITE=$cache/sqlite3-$sqlite
  web_build_sdl2 "$cache" "$sdl" "$WEB_SDL2" || return 1
  web_unpack_imgui "$cache" "$imgui" "$WEB_IMGUI" || return 1
  web_make_sqlite "$cache" "$sqlite" "$WEB_SQLITE" || return 1
}
