#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Options go to ctest, such as -R Race; a first option
# --lint runs clang-tidy on the programs' sources afterwards, and when they pass and nothing is left uncommitted,
# records the commit in .ci/lint-base, from which CI lints what has changed where it finds no merge base with main.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
lint=false
if [ "${1:-}" = --lint ]; then
  lint=true
  shift
fi
install_packages all
step "Building everything (a few minutes the first time)..." build default
echo "Running the tests..."
ctest --preset default -j "$(nproc)" "$@"
if $lint; then
  echo "Running clang-tidy (about 50 minutes of processor time)..."
  scripts/lint.sh
  if git diff --quiet HEAD; then
    git rev-parse HEAD >.ci/lint-base
    echo "The whole tree passes at $(git rev-parse --short HEAD): commit .ci/lint-base, from which CI lints main."
  fi
fi
