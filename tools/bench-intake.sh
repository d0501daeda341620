#!/usr/bin/env bash
# One page at the page cap, plain and as a gzip bomb cut at the cap, through
# the harvester window's page intake, with and without the knowledge base:
# the time per page and the longest event-loop stall, min/median/max over
# the runs. Each pass runs in a fresh program folder.
# Usage: tools/bench-intake.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-3}"
cmake --build "$build" --target bench_intake >/dev/null
export QT_QPA_PLATFORM=offscreen
for kb in "" kb; do
    home="$(mktemp -d)"
    VANTREL_HOME="$home" "$build/tools/bench_intake" both "$runs" $kb 2>/dev/null
    rm -rf "$home"
done
