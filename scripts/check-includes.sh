#!/usr/bin/env bash
# Compiles every source of the project (libraries, program, tests, benchmarks) without precompiled
# headers, as syntax only, and lists each source that fails. The normal build gives every source
# its target's precompiled header, so a source that uses a name of a header it does not include
# itself still compiles there; it would fail in a build with -DNUMBRIX_PCH=OFF. Run it by hand after
# changing includes (it costs about as much CPU as half a build, too much for every CI run).
# Usage: scripts/check-includes.sh [build-dir]   (default: build-includes; only configured, never built)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build-includes}"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMBRIX_PCH=OFF >/dev/null

# One line a source of the tree: its folder, then the compile command with the object output
# replaced by a syntax-only run. Sources the build generates (resources, moc) are left out.
python3 - "$build/compile_commands.json" "$top" >"$build/check-includes.cmds" <<'EOF'
import json, shlex, sys
entries = json.load(open(sys.argv[1]))
top = sys.argv[2].rstrip('/') + '/'
for e in entries:
    if not e['file'].startswith(top) or e['file'].startswith(top + 'build'):
        continue
    args = shlex.split(e['command'])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ('-o', '-MF', '-MT'):
            skip = True
            continue
        if a in ('-c', '-MD'):
            continue
        out.append(a)
    out.append('-fsyntax-only')
    print(shlex.quote(e['directory']) + '\t' + ' '.join(shlex.quote(a) for a in out))
EOF

total=$(wc -l <"$build/check-includes.cmds")
echo "Checking the includes of $total sources without precompiled headers..."
faults="$build/check-includes.faults"
rm -rf "$faults"
mkdir -p "$faults"
export faults
# Each line: cd into its folder, compile; a failure keeps the compiler's first errors in a file of
# its own (the compiles run side by side).
tr '\n' '\0' <"$build/check-includes.cmds" | xargs -0 -P "$(nproc)" -I{} bash -c '
  line="$1"; dir="${line%%	*}"; cmd="${line#*	}"
  if ! out=$(cd "$dir" && eval "$cmd" 2>&1); then
    src=$(printf "%s\n" "$cmd" | grep -o "[^ ]*\.cpp" | tail -1)
    { echo "== $src"; printf "%s\n" "$out" | grep -m 5 "error"; } >"$(mktemp "$faults/fault.XXXXXX")"
  fi' _ {}

count=$(find "$faults" -type f | wc -l)
if [ "$count" -gt 0 ]; then
  cat "$faults"/*
  echo "check-includes: $count of $total sources do not compile without precompiled headers"
  exit 1
fi
echo "check-includes: all $total sources compile with their own includes"
