# Shared by play.sh, test.sh and .ci/run. Source it from the project's root.

# Installs the missing packages of packages.txt: with "play" only those that the game needs, with "all" every one.
install_packages() {
  local list missing=() package as_root=()
  if [ "$1" = play ]; then list=$(sed '/^# Tests and checks/,$d' packages.txt); else list=$(cat packages.txt); fi
  for package in $(grep -v '^#' <<<"$list"); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing: ${missing[*]}"
  [ "$(id -u)" = 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}
