#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for the given time.
#   tools/fuzz/run-fuzz.sh reply_walk|workbook SECONDS [JOBS]
# The corpus grows in build-fuzz/corpus/TARGET, seeded from
# tools/fuzz/corpus/TARGET; findings go to build-fuzz/findings/TARGET.
set -euo pipefail
target=${1:?target: reply_walk or workbook}
seconds=${2:?seconds}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz

"$root/scripts/install-deps.sh"
need=()
command -v clang++ >/dev/null || need+=(clang)
clang_version=$(clang++ --version 2>/dev/null | sed -nE 's/.*clang version ([0-9]+).*/\1/p' | head -1)
if [ -z "$clang_version" ] || ! ls /usr/lib/llvm-"$clang_version"/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  need+=("libclang-rt-${clang_version:-14}-dev")
fi
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j6 --target "fuzz_$target"

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
dict=()
[ -f "$root/tools/fuzz/$target.dict" ] && dict=(-dict="$root/tools/fuzz/$target.dict")
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
exec "$build/tools/fuzz_$target" "$corpus" "$root/tools/fuzz/corpus/$target" "${dict[@]}" \
  -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=200000 \
  -artifact_prefix="$findings/" -print_final_stats=1
