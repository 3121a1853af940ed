#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Options go to ctest, such as -R Race.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
install_packages all
build default
ctest --preset default -j "$(nproc)" "$@"
