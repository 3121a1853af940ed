#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS [SUBJECT...]] fuzzes every reader of outside input at once, under ASan and UBSan.
# Logs, corpora and findings go to build-fuzz/. Add a finding to its subject's cases in tests/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build fuzz vorlix-fuzz
cd build-fuzz

seconds=${1:-60}
subjects=${*:2}
declare -A runs
for subject in ${subjects:-$(bin/vorlix-fuzz)}; do
  bin/vorlix-fuzz "$subject" "corpus/$subject" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$subject-" \
    >"$subject.log" 2>&1 &
  runs[$subject]=$!
done
status=0
for subject in "${!runs[@]}"; do
  wait "${runs[$subject]}" || status=1
  echo "$subject: $(tail -n 1 "$subject.log")"
done
exit $status
