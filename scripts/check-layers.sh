#!/usr/bin/env bash
# Fails when an include of src/ runs against the layers, from the bottom up:
#
#   runtime <- platform <- shell
#     <- parsing, verifier, export            (each straight above shell)
#     <- search, crawl, knowledgebase, leadscan (above parsing)
#     <- harvester (the harvester window and its adapters)
#     <- app (puts the program together) <- main.cpp
#   xlsreader/ (the .xls helper program) stands beside main.cpp: nothing
#   includes it.
#
# A folder includes its own headers and those of any folder below it. Two
# subsystems on one level may include each other's core headers, never a
# window (frm*) of the other, and never round in a circle. Only app/ and
# main.cpp include the harvester; only main.cpp includes app/.
#
# Usage: check-layers.sh [SRC_DIR]   (default: the project's src/)
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

declare -A level=(
    [runtime]=0 [platform]=1 [shell]=2
    [parsing]=3 [verifier]=3 [export]=3
    [search]=4 [crawl]=4 [knowledgebase]=4 [leadscan]=4
    [harvester]=5 [app]=6 [xlsreader]=7
)
status=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

# Every quoted or angled include whose first path part names a folder of
# src/; a path with ".." is taken as it resolves from the including file.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
while IFS=: read -r path line text; do
    [[ $text =~ $pattern ]] || continue
    inc=${BASH_REMATCH[1]}
    if [[ $inc == *..* ]]; then
        inc=$(realpath -m --relative-to=. "$(dirname "$path")/$inc")
    fi
    [[ $inc == */* ]] || continue
    to=${inc%%/*}
    [[ -v level[$to] ]] || continue
    from=${path%%/*}
    [[ $from == "$to" ]] && continue
    where="src/$path:$line"
    if [[ $path == main.cpp ]]; then
        continue
    elif [[ ! -v level[$from] ]]; then
        echo "$where: src/$from is in no layer; it may not include $inc"
        status=1
    elif ((level[$to] > level[$from])); then
        echo "$where: $from/ may not include $inc ($to/ stands above it)"
        status=1
    elif ((level[$to] == level[$from])); then
        if [[ $(basename "$inc") == frm* ]]; then
            echo "$where: $from/ may not include $inc (a window of another subsystem)"
            status=1
        fi
        echo "$from $to $where" >>"$edges"
    fi
done < <(grep -rn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' --include='*.h' \
    --include='*.cpp' --include='*.hpp' --include='*.cc' . | sed 's@^\./@@' || true)

# A circle between subsystems of one level: tsort names the folders on it.
if [ -s "$edges" ]; then
    loop=$(cut -d' ' -f1,2 "$edges" | tsort 2>&1 >/dev/null | sed -n 's/^tsort: \([a-z]*\)$/\1/p' || true)
    if [ -n "$loop" ]; then
        echo "layers: the includes between $(echo $loop | sed 's/ / and /g') run round in a circle:"
        while read -r from to where; do
            grep -qxF "$from" <<<"$loop" && grep -qxF "$to" <<<"$loop" && echo "$where: $from/ includes $to/"
        done <"$edges"
        status=1
    fi
fi
[ $status -eq 0 ] && echo "layers: every include runs down the layers"
exit $status
