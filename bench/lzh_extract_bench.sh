#!/usr/bin/env bash
# Benchmark of `lzhtool x` against bsdtar (libarchive-tools) and lhasa's `lha x` on one archive.
#
# Builds a corpus of about 20 MB from files every Debian machine has (text: the common licences
# and the Perl modules of perl-base; binaries: programs from /usr/bin), packs it with an
# independent archiver (jlha-utils: -lh5-, level-1 headers), checks that all three extract the
# same files, then times them in alternating rounds and reports the median wall time, CPU time
# (user + system; steadier than wall time on a busy machine) and peak memory (maximum resident
# set), and lzhtool's ratios to bsdtar.
# Targets: lzhtool at most 0.7x bsdtar's wall time, peak memory no higher than bsdtar's.
#
# Usage: bench/lzh_extract_bench.sh [ROUNDS]   (default 11; work folder: build/lzh_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-11}
bash scripts/install-deps.sh jlha-utils lhasa libarchive-tools time python3

# Only the tool is needed; build it in the release preset's folder.
cmake --preset release >/dev/null
cmake --build --preset release --target lzhtool -j 2 >/dev/null
lzhtool=$PWD/build/release/bin/lzhtool
# Debian's `lha` may point at jlha; lhasa installs its own name too.
lhasa=$(command -v lhasa)

work=$PWD/build/lzh_bench
mkdir -p "$work"
archive=$work/corpus.lzh
if [ ! -f "$archive" ]; then
    rm -rf "$work/corpus"
    # shellcheck source=bench/corpus.sh
    source bench/corpus.sh
    build_corpus "$work/corpus"
    (cd "$work/corpus" && jlha c1o5 "$archive" text bin >/dev/null)
fi
echo "corpus: $(du -sb "$work/corpus" | cut -f1) bytes in $(find "$work/corpus" -type f | wc -l) files;" \
     "archive: $(stat -c %s "$archive") bytes"

# All three must give the same files.
for tool in lzhtool bsdtar lhasa; do rm -rf "$work/check_$tool"; mkdir -p "$work/check_$tool"; done
"$lzhtool" x "$archive" "$work/check_lzhtool" >/dev/null
bsdtar -xf "$archive" -C "$work/check_bsdtar"
(cd "$work/check_lhasa" && "$lhasa" xq "$archive" >/dev/null)
diff -r "$work/check_lzhtool" "$work/check_bsdtar"
diff -r "$work/check_lzhtool" "$work/check_lhasa"
diff -r "$work/check_lzhtool" "$work/corpus"
echo "check: lzhtool, bsdtar and lhasa extract identical files, equal to the corpus"
rm -rf "$work"/check_*

python3 - "$rounds" "$work" "$archive" "$lzhtool" "$lhasa" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time
rounds, work, archive, lzhtool, lhasa = int(sys.argv[1]), *sys.argv[2:]
out = os.path.join(work, 'out')
commands = {
    'lzhtool x': lambda: [lzhtool, 'x', archive, out],
    'bsdtar -xf': lambda: ['bsdtar', '-xf', archive, '-C', out],
    'lha x (lhasa)': lambda: [lhasa, 'xq', archive],
}
wall = {name: [] for name in commands}
cpu = {name: [] for name in commands}
peak = {name: [] for name in commands}
stats = os.path.join(work, 'time.txt')
for _ in range(rounds):
    for name, command in commands.items():  # alternating: one run of each per round
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', stats] + command(), cwd=out,
                       stdout=subprocess.DEVNULL, check=True)
        wall[name].append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[name].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        peak[name].append(int(open(stats).read().split()[-1]))
shutil.rmtree(out, ignore_errors=True)
print(f'{rounds} alternating rounds; medians:')
print(f'{"command":<16}{"wall (s)":>10}{"CPU (s)":>10}{"peak RSS (KiB)":>16}')
for name in commands:
    print(f'{name:<16}{statistics.median(wall[name]):>10.3f}{statistics.median(cpu[name]):>10.3f}'
          f'{statistics.median(peak[name]):>16}')
base = 'bsdtar -xf'
ratio_t = statistics.median(wall['lzhtool x']) / statistics.median(wall[base])
ratio_m = statistics.median(peak['lzhtool x']) / statistics.median(peak[base])
ratio_c = statistics.median(cpu['lzhtool x']) / statistics.median(cpu[base])
print(f'lzhtool/bsdtar: wall {ratio_t:.2f}x (target <= 0.70), CPU {ratio_c:.2f}x, '
      f'peak memory {ratio_m:.2f}x (target <= 1.00)')
PY
