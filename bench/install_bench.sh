#!/usr/bin/env bash
# Benchmark of a headless install: tessaro installs a 3-disk set of about 20 MB (plain files, a
# whole-archive volume, an archive split over disks 2 and 3) against the same work done by
# bsdtar (extracting both archives) plus cp (the plain files), side by side in alternating rounds.
# Reports the median wall time, CPU time and peak memory (maximum resident set) of each, and the
# installer's peak memory when it only starts and is cancelled, for comparison.
# Targets: tessaro at most 1.0x the wall time of bsdtar + cp; its memory at start under 10 MB,
# and its peak memory at most 4 MB above that.
#
# Usage: bench/install_bench.sh [ROUNDS]   (default 5; work folder: build/install_bench)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
bash scripts/install-deps.sh jlha-utils libarchive-tools time python3

cmake --preset release >/dev/null
cmake --build --preset release --target tessaro volsplit -j 2 >/dev/null
bin=$PWD/build/release/bin

work=$PWD/build/install_bench
set_dir=$work/set
if [ ! -f "$set_dir/done" ]; then
    rm -rf "$work" && mkdir -p "$set_dir"/{plain,whole,split}
    # DOS names (8.3) for everything: plain binaries, text for the whole archive, binaries for
    # the split one, about 7 MB each.
    fill() {  # fill DIR PREFIX BYTES < list of files
        local dir=$1 prefix=$2 limit=$3 total=0 n=0 file
        while IFS= read -r file; do
            [ "$total" -ge "$limit" ] && break
            n=$((n + 1))
            cp "$file" "$dir/$(printf '%s%05d.DAT' "$prefix" "$n")"
            total=$((total + $(stat -c %s "$file")))
        done
    }
    fill "$set_dir/plain" P 7000000 < <(find /usr/bin -maxdepth 1 -type f -size -2M | LC_ALL=C sort)
    fill "$set_dir/whole" T 7000000 < <(find /usr/share/perl* /usr/lib/*/perl-base -type f \
        -name '*.p[ml]' 2>/dev/null | LC_ALL=C sort)
    fill "$set_dir/split" B 7000000 < <(find /usr/bin /usr/sbin /usr/lib/x86_64-linux-gnu \
        -maxdepth 1 -type f -size -2M 2>/dev/null | LC_ALL=C sort -r)
    (cd "$set_dir/whole" && jlha c1o5 ../WHOLE.LZH ./*.DAT >/dev/null)
    (cd "$set_dir/split" && jlha c1o5 ../SPLIT.LZH ./*.DAT >/dev/null)

    m=$work/machine
    mkdir -p "$m/disks/disk1/WHOLE" "$m/disks/disk2" "$m/disks/disk3" "$m/drive_c/WINDOWS/SYSTEM"
    cp "$set_dir"/plain/*.DAT "$m/disks/disk1/"
    "$bin/volsplit" "$set_dir/WHOLE.LZH" "$m/disks/disk1/WHOLE/WHOLE.LZH" >/dev/null
    half=$(( $(stat -c %s "$set_dir/SPLIT.LZH") / 2 + 1000 ))
    (cd "$m/disks/disk2" && "$bin/volsplit" "$set_dir/SPLIT.LZH" SPLIT.LZH "-v$half" >/dev/null)
    mv "$m/disks/disk2"/SPLIT.[0-9]* "$m/disks/disk3/"
    for n in 1 2 3; do : > "$m/disks/disk$n/diskno.$n"; done
    printf '[Allgemein]\r\nSetLanguage=DEU\r\nPlayWav=0\r\n[Installation]\r\nZielverzeichnis=C:\\BENCH\r\nAnzahlDisks=3\r\nAskForOverwrite=0\r\n[ArcDateien]\r\nAnzahlArchive=1\r\nArchivdateinamen=SPLIT.LZH\r\nPfadFuerArchive=SPLIT\r\n' \
        > "$m/disks/disk1/INSTALL.INI"
    printf '[Drives]\nC=drive_c\n[Floppy]\nDrive=A\nDisk1=disks/disk1\nDisk2=disks/disk2\nDisk3=disks/disk3\n' \
        > "$m/machine.ini"
    printf '[Dialog TESSARO]\nPress=1\n[Message Diskette]\nInsert=next\nPress=OK\n[Message Erfolgreich]\nPress=OK\n' \
        > "$work/answers.ini"
    printf '[Dialog TESSARO]\nPress=2\n' > "$work/cancel.ini"
    touch "$set_dir/done"
fi
m=$work/machine
echo "set: $(du -sb "$m/disks" | cut -f1) bytes on 3 disks" \
     "($(find "$set_dir/plain" -type f | wc -l) plain files, WHOLE.LZH $(stat -c %s "$set_dir/WHOLE.LZH")" \
     "bytes, SPLIT.LZH $(stat -c %s "$set_dir/SPLIT.LZH") bytes in $(find "$m/disks" -name 'SPLIT.*' | wc -l) pieces)"

# The installed tree must equal what bsdtar and cp give.
rm -rf "$m/drive_c/BENCH" "$work/ref"
"$bin/tessaro" --machine "$m" --answers "$work/answers.ini"
mkdir -p "$work/ref/WHOLE" "$work/ref/SPLIT"
cp "$set_dir"/plain/*.DAT "$work/ref/"
bsdtar -xf "$set_dir/WHOLE.LZH" -C "$work/ref/WHOLE"
bsdtar -xf "$set_dir/SPLIT.LZH" -C "$work/ref/SPLIT"
diff -r "$work/ref" "$m/drive_c/BENCH"
echo "check: the installed tree equals bsdtar's and cp's"

python3 - "$rounds" "$work" "$bin/tessaro" "$set_dir" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time
rounds, work, tessaro, setdir = int(sys.argv[1]), *sys.argv[2:]
machine = os.path.join(work, 'machine')
target = os.path.join(machine, 'drive_c', 'BENCH')
ref = os.path.join(work, 'ref')
ref_cmd = (f'mkdir -p {ref}/WHOLE {ref}/SPLIT && cp {setdir}/plain/*.DAT {ref}/ && '
           f'bsdtar -xf {setdir}/WHOLE.LZH -C {ref}/WHOLE && bsdtar -xf {setdir}/SPLIT.LZH -C {ref}/SPLIT')
commands = {
    'tessaro install': ([tessaro, '--machine', machine, '--answers', os.path.join(work, 'answers.ini')], target),
    'bsdtar + cp': (['sh', '-c', ref_cmd], ref),
    'tessaro start only': ([tessaro, '--machine', machine, '--answers', os.path.join(work, 'cancel.ini')], None),
}
wall = {n: [] for n in commands}; cpu = {n: [] for n in commands}; peak = {n: [] for n in commands}
stats = os.path.join(work, 'time.txt')
for _ in range(rounds):
    for name, (command, clean) in commands.items():
        if clean: shutil.rmtree(clean, ignore_errors=True)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(['/usr/bin/time', '-f', '%M', '-o', stats] + command,
                       stdout=subprocess.DEVNULL)
        wall[name].append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu[name].append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        peak[name].append(int(open(stats).read().split()[-1]))
print(f'{rounds} alternating rounds; medians:')
print(f'{"command":<20}{"wall (s)":>10}{"CPU (s)":>10}{"peak RSS (KiB)":>16}')
for n in commands:
    print(f'{n:<20}{statistics.median(wall[n]):>10.3f}{statistics.median(cpu[n]):>10.3f}{statistics.median(peak[n]):>16}')
rt = statistics.median(wall['tessaro install']) / statistics.median(wall['bsdtar + cp'])
rc = statistics.median(cpu['tessaro install']) / statistics.median(cpu['bsdtar + cp'])
start = statistics.median(peak['tessaro start only']) / 1024
dm = statistics.median(peak['tessaro install']) / 1024 - start
print(f'tessaro/(bsdtar + cp): wall {rt:.2f}x (target <= 1.00), CPU {rc:.2f}x; '
      f'memory at start {start:.1f} MB (target < 10), peak {dm:+.1f} MB over it (target <= 4)')
PY
