#!/usr/bin/env bash
# Runs clang-tidy (scripts/lint.sh) on what a change touches, so that it fits in CI: every changed source of the
# programs, and for every changed header of theirs one source that reads it, which shows the header's own findings.
# Build first. Like lint.sh it fails on any warning.
#
# The change is what lies between a base and the working tree. The base is the merge base of HEAD with main (or with
# $LINT_BASE, a branch or commit), so that a branch is checked for exactly what it adds to main. Where there is none to
# take (the clone holds no such branch, or HEAD is on it, so that the merge base is HEAD itself), the base is the commit
# that .ci/lint-base names, at which the whole tree last passed `./test.sh --lint` (which writes it). A base that the
# clone does not hold, as in a shallow clone, fails the run and says so: it never lints nothing in silence.
set -euo pipefail
cd "$(dirname "$0")/.."

programs='^(apps|content|contract|engine|game|server)/'

# The merge base of HEAD with the first of the branches named that the clone holds; nothing when there is none, or
# when it is HEAD.
merge_base() {
  local ref base
  for ref in "$@"; do
    git rev-parse --verify -q "$ref^{commit}" >/dev/null || continue
    base=$(git merge-base "$ref" HEAD) || return 0
    [ "$base" = "$(git rev-parse HEAD)" ] || echo "$base"
    return 0
  done
}

target=${LINT_BASE:-main}
base=$(merge_base "$target" "origin/$target")
if [ -n "$base" ]; then
  named="the merge base with $target"
else
  base=$(tr -d '[:space:]' <.ci/lint-base)
  named="the last commit linted whole (.ci/lint-base), as HEAD has no merge base with $target below it"
fi
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "lint: this clone lacks $base, $named. Fetch more history, or set LINT_BASE." >&2
  exit 1
fi

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- | grep -E "$programs" || true)
if [ ${#changed[@]} = 0 ]; then
  echo "lint: no source of the programs has changed since ${base:0:10}, $named"
  exit 0
fi

# The first source of the programs that read HEADER, by ninja's record of what each object read; nothing when none did.
deps=
reader_of() {
  [ -n "$deps" ] || deps=$(ninja -C build -t deps)
  awk -v header="$1" -v programs="$programs" '
    /^[^ ]/ { source = $1; sub(/^CMakeFiles\/[^\/]+\.dir\//, "", source); sub(/\.o:$/, "", source) }
    /^    / && source ~ programs && source ~ /\.cpp$/ {
      path = $1; sub(/^walls\/[^\/]+\//, "", path)
      if (path == header) { print source; exit }
    }' <<<"$deps"
}

sources=()
for file in "${changed[@]}"; do
  case $file in
    *.cpp) sources+=("$file") ;;
    *.h)
      if [ -f "${file%.h}.cpp" ]; then
        sources+=("${file%.h}.cpp")
      elif reader=$(reader_of "$file") && [ -n "$reader" ]; then
        sources+=("$reader")
      else
        echo "lint: no source reads $file, so nothing shows its findings" >&2
      fi
      ;;
  esac
done
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u | sed '/^$/d')
if [ ${#sources[@]} = 0 ]; then
  echo "lint: ${#changed[@]} files of the programs changed since ${base:0:10}, $named, and none is a source"
  exit 0
fi
echo "lint: ${#sources[@]} sources for the ${#changed[@]} files changed since ${base:0:10}, $named"
scripts/lint.sh "${sources[@]}"
