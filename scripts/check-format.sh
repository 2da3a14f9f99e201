#!/usr/bin/env bash
# Fails when a C or C++ file of the project is not as clang-format (.clang-format) lays it out.
# Lists the files that differ; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cpp')
else
  mapfile -t files < <(find src tests bench tools fuzz -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp')
fi
bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: not formatted (run clang-format -i on them):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
