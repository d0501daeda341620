#!/usr/bin/env bash
# The windows' lists at scale, three runs of each, every figure as min /
# median / max and as a ratio to its yardstick in the same run:
#   - the export of 500, 2,000 and 20,000 leads beside a plain loop of the
#     same contact saves (ratio window / plain), and the window's cost per
#     contact at 2,000 and 20,000 over its cost at 500;
#   - 4,000 URLs added one by one, beside 1,000 (cost per URL, ratio);
#   - 1.5 million addresses in the leads list, beside 150,000: resident bytes
#     per address and the longest stall, for the list alone, the list with
#     its lookup, and the whole adder with the dictionary;
#   - one 1.5 MB address added and drawn, beside a row as wide as the list
#     and a 20-character one ("list": the list alone, "adder": the window's
#     adder, which also decodes and hashes the text).
# The contacts are written to a folder under /dev/shm when there is one, so
# the shared disk's noise stays out of the export's ratio (both sides write
# there). Usage: tools/bench-lists.sh [build-dir] [runs]
# BENCH_LISTS_SKIP_BIG=1 leaves out the 20,000-lead export.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-3}"
bench="$build/tools/bench_lists"
[ -x "$bench" ] || cmake --build "$build" --target bench_lists >/dev/null
export QT_QPA_PLATFORM=offscreen
shm=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && shm=/dev/shm
work="$(mktemp -d "$shm/bench-lists.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# field NAME LINE: the number after NAME in a line of key value pairs.
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) { print $(i + 1); exit } }' <<<"$2"; }
# stats: min / median / max of the numbers on standard input.
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f / %.3f / %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", a / b }'; }
run() { VANTREL_BENCH_CONTACTS="$work/contacts" "$bench" "$@" 2>/dev/null; rm -rf "$work/contacts"; }

echo "== export (ms per contact; window / plain loop of the same saves)"
sizes="500 2000 20000"
[ "${BENCH_LISTS_SKIP_BIG:-0}" = 1 ] && sizes="500 2000"
declare -A perContact
for n in $sizes; do
    w=() p=() r=()
    for ((i = 0; i < runs; i++)); do
        line="$(run export "$n")"
        w+=("$(field window_ms_per_contact "$line")")
        p+=("$(field plain_ms_per_contact "$line")")
        r+=("$(ratio "${w[-1]}" "${p[-1]}")")
    done
    perContact[$n]="${w[*]}"
    echo "export $n: window $(printf '%s\n' "${w[@]}" | stats)  plain $(printf '%s\n' "${p[@]}" | stats)" \
        " ratio $(printf '%s\n' "${r[@]}" | stats)"
done
for n in $sizes; do
    [ "$n" = 500 ] && continue
    read -ra small <<<"${perContact[500]}"
    read -ra big <<<"${perContact[$n]}"
    r=()
    for ((i = 0; i < runs; i++)); do r+=("$(ratio "${big[i]}" "${small[i]}")"); done
    echo "export cost per contact, $n over 500: $(printf '%s\n' "${r[@]}" | stats)"
done

echo "== URL list (ms per URL added one by one; 4,000 over 1,000)"
t4=() t1=() r=() s=()
for ((i = 0; i < runs; i++)); do
    big="$(run urls 4000)"
    small="$(run urls 1000)"
    t4+=("$(field ms "$big")")
    t1+=("$(field ms "$small")")
    s+=("$(field longest_stall_ms "$big")")
    r+=("$(ratio "$(field ms_per_url "$big")" "$(field ms_per_url "$small")")")
done
echo "urls 4000: total ms $(printf '%s\n' "${t4[@]}" | stats)  longest stall ms $(printf '%s\n' "${s[@]}" | stats)"
echo "urls 1000: total ms $(printf '%s\n' "${t1[@]}" | stats)"
echo "urls cost per URL, 4000 over 1000: $(printf '%s\n' "${r[@]}" | stats)"

echo "== leads list (bytes per address, longest stall ms; 1,500,000 beside 150,000)"
for mode in rows indexed leads; do
    b=() st=() rb=() rt=()
    for ((i = 0; i < runs; i++)); do
        big="$(run "$mode" 1500000)"
        small="$(run "$mode" 150000)"
        b+=("$(field bytes_per_address "$big")")
        st+=("$(field longest_stall_ms "$big")")
        rb+=("$(ratio "$(field bytes_per_address "$big")" "$(field bytes_per_address "$small")")")
        rt+=("$(ratio "$(field us_per_address "$big")" "$(field us_per_address "$small")")")
    done
    echo "$mode 1.5M: bytes/address $(printf '%s\n' "${b[@]}" | stats)  longest stall ms" \
        "$(printf '%s\n' "${st[@]}" | stats)"
    echo "$mode 1.5M over 150k: bytes/address $(printf '%s\n' "${rb[@]}" | stats)  time/address" \
        "$(printf '%s\n' "${rt[@]}" | stats)"
done

echo "== one 1.5 MB address (ms to add and draw; over a row as wide as the list, over a 20-character one)"
for part in list adder; do
    l=() rw=() rs=()
    for ((i = 0; i < runs; i++)); do
        line="$(run longrow)"
        l+=("$(field ${part}_long_ms "$line")")
        rw+=("$(ratio "$(field ${part}_long_ms "$line")" "$(field ${part}_wide_ms "$line")")")
        rs+=("$(ratio "$(field ${part}_long_ms "$line")" "$(field ${part}_short_ms "$line")")")
    done
    echo "longrow $part: ms $(printf '%s\n' "${l[@]}" | stats)  over wide $(printf '%s\n' "${rw[@]}" | stats)" \
        " over short $(printf '%s\n' "${rs[@]}" | stats)"
done
