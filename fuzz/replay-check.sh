#!/usr/bin/env bash
# Checks that the replay of the fuzzing inputs fails where it must and says which folder or input:
# a missing folder, an empty one, an input over the limit per input, and an input that crashes.
#   fuzz/replay-check.sh <score-text-replay> <seeds folder>
set -uo pipefail
replay="$1"
seeds="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/one"
first="$(ls "$seeds" | sort | head -n 1)"
cp "$seeds/$first" "$work/one/"

passed=0
failed=0
# expect <name> <exit: 0 or fail> <text the output must hold> -- <replay arguments>
expect() {
  local name="$1" want="$2" text="$3"
  shift 4
  local out rc
  out="$("$replay" "$@" 2>&1)"
  rc=$?
  local ok=1
  if [ "$want" = 0 ] && [ "$rc" -ne 0 ]; then ok=0; fi
  if [ "$want" = fail ] && [ "$rc" -eq 0 ]; then ok=0; fi
  if ! grep -qF -- "$text" <<<"$out"; then ok=0; fi
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name (exit $rc, expected $want, looking for: $text)"
    echo "$out" | tail -n 5
  fi
}

expect "a good folder runs" 0 "1 inputs run" -- "$work/one"
expect "a missing folder fails" fail "the input folder $work/missing does not exist" -- "$work/one" "$work/missing"
expect "an empty folder fails" fail "the input folder $work/empty holds no input" -- "$work/one" "$work/empty"
expect "an input over the limit is named" fail "the input $work/one/$first took longer than 1 ms" -- --limit-ms 1 "$work/one"
expect "a crashing input is named" fail "the input $work/one/$first stopped the run" -- --abort-on "$first" "$work/one"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
