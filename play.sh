#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
  cd "$root"
  source scripts/common.sh
  install_packages play
  step "Building the game (a few minutes the first time)..." build default vorlix vorlix-server
)
echo "Starting the game..."
exec "$root/build/bin/vorlix" "$@"
