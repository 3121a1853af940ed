#!/usr/bin/env bash
# Formats every C++ file; with --check it only reports those that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --check ]; then mode=(--dry-run --Werror); else mode=(-i); fi
find apps content contract engine game server tests tools -name '*.h' -o -name '*.cpp' |
  xargs -P "$(nproc)" -n 32 clang-format-19 "${mode[@]}"
