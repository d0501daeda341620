#!/usr/bin/env bash
# The local file scan window against ripgrep over the same folder tree, in
# the same run: throughput (MB/s, files/s), their ratio, the distinct
# addresses each found (they must agree), the longest stretch without the
# message loop and the peak memory. Without a folder argument, a tree of
# HTML and text pages of at least 500 MB is generated under /tmp and
# removed afterwards; ripgrep is installed when missing.
# Usage: tools/bench-leadscan.sh [build-dir] [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
tree="${2:-}"
bench="$build/tools/bench_leadscan"
[ -x "$bench" ] || cmake --build "$build" --target bench_leadscan >/dev/null
if ! command -v rg >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y -q ripgrep >/dev/null 2>&1 ||
        { $sudo apt-get update -q >/dev/null && $sudo apt-get install -y -q ripgrep >/dev/null; }
fi
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d /tmp/bench-leadscan.XXXXXX)"
trap 'rm -rf "$work"' EXIT
if [ -z "$tree" ]; then
    tree="$work/tree"
    VANTREL_HOME="$work/home" "$bench" generate "$tree" 520
fi
pattern='[a-zA-Z0-9-_.]+@[a-zA-Z0-9-_.]+\.[a-zA-Z0-9]+'
# Both read from the page cache: one pass over every file first.
find "$tree" -type f -exec cat {} + >/dev/null

out="$(VANTREL_HOME="$work/home" "$bench" scan "$tree" "$work/window.txt" 2>/dev/null)"
echo "$out" | grep '^window'
bytes="$(sed -n 's/^bytes \([0-9]*\) files .*/\1/p' <<<"$out")"
files="$(sed -n 's/^bytes [0-9]* files \([0-9]*\)/\1/p' <<<"$out")"

start=$(date +%s%N)
# Every file as text, ignore files and hidden files not heeded, one thread.
rg -j1 -o -N --no-filename -uuu -a -e "$pattern" "$tree" >"$work/rg.txt" || true
end=$(date +%s%N)
rg_s=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
rg_distinct=$(sort -u "$work/rg.txt" | wc -l)
window_distinct=$(sort -u "$work/window.txt" | wc -l)
window_mbs=$(sed -n 's/.*s: \([0-9.]*\) MB\/s.*/\1/p' <<<"$out")
awk -v b="$bytes" -v f="$files" -v s="$rg_s" -v d="$rg_distinct" -v w="$window_mbs" 'BEGIN {
    mbs = b / 1048576 / s
    printf "rg -j1 -o: %d files, %.1f MB in %.2f s: %.1f MB/s, %.0f files/s, %d distinct addresses\n", f, b / 1048576, s, mbs, f / s, d
    printf "ratio window / rg: %.2f\n", w / mbs
}'
if [ "$rg_distinct" = "$window_distinct" ] && diff <(sort -u "$work/rg.txt") <(sort -u "$work/window.txt") >/dev/null; then
    echo "distinct addresses agree: $window_distinct"
else
    echo "distinct addresses differ: window $window_distinct, rg $rg_distinct"
    exit 1
fi
