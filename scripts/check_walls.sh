#!/usr/bin/env bash
# Shows that the walls between the folders hold: the tree builds, every probe that includes a header across a wall
# fails for want of that header, and every probe through a permitted door builds. The probes are in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build default >/dev/null

log=$(mktemp)
trap 'rm -f "$log"' EXIT
probes=$(ninja -C build -t targets all | grep -o '^wall-\(breach\|pass\)-[^:]*')
failed=0
for probe in $probes; do
  header=$(sed -n 's/^#include "\(.*\)"$/\1/p' "build/walls/probes/$probe.cpp")
  [ -f "$header" ] || { echo "$probe: $header is gone, so the probe shows nothing"; failed=1; }
  if cmake --build --preset default --target "$probe" >"$log" 2>&1; then
    [[ $probe == wall-pass-* ]] || { echo "$probe: an include across a wall builds"; failed=1; }
  elif [[ $probe == wall-pass-* ]] || ! grep -q "file not found" "$log"; then
    echo "$probe: fails for another reason:"
    cat "$log"
    failed=1
  fi
done
# A path that climbs anywhere in it ("game/../content/...") would pass every wall.
if grep -rnE '#include "([^"]*/)?\.\./' apps content contract engine game server tests tools; then failed=1; fi
[ "$(grep -c breach <<<"$probes")" -ge 10 ] || { echo "The breach probes are missing"; failed=1; }
[ $failed = 0 ] && echo "The walls hold: $(wc -w <<<"$probes") probes"
exit $failed
