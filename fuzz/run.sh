#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, sanitizers) and fuzzes the LHA reader for a bounded
# time, seeded with the archive test fixtures. Usage: fuzz/run.sh [SECONDS] (default 600).
# Findings (crash-*, timeout-*, oom-*) land in build/fuzz/findings; the corpus grows in
# build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target lzh_reader_fuzz -j 2
corpus=build/fuzz/corpus
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
cp -n common/lha/tests/fixtures/*.lzh "$corpus"/ 2>/dev/null || true
status=0
build/fuzz/bin/lzh_reader_fuzz "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 || status=$?
if [ "$status" -ne 0 ] || ls "$findings"/* >/dev/null 2>&1; then
    echo "fuzz: findings in $findings" >&2
    exit 1
fi
echo "fuzz: no crash, hang or sanitizer report in ${seconds}s"
