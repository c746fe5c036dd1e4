#!/usr/bin/env bash
# Builds the sample disk set of samples/ into a fresh machine folder:
#   make-sample-disks.sh BINDIR MACHINEDIR
# BINDIR holds volsplit. MACHINEDIR gets disks/disk1..3 (with their markers diskno.N), drive_c
# with the Windows folders, and machine.ini. The archives are the checked-in samples/archives
# (see samples/README.md); VOLSPLIT wraps HILFE.LZH whole and cuts DATEN.LZH into 8 KB volumes,
# the first two on disk 2, the rest on disk 3.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BINDIR MACHINEDIR" >&2; exit 2; }
bin=$(cd "$1" && pwd)
out=$2
samples=$(cd "$(dirname "$0")/../samples" && pwd)
rm -rf "$out"
mkdir -p "$out/disks/disk1/HILFE" "$out/disks/disk2" "$out/disks/disk3" \
         "$out/drive_c/WINDOWS/SYSTEM" "$out/work"
out=$(cd "$out" && pwd)
d1=$out/disks/disk1 d2=$out/disks/disk2 d3=$out/disks/disk3

cp "$samples"/product/{BEISPIEL.EXE,BEISPIEL.DLL,BEISPIEL.INI,LIESMICH.TXT,HANDBUCH.TXT} "$d1/"
"$bin/volsplit" "$samples/archives/HILFE.LZH" "$d1/HILFE/HILFE.LZH" >/dev/null
(cd "$out/work" && "$bin/volsplit" "$samples/archives/DATEN.LZH" DATEN.LZH -v8192 >/dev/null)
mv "$out/work/DATEN.LZH" "$out/work/DATEN.0" "$d2/"
mv "$out/work"/DATEN.* "$d3/"
rmdir "$out/work"
for n in 1 2 3; do : > "$out/disks/disk$n/diskno.$n"; done

# Installgroesse: every byte the run reads from the disks (the script itself included).
# The script's own length depends on the number written into it: settle it in a few rounds.
cp "$samples/INSTALL.INI" "$d1/INSTALL.INI"
for _ in 1 2 3; do
    size=$(find "$out/disks" -type f ! -name 'diskno.*' -printf '%s\n' | awk '{s += $1} END {print s}')
    sed "s/^Installgroesse=.*\r\$/Installgroesse=$size\r/" "$samples/INSTALL.INI" > "$d1/INSTALL.INI"
done

cat > "$out/machine.ini" <<INI
[Drives]
C=drive_c

[Floppy]
Drive=A
Disk1=disks/disk1
Disk2=disks/disk2
Disk3=disks/disk3

[Windows]
Directory=C:\\WINDOWS
SystemDirectory=C:\\WINDOWS\\SYSTEM
INI
