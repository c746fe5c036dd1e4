#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, sanitizers) and fuzzes one reader for a bounded
# time. Usage: fuzz/run.sh [SECONDS] [TARGET]   (default 600 seconds, lzh_reader_fuzz)
#   lzh_reader_fuzz  the LHA reader, seeded with the archive test fixtures
#   fat_image_fuzz   the FAT disk image reader, seeded with small images made by mtools
#   fat_walk_fuzz    a walk of an image by paths, as the installer walks a disk (same seeds):
#                    a directory reached twice or a listed name that is no DOS name is a finding
# Findings (crash-*, timeout-*, oom-*) land in build/fuzz/findings-TARGET; the corpus grows in
# build/fuzz/corpus-TARGET.
# The time-out is strict: an archive of at most 64 KB decodes in milliseconds, so a member that
# runs on for seconds (a damaged size decoded from zero bits) counts as a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
target=${2:-lzh_reader_fuzz}
bash scripts/install-deps.sh clang libclang-rt-14-dev mtools
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "$target" -j 2
corpus=build/fuzz/corpus-$target
findings=build/fuzz/findings-$target
mkdir -p "$corpus" "$findings"
max_len=65536
case "$target" in
    lzh_reader_fuzz)
        cp -n common/lha/tests/fixtures/*.lzh "$corpus"/ 2>/dev/null || true
        ;;
    fat_image_fuzz | fat_walk_fuzz)
        # A 160K disk (no BPB needed) with a directory, files and a label, and a 1.44M boot
        # sector with its FATs cut short, so that both ways of finding the layout are tried.
        max_len=200000
        seed=$(mktemp -d)
        printf 'hello' >"$seed/a.txt"
        head -c 3000 /dev/urandom >"$seed/b.bin"
        MTOOLS_SKIP_CHECK=1 mformat -i "$seed/s160.img" -C -t 40 -h 1 -s 8 -v SEED ::
        MTOOLS_SKIP_CHECK=1 mmd -i "$seed/s160.img" ::SUB
        MTOOLS_SKIP_CHECK=1 mcopy -i "$seed/s160.img" "$seed/a.txt" "$seed/b.bin" ::SUB
        MTOOLS_SKIP_CHECK=1 mcopy -i "$seed/s160.img" "$seed/a.txt" ::
        MTOOLS_SKIP_CHECK=1 mformat -i "$seed/s1440.img" -C -f 1440 ::
        MTOOLS_SKIP_CHECK=1 mcopy -i "$seed/s1440.img" "$seed/a.txt" ::
        # A tree of directories three levels deep, whose cluster numbers the fuzzer can point
        # at each other: cycles, shared directories and entries of one name.
        MTOOLS_SKIP_CHECK=1 mformat -i "$seed/tree.img" -C -f 360 ::
        for d in A B A/C A/D A/C/E; do MTOOLS_SKIP_CHECK=1 mmd -i "$seed/tree.img" "::$d"; done
        MTOOLS_SKIP_CHECK=1 mcopy -i "$seed/tree.img" "$seed/a.txt" ::A/C/E
        head -c 40000 "$seed/tree.img" >"$corpus/tree_cut.img"
        cp -n "$seed/s160.img" "$corpus"/ 2>/dev/null || true
        head -c 60000 "$seed/s1440.img" >"$corpus/s1440_cut.img"
        rm -rf "$seed"
        ;;
    *)
        echo "fuzz: unknown target $target" >&2
        exit 2
        ;;
esac
status=0
"build/fuzz/bin/$target" "$corpus" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
    -max_len="$max_len" -artifact_prefix="$findings/" -print_final_stats=1 || status=$?
if [ "$status" -ne 0 ] || ls "$findings"/* >/dev/null 2>&1; then
    echo "fuzz: findings in $findings" >&2
    exit 1
fi
echo "fuzz: no crash, hang or sanitizer report in ${seconds}s"
