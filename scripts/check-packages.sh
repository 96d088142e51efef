#!/usr/bin/env bash
# Checks the package list of scripts/setup.sh: every name is a real package, installed here under
# that very name. A name that is only provided by another package is never reported installed by
# dpkg, so setup.sh would call apt on every run. Prints each bad name; exits 1 when there is any.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bad=0
count=0
while IFS= read -r p; do
  count=$((count + 1))
  status="$(dpkg-query -W -f='${Package} ${Status}' "$p" 2>/dev/null || true)"
  if [ "$status" != "$p install ok installed" ]; then
    echo "not an installed package: $p${status:+ ($status)}"
    bad=1
  fi
done < <(bash "$top/scripts/setup.sh" --list)
if [ "$count" -eq 0 ]; then
  echo "setup.sh lists no package"
  bad=1
fi
exit $bad
