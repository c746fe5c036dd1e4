#!/usr/bin/env bash
# Benchmark of `lzhtool a` (our -lh5- compressor) against jlha-utils' -lh5- level-1 archive of the
# same files and against `gzip -6` over a tar of them.
#
# The corpus is the one of bench/lzh_extract_bench.sh (about 20 MB: the common licences and Perl
# modules as text, programs from /usr/bin as binaries), plus the sample product. For each set
# the script packs the files with `lzhtool a` and with `jlha c1o5`, checks that lzhtool's archive
# extracts (with lhasa) to the same files, and reports the packed sizes; then it times
# `lzhtool a` and `tar -cf - | gzip -6` in alternating rounds: median wall time, CPU time
# (user + system) and peak memory (maximum resident set).
# Targets: lzhtool's archive no larger than jlha's; its time no longer than gzip -6's.
#
# Usage: bench/lzh_pack_bench.sh [ROUNDS]   (default 5; work folder: build/lzh_pack_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
bash scripts/install-deps.sh jlha-utils lhasa time python3

cmake --preset release >/dev/null
cmake --build --preset release --target lzhtool -j 2 >/dev/null
lzhtool=$PWD/build/release/bin/lzhtool
lhasa=$(command -v lhasa)

work=$PWD/build/lzh_pack_bench
corpus=$work/corpus
# shellcheck source=bench/corpus.sh
source bench/corpus.sh
[ -d "$corpus" ] || build_corpus "$corpus"

printf '%-8s %12s %12s %12s %8s\n' set files-bytes lzhtool jlha ratio
for set in text bin; do
    rm -f "$work/$set.ours.lzh" "$work/$set.jlha.lzh"
    (cd "$corpus" && "$lzhtool" a --long-names "$work/$set.ours.lzh" "$set" >/dev/null)
    (cd "$corpus" && jlha c1o5 "$work/$set.jlha.lzh" "$set" >/dev/null 2>&1)
    rm -rf "$work/check" && mkdir -p "$work/check"
    (cd "$work/check" && "$lhasa" xq "$work/$set.ours.lzh")
    diff -r "$work/check/$set" "$corpus/$set"
    ours=$(stat -c %s "$work/$set.ours.lzh")
    theirs=$(stat -c %s "$work/$set.jlha.lzh")
    printf '%-8s %12s %12s %12s %8s\n' "$set" "$(du -sb "$corpus/$set" | cut -f1)" "$ours" \
        "$theirs" "$(python3 -c "print(f'{$ours/$theirs:.4f}')")"
done
rm -rf "$work/check"
echo "check: lhasa extracts lzhtool's archives to the corpus, byte for byte"

python3 - "$rounds" "$work" "$corpus" "$lzhtool" <<'PY'
import os, resource, statistics, subprocess, sys, time
rounds, work, corpus, lzhtool = int(sys.argv[1]), *sys.argv[2:]
archive = os.path.join(work, 'timed.lzh')
commands = {
    'lzhtool a': ['sh', '-c', f'rm -f {archive} && {lzhtool} a --long-names {archive} text bin'],
    'tar | gzip -6': ['sh', '-c', f'tar -cf - text bin | gzip -6 > {work}/timed.tar.gz'],
}
wall = {name: [] for name in commands}
cpu = {name: [] for name in commands}
peak = {name: [] for name in commands}
stats = os.path.join(work, 'time.txt')
for _ in range(rounds):
    for name, command in commands.items():
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', stats] + command, cwd=corpus,
                       stdout=subprocess.DEVNULL, check=True)
        wall[name].append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[name].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        peak[name].append(int(open(stats).read().split()[-1]))
print(f'{rounds} alternating rounds over text and bin; medians:')
print(f'{"command":<16}{"wall (s)":>10}{"CPU (s)":>10}{"peak RSS (KiB)":>16}')
for name in commands:
    print(f'{name:<16}{statistics.median(wall[name]):>10.3f}{statistics.median(cpu[name]):>10.3f}'
          f'{statistics.median(peak[name]):>16}')
print(f'sizes: lzhtool {os.path.getsize(archive)} bytes, tar.gz '
      f'{os.path.getsize(os.path.join(work, "timed.tar.gz"))} bytes')
r = statistics.median(wall['lzhtool a']) / statistics.median(wall['tar | gzip -6'])
print(f'lzhtool/gzip -6: wall {r:.2f}x (target <= 1.00)')
PY
