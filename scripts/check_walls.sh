#!/usr/bin/env bash
# Shows that the walls between the folders hold: the tree builds, every probe that includes a header across a wall
# fails for want of that header, and every probe through a permitted door builds. The probes are in CMakeLists.txt.
# Then scripts/check_includes.py judges every header that the build read and every header alone, and each way of
# crossing a wall is planted in a copy of the tree, where that check must catch it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
built=$(mktemp)
build default >"$built" 2>&1 || { tail -n 30 "$built"; rm -f "$built"; echo "The tree does not build"; exit 1; }
rm -f "$built"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
probes=$(ninja -C build -t targets all | grep -o '^wall-\(breach\|pass\)-[^:]*')

# probe_one PROBE: compiles the probe with the command that the build would use, and prints what is wrong with the
# outcome. Each probe is one file, so they run side by side.
probe_one() {
  local probe=$1 header object command log=$logs/$1.log
  header=$(sed -n 's/^#include "\(.*\)"$/\1/p' "build/walls/probes/$probe.cpp")
  [ -f "$header" ] || { echo "$probe: $header is gone, so the probe shows nothing"; return; }
  object=CMakeFiles/$probe.dir/walls/probes/$probe.cpp.o
  command=$(ninja -C build -t commands -s "$object")
  mkdir -p "build/$(dirname "$object")"
  if (cd build && eval "$command") >"$log" 2>&1; then
    [[ $probe == wall-pass-* ]] || echo "$probe: an include across a wall builds"
  elif [[ $probe == wall-pass-* ]] || ! grep -q "'$header' file not found" "$log"; then
    echo "$probe: fails for another reason:"
    cat "$log"
  fi
}
export -f probe_one
export logs

complaints=$(xargs -P 5 -n 1 bash -c 'probe_one "$0"' <<<"$probes")
failed=0
[ -z "$complaints" ] || { echo "$complaints"; failed=1; }
python3 scripts/check_includes.py build --headers all || failed=1
scripts/plant_breaches.sh || failed=1
[ "$(grep -c breach <<<"$probes")" -ge 20 ] || { echo "The breach probes are missing"; failed=1; }
[ $failed = 0 ] && echo "The walls hold: $(wc -w <<<"$probes") probes"
exit $failed
