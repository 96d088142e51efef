#!/usr/bin/env bash
# Checks what lets the test sources be compiled several to a compile (NUMBRIX_UNITY_TESTS): each
# test source keeps every definition after its includes inside a namespace named after the file
# ("namespace FooTest_cpp {" ... "} // namespace FooTest_cpp"), and undefines every macro it
# defines, so nothing of one source reaches the next source of its batch. Before the namespace a
# source holds only comments and preprocessor lines; after it only comments and #undef lines.
# Prints each offending file and line; exits 1 when there is any.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

mapfile -t sources < <(find tests -mindepth 2 -maxdepth 2 -name '*.cpp' \
  ! -path 'tests/support/*' ! -path 'tests/tools/*' ! -path 'tests/data/*' | sort)

awk '
function report(msg) { printf "check-test-sources: %s:%d: %s\n", FILENAME, FNR, msg; faults++ }
function finish(   m) {
  if (file == "") return
  if (!opened) { printf "check-test-sources: %s: no \"namespace %s {\"\n", file, ns; faults++ }
  else if (!closed) { printf "check-test-sources: %s: no \"} // namespace %s\" at its end\n", file, ns; faults++ }
  for (m in defined) if (!(m in undefined)) { printf "check-test-sources: %s: macro %s is never undefined\n", file, m; faults++ }
  delete defined; delete undefined
}
FNR == 1 {
  finish()
  file = FILENAME; n = split(FILENAME, parts, "/"); ns = parts[n]; sub(/\.cpp$/, "_cpp", ns)
  opened = 0; closed = 0; incomment = 0
}
{
  line = $0
  if (incomment) { if (line ~ /\*\//) incomment = 0; next }
  if (line ~ /^[ \t]*\/\*/) { if (line !~ /\*\//) incomment = 1; next }
  if (line ~ /^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*/) {
    m = line; sub(/^[ \t]*#[ \t]*define[ \t]+/, "", m); sub(/[^A-Za-z0-9_].*$/, "", m); defined[m] = 1
  }
  if (line ~ /^[ \t]*#[ \t]*undef[ \t]+/) {
    m = line; sub(/^[ \t]*#[ \t]*undef[ \t]+/, "", m); sub(/[^A-Za-z0-9_].*$/, "", m); undefined[m] = 1
  }
  if (line ~ /^[ \t]*$/ || line ~ /^[ \t]*\/\//) next
  if (!opened) {
    if (line == "namespace " ns " {") { opened = 1; next }
    if (line ~ /^[ \t]*#/) next
    report("a definition before \"namespace " ns " {\": " line)
    next
  }
  if (closed) {
    if (line ~ /^[ \t]*#[ \t]*undef[ \t]/) next
    report("a definition after \"} // namespace " ns "\": " line)
    next
  }
  if (line == "} // namespace " ns) closed = 1
}
END {
  finish()
  if (faults) { printf "check-test-sources: %d fault(s)\n", faults; exit 1 }
  print "check-test-sources: every test source keeps its names in its namespace"
}
' "${sources[@]}"
