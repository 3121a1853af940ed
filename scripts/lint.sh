#!/usr/bin/env bash
# Runs clang-tidy on the given sources, or on all that the programs are made of. Build first, with ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- apps content contract engine game server
find "$@" -name '*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy-19 -p build --quiet
