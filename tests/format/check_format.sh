#!/usr/bin/env bash
# Fails naming every C++ file that clang-format 14 with the committed .clang-format would change.
# Fix them with: clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/../.."
fmt="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$fmt" >/dev/null; then
    echo "check_format: $fmt not found (./run setup installs it)" >&2
    exit 1
fi
mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
if out="$("$fmt" --style=file --dry-run --Werror "${files[@]}" 2>&1)"; then
    echo "check_format: ${#files[@]} files as clang-format writes them"
    exit 0
fi
mapfile -t bad < <(grep -o '^[^:]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' <<<"$out" | cut -d: -f1 | uniq)
[ ${#bad[@]} -gt 0 ] || { echo "$out" >&2; exit 1; }
printf 'check_format: clang-format would change %s\n' "${bad[@]}" >&2
echo "check_format: ${#bad[@]} of ${#files[@]} files differ from what clang-format writes" >&2
exit 1
