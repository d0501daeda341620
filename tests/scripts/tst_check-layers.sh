#!/usr/bin/env bash
# The layer check on a copy of src/: it passes as the tree stands, and fails,
# naming the line, on each include added below against the layers.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
check=$root/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh() {
    rm -rf "$work/src"
    cp -r "$root/src" "$work/src"
}

fresh
if ! out=$("$check" "$work/src" 2>&1); then
    echo "FAIL: the tree as it stands: $out"
    exit 1
fi

# The lines added ("file: line", several joined by " ; ") | what the report
# must say.
cases=(
    'parsing/clsExtractor.cpp: #include "crawl/CrawlRun.h"|src/parsing/clsExtractor.cpp:'
    'crawl/RunControl.cpp: #include "harvester/frmMain.h"|crawl/ may not include harvester/frmMain.h'
    'knowledgebase/KBWriter.cpp: #include "harvester/HarvesterKBSource.h"|knowledgebase/ may not include harvester/'
    'shell/frmViewer.cpp: #include "knowledgebase/KBBrowser.h"|shell/ may not include knowledgebase/KBBrowser.h'
    'platform/Hauler.cpp: #include "shell/Forms.h"|platform/ may not include shell/Forms.h'
    'verifier/modDNS.cpp: #include "leadscan/DirScanner.h"|verifier/ may not include leadscan/DirScanner.h'
    'search/SearchCatalogue.cpp: #include "leadscan/frmExtractor.h"|a window of another subsystem'
    'harvester/frmMain.cpp: #include "app/ProgramWiring.h"|harvester/ may not include app/ProgramWiring.h'
    'parsing/LinkRules.h: #include "../crawl/CrawlRun.h"|parsing/ may not include crawl/CrawlRun.h'
    'parsing/LinkRules.h: #include <crawl/CrawlRun.h>|parsing/ may not include crawl/CrawlRun.h'
    'extra.cpp: #include "runtime/AnsiText.h"|src/extra.cpp is in no layer'
    'shell/XlsWorkbook.cpp: #include "xlsreader/main.cpp"|shell/ may not include xlsreader/main.cpp'
    'knowledgebase/KBFolder.h: #include "search/SearchCatalogue.h"|knowledgebase/ includes search/'
    'leadscan/LeadScan.h: #include "search/SearchDefinition.h" ; search/SearchDefinition.h: #include "crawl/CrawlWindow.h" ; crawl/CrawlRun.h: #include "leadscan/LeadScan.h"|crawl/ includes leadscan/'
)
for entry in "${cases[@]}"; do
    additions=${entry%%|*}
    expected=${entry#*|}
    fresh
    while read -r -d ';' addition; do
        addition=${addition# }
        echo "${addition#*: }" >>"$work/src/${addition%%: *}"
    done <<<"$additions;"
    if out=$("$check" "$work/src" 2>&1); then
        echo "FAIL: $additions passed the check"
        failures=$((failures + 1))
    elif [[ $out != *"$expected"* ]]; then
        echo "FAIL: $additions: the report lacks \"$expected\": $out"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] && echo "check-layers: every bad include was caught"
exit $((failures > 0))
