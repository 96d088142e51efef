#!/usr/bin/env bash
# Checks that no source includes a header of a library above its own.
# The libraries are linked in one direction only:
#   foundation-core <- foundation-gfx <- abc, playback <- symbols <- buffer <- dialogs <- app,
# with the embedded resources beside foundation-core and the window helpers (foundation-ui) above
# foundation-gfx, used by dialogs and app only. A library is known by the folder of its sources.
# Prints each offending file and include; exits 1 when there is any.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$top"

# Folder -> library, in $library (set, not printed: a subshell per file would cost more than the
# whole check).
library_of() {
  case "$1" in
    src/foundation/utils/* | src/foundation/basics/* | src/foundation/text/*) library=core ;;
    src/foundation/gdiplus/* | src/foundation/graphics/*) library=gfx ;;
    src/foundation/ui/*) library=ui ;;
    resources/*) library=resources ;;
    src/abc/*) library=abc ;;
    src/playback/*) library=playback ;;
    src/symbols/*) library=symbols ;;
    src/buffer/*) library=buffer ;;
    src/dialogs/*) library=dialogs ;;
    src/app/*) library=app ;;
    *) library=unknown ;;
  esac
}

# Library -> the libraries its sources may include (itself and everything below it).
declare -A allowed_for=(
  [core]="core"
  [resources]="resources"
  [gfx]="core resources gfx"
  [ui]="core resources gfx ui"
  [abc]="core resources gfx abc"
  [playback]="core resources gfx playback"
  [symbols]="core resources gfx abc playback symbols"
  [buffer]="core resources gfx abc playback symbols buffer"
  [dialogs]="core resources gfx ui abc playback symbols buffer dialogs"
  [app]="core resources gfx ui abc playback symbols buffer dialogs app"
)

# Every header of the project by its file name (includes name headers without folders).
declare -A header_lib
while IFS= read -r h; do
  name="${h##*/}"
  if [ -n "${header_lib[$name]:-}" ]; then
    echo "check-layers: header name $name is not unique ($h)" >&2
    exit 1
  fi
  library_of "$h"
  header_lib[$name]="$library"
done < <(find src resources -name '*.h' | sort)

failures=0
mapfile -t sources < <(find src resources \( -name '*.h' -o -name '*.cpp' \) | sort)
for f in "${sources[@]}"; do
  library_of "$f"
  if [ "$library" = unknown ]; then
    echo "$f: source in a folder of no library"
    failures=$((failures + 1))
  fi
done
# Every quoted include of every source, as "file:header", read by one sed for all the files.
while IFS= read -r line; do
  f="${line%%:*}"
  inc="${line#*:}"
  library_of "$f"
  lib="$library"
  [ "$lib" != unknown ] || continue
  target="${header_lib[${inc##*/}]:-}"
  [ -n "$target" ] || continue  # not a header of ours (Qt, the standard library, generated)
  if [[ " ${allowed_for[$lib]} " != *" $target "* ]]; then
    echo "$f: includes \"$inc\" of $target, above $lib"
    failures=$((failures + 1))
  fi
done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/; T; F; p' "${sources[@]}" \
           | sed -n 'N; s/\n/:/p')

# Every file the code map names in backquotes exists: a path as written, a bare file name somewhere
# in the tree. Patterns (with * or <…>) are left alone.
doc=docs/architecture.md
if [ -f "$doc" ]; then
  declare -A tree_file
  while IFS= read -r f; do
    tree_file[${f##*/}]=1
  done < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print)
  while IFS= read -r name; do
    case "$name" in *'*'* | *'<'* | *'…'* | *' '* | .*) continue ;; esac
    if [[ "$name" == */* ]]; then
      [ -e "$name" ] && continue
    elif [[ "$name" == *.cpp || "$name" == *.h || "$name" == *.sh || "$name" == *.md ]]; then
      [ -n "${tree_file[$name]:-}" ] && continue
    else
      continue
    fi
    echo "$doc: names $name, which does not exist"
    failures=$((failures + 1))
  done < <(grep -o '`[^`]*`' "$doc" | tr -d '`' | sort -u)
fi

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures fault(s) against the layers or the code map"
  exit 1
fi
echo "check-layers: every include points down"
