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

# Folder -> library.
library_of() {
  case "$1" in
    src/foundation/utils/* | src/foundation/basics/* | src/foundation/text/*) echo core ;;
    src/foundation/gdiplus/* | src/foundation/graphics/*) echo gfx ;;
    src/foundation/ui/*) echo ui ;;
    resources/*) echo resources ;;
    src/abc/*) echo abc ;;
    src/playback/*) echo playback ;;
    src/symbols/*) echo symbols ;;
    src/buffer/*) echo buffer ;;
    src/dialogs/*) echo dialogs ;;
    src/app/*) echo app ;;
    *) echo unknown ;;
  esac
}

# Library -> the libraries its sources may include (itself and everything below it).
allowed_for() {
  case "$1" in
    core) echo "core" ;;
    resources) echo "resources" ;;
    gfx) echo "core resources gfx" ;;
    ui) echo "core resources gfx ui" ;;
    abc) echo "core resources gfx abc" ;;
    playback) echo "core resources gfx playback" ;;
    symbols) echo "core resources gfx abc playback symbols" ;;
    buffer) echo "core resources gfx abc playback symbols buffer" ;;
    dialogs) echo "core resources gfx ui abc playback symbols buffer dialogs" ;;
    app) echo "core resources gfx ui abc playback symbols buffer dialogs app" ;;
    *) echo "" ;;
  esac
}

# Every header of the project by its file name (includes name headers without folders).
declare -A header_lib
while IFS= read -r h; do
  name="${h##*/}"
  if [ -n "${header_lib[$name]:-}" ]; then
    echo "check-layers: header name $name is not unique ($h)" >&2
    exit 1
  fi
  header_lib[$name]="$(library_of "$h")"
done < <(find src resources -name '*.h' | sort)

failures=0
while IFS= read -r f; do
  lib="$(library_of "$f")"
  if [ "$lib" = unknown ]; then
    echo "$f: source in a folder of no library"
    failures=$((failures + 1))
    continue
  fi
  allowed=" $(allowed_for "$lib") "
  while IFS= read -r inc; do
    [ -n "$inc" ] || continue
    target="${header_lib[${inc##*/}]:-}"
    [ -n "$target" ] || continue  # not a header of ours (Qt, the standard library, generated)
    if [[ "$allowed" != *" $target "* ]]; then
      echo "$f: includes \"$inc\" of $target, above $lib"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
done < <(find src resources \( -name '*.h' -o -name '*.cpp' \) | sort)

# Every file the code map names in backquotes exists: a path as written, a bare file name somewhere
# in the tree. Patterns (with * or <…>) are left alone.
doc=docs/architecture.md
if [ -f "$doc" ]; then
  while IFS= read -r name; do
    case "$name" in *'*'* | *'<'* | *'…'* | *' '* | .*) continue ;; esac
    if [[ "$name" == */* ]]; then
      [ -e "$name" ] && continue
    elif [[ "$name" == *.cpp || "$name" == *.h || "$name" == *.sh || "$name" == *.md ]]; then
      [ -n "$(find . -path ./.git -prune -o -path './build*' -prune -o -name "$name" -print -quit)" ] && continue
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
