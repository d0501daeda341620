#!/usr/bin/env bash
# The local file scan window against ripgrep (one thread, every match, every
# file as text) over generated folder trees, in the same run: for each tree
# shape three runs of each, the ratio of ripgrep's time to the window's
# (1.0: as fast as ripgrep) as min/median/max, whether the distinct addresses
# agree, and the longest stretch without the message loop.
# Shapes: crowded (120 MB, 200,000 distinct addresses), small (20,000 small
# files), fresh:N (20,000 small files, each with N addresses found in no other
# file; with N below 2 the rest up to two come from a pool of 100, so fresh:0
# is the same files with 100 distinct addresses), docs (200 MB of pages),
# huge-address (one address of 1.5 MB).
# Trees are made under /tmp and removed afterwards; ripgrep is installed
# when missing.
# Usage: tools/bench-leadscan.sh [build-dir] [shape...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(crowded small fresh:2 fresh:0 docs huge-address)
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
export VANTREL_HOME="$work/home"
pattern='[a-zA-Z0-9-_.]+@[a-zA-Z0-9-_.]+\.[a-zA-Z0-9]+'

summary() { # label, numbers...
    local label=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v l="$label" '{ v[NR] = $1 } END {
        printf "%s: min %.3f median %.3f max %.3f\n", l, v[1], v[int((NR + 1) / 2)], v[NR] }'
}

for shape in "${shapes[@]}"; do
    tree="$work/$shape"
    "$bench" generate "$tree" "$shape" >/dev/null 2>&1
    # Both read from the page cache: one pass over every file first.
    find "$tree" -type f -exec cat {} + >/dev/null
    ratios=() stalls=() agree=yes
    for run in 1 2 3; do
        out="$("$bench" scan "$tree" "$work/window.txt" 2>/dev/null)"
        window_s=$(sed -n 's/^window: .* in \([0-9.]*\) s: .*/\1/p' <<<"$out")
        stalls+=("$(sed -n 's/.*without the message loop \([0-9.]*\) ms.*/\1/p' <<<"$out")")
        start=$(date +%s%N)
        rg -j1 -o -N --no-filename -uuu -a -e "$pattern" "$tree" >"$work/rg.txt" || true
        end=$(date +%s%N)
        ratios+=("$(awk -v r=$((end - start)) -v w="$window_s" 'BEGIN { printf "%.3f", r / 1e9 / w }')")
        diff -q <(sort -u "$work/rg.txt") <(sort -u "$work/window.txt") >/dev/null || agree=no
    done
    echo "== $shape: $(grep '^window: [0-9]' <<<"$out" | sed 's/^window: //')"
    summary "   rg -j1 time / window time" "${ratios[@]}"
    summary "   longest stretch without the message loop (ms)" "${stalls[@]}"
    echo "   distinct addresses agree with rg: $agree ($(sort -u "$work/rg.txt" | wc -l))"
    rm -rf "$tree"
    [ "$agree" = yes ] || exit 1
done
