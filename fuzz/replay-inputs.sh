#!/usr/bin/env bash
# Runs the fuzz target's replay over the folders given and checks that the run covered what it
# must: the fuzzer's seeds, every file of the test scores (tests/data) and every shipped demonstration
# score (resources/demo) lie under a folder given, and the replay ran each folder's every file. A
# folder dropped from the list, or files the replay passed over, would otherwise shrink the run
# without a word while it still passes.
#   fuzz/replay-inputs.sh <score-text-replay> <source folder> <input folder>...
set -uo pipefail
replay="$1"
top="$2"
shift 2
folders=("$@")

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# Whether a file lies under one of the folders given.
covered() {
  local file="$1" folder
  for folder in "${folders[@]}"; do
    case "$file" in "${folder%/}"/*) return 0 ;; esac
  done
  return 1
}

required=0
while IFS= read -r -d '' file; do
  required=$((required + 1))
  covered "$file" || fail "$file is not replayed (its folder is not among the replay's folders)"
done < <(find "$top/fuzz/seeds" "$top/tests/data" "$top/resources/demo" -type f -print0)

out="$("$replay" "${folders[@]}" 2>&1)"
rc=$?
echo "$out" | tail -n 6
[ "$rc" -eq 0 ] || fail "the replay ended with exit code $rc"

total=0
for folder in "${folders[@]}"; do
  count="$(find "$folder" -type f | wc -l)"
  total=$((total + count))
  grep -qxF -- "score-text-replay: $folder: $count inputs" <<<"$out" \
    || fail "the replay did not run the $count files of $folder"
done
grep -qE -- "^score-text-replay: $total inputs run;" <<<"$out" || fail "the replay did not run $total inputs in all"

echo "$required required inputs; $total inputs in ${#folders[@]} folders"
[ "$failed" -eq 0 ]
