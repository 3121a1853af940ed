# Shared by play.sh, test.sh and .ci/run. Source it from the project's root.

# Where play.sh and test.sh keep the full output of the steps that they show as one line each.
setup_log=$PWD/build/setup.log

# step TITLE COMMAND...: prints TITLE as one line and keeps the command's output in the setup log. On a failure it shows
# the end of that output and names the log.
step() {
  local title=$1 status=0
  shift
  mkdir -p "$(dirname "$setup_log")"
  echo "$title"
  printf '\n== %s (%s)\n' "$title" "$(date '+%F %T')" >>"$setup_log"
  "$@" >>"$setup_log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    tail -n 20 "$setup_log" >&2
    echo "That step failed. The full log is in $setup_log" >&2
    return "$status"
  fi
}

# Installs the missing packages of packages.txt: with "play" only those that the game needs, with "all" every one.
install_packages() {
  local list missing=() package as_root=()
  if [ "$1" = play ]; then list=$(sed '/^# Tests and checks/,$d' packages.txt); else list=$(cat packages.txt); fi
  for package in $(grep -v '^#' <<<"$list"); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  [ "$(id -u)" = 0 ] || as_root=(sudo)
  # Asks for the password before the output goes to the log, where its prompt would not be seen.
  [ ${#as_root[@]} = 0 ] || sudo -v
  step "Installing ${#missing[@]} packages with apt-get..." \
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -q && apt-get install -y -q --no-install-recommends "$@"' apt-get "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build --preset "$preset" ${1:+--target "$@"}
}
