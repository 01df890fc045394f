# Sourced by ./play and ./test: makes sure the Debian packages the build needs are present.
# As root the missing ones are installed; otherwise the one command to run is printed.

GAME_PACKAGES=(g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libimgui-dev libglm-dev
  nlohmann-json3-dev libsqlite3-dev libstb-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev)

game_ensure_packages() {
  local missing=() package
  for package in "${GAME_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
      || { echo "error: could not install ${missing[*]}" >&2; return 1; }
  else
    echo "error: some packages this game needs are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    echo "then run this command again." >&2
    return 1
  fi
}
