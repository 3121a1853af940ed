#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
  cd "$root"
  source scripts/common.sh
  install_packages play
  build default vorlix vorlix-server
)
exec "$root/build/bin/vorlix" "$@"
