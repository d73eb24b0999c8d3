#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format 14 writes it under .clang-format, and lists
# those files. With --fix it reformats them in place instead. Files are those git tracks (or, outside a
# checkout, every .cpp and .h but the build trees).
# Usage: check-format.sh [--fix] [repository root]
set -euo pipefail
fix=false
if [ "${1:-}" = --fix ]; then
  fix=true
  shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# Formatting differs between releases: only version 14 is the reference.
format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
    format="$candidate"
    break
  fi
done
if [ -z "$format" ]; then
  echo "clang-format 14 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' file; do [ -f "$file" ] && files+=("$file"); done \
    < <(git ls-files -z -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

if $fix; then
  printf '%s\0' "${files[@]}" | xargs -0 "$format" -i
  echo "Reformatted ${#files[@]} files."
  exit 0
fi

# One run over all files; each difference is reported as "<file>:<line>:<column>: error: ...".
if ! report="$(printf '%s\0' "${files[@]}" | xargs -0 "$format" --dry-run --Werror 2>&1)"; then
  echo "Not formatted as .clang-format says (fix: bash scripts/check-format.sh --fix):"
  names="$(grep -oE '^[^[:space:]:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)"
  if [ -n "$names" ]; then sed 's/^/  /' <<<"$names"; else echo "$report"; fi
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
