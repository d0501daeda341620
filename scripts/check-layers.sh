#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder above it:
#   runtime <- platform <- shell <- the subsystems (each other's core, never
#   another subsystem's window but the harvester window for the classes it
#   owns) <- harvester (the harvester window and its adapters) <- app (puts
#   the program together).
set -euo pipefail
cd "$(dirname "$0")/../src"
subsystems="search parsing crawl knowledgebase leadscan verifier export"
status=0

allowed() { # folder, included folder, included file name
    local from=$1 to=$2 file=$3
    case $from in
    runtime) [[ $to == runtime ]] ;;
    platform) [[ $to == runtime || $to == platform ]] ;;
    shell) [[ $to == runtime || $to == platform || $to == shell ]] ;;
    app) true ;;
    harvester) [[ $to != app ]] ;;
    *)
        [[ $to == runtime || $to == platform || $to == shell || $to == "$from" ]] && return 0
        # The harvester window's Parts span the search, the crawl and the
        # knowledge base: the classes it owns there may reach it.
        [[ $to == harvester && $file == frmMain.h && ($from == crawl || $from == knowledgebase || $from == search) ]] && return 0
        [[ " $subsystems " == *" $to "* && $file != frm* ]]
        ;;
    esac
}

for from in runtime platform shell harvester app $subsystems; do
    [ -d "$from" ] || continue
    while IFS=: read -r path line text; do
        inc=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$text")
        to=${inc%%/*}
        [[ $inc == */* ]] || continue
        if ! allowed "$from" "$to" "$(basename "$inc")"; then
            echo "src/$path:$line: $from/ may not include $inc"
            status=1
        fi
    done < <(grep -rn -E '^#include "[^"]+"' "$from" || true)
done
# Nothing but the program's entry point includes what puts it together.
while IFS=: read -r path line text; do
    [[ $path == app/* || $path == main.cpp ]] && continue
    echo "src/$path:$line: only main.cpp may include $text"
    status=1
done < <(grep -rn -E '^#include "app/' . | sed 's@^\./@@' || true)
[ $status -eq 0 ] && echo "layers: every include runs down the layers"
exit $status
