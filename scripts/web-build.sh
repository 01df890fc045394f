# Sourced by ./web and scripts/web-test: builds the browser version and puts the page in a folder.
# Needs scripts/packages.sh and scripts/web-deps.sh sourced first.

# web_build OUT [extra cmake options...]: OUT gets the page: index.html, blockworld.js and
# blockworld.wasm, the web app's manifest and icons, and the offline worker (the build's
# page-files.txt lists them).
web_build() {
  local out=$1
  shift
  game_ensure_packages "${WEB_PACKAGES[@]}" || return 1
  web_ensure_deps || return 1
  # This emscripten runs its JavaScript tools with node, which looks for Debian's acorn only there.
  export NODE_PATH=/usr/share/nodejs
  local build=build/web
  mkdir -p build
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF \
      -DGAME_BENCHMARKS=OFF -DGAME_WEB_SDL2="$WEB_SDL2" -DGAME_WEB_IMGUI="$WEB_IMGUI" \
      -DGAME_WEB_SQLITE="$WEB_SQLITE" "$@" >"$build.configure.log" 2>&1 \
    || { cat "$build.configure.log" >&2; echo "error: the browser build's configure failed" >&2; return 1; }
  cmake --build "$build" --target game -- -j"$(nproc)" || return 1
  mkdir -p "$out"
  local file
  while read -r file; do
    if [ "$file" = index.html ]; then cp "$build/blockworld.html" "$out/index.html"; else cp "$build/$file" "$out/"; fi
  done <"$build/page-files.txt"
}

# What a phone fetches, as it is and as a server that compresses sends it.
web_report_sizes() {
  local out=$1 file raw gz br total_raw=0 total_gz=0 total_br=0
  printf '%-22s %10s %10s %10s\n' "download" "bytes" "gzip -9" "brotli"
  while read -r file; do
    raw=$(stat -c %s "$out/$file")
    gz=$(gzip -9 -c "$out/$file" | wc -c)
    br=$(brotli -q 11 -c "$out/$file" | wc -c)
    printf '%-22s %10d %10d %10d\n' "$file" "$raw" "$gz" "$br"
    total_raw=$((total_raw + raw)); total_gz=$((total_gz + gz)); total_br=$((total_br + br))
  done <build/web/page-files.txt
  printf '%-22s %10d %10d %10d\n' "total" "$total_raw" "$total_gz" "$total_br"
  WEB_SIZE_GZIP=$total_gz
  WEB_SIZE_BROTLI=$total_br
}
