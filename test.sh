#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Options go to ctest, such as -R Race.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
install_packages all
step "Building everything (a few minutes the first time)..." build default
echo "Running the tests..."
ctest --preset default -j "$(nproc)" "$@"
