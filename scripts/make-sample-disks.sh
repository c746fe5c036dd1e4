#!/usr/bin/env bash
# Builds the sample disk set of samples/ into a fresh machine folder:
#   make-sample-disks.sh BINDIR MACHINEDIR [--images]
# BINDIR holds mkdisks. MACHINEDIR gets disks/ (the 360K disks DISK1, DISK2, DISK3 as folders, or
# with --images as raw FAT12 images DISK1.IMG, ...), drive_c with the Windows folders, CONFIG.SYS
# and AUTOEXEC.BAT, and a machine.ini that puts the disks into floppy drive A. mkdisks packs
# product/hilfe and product/daten into HILFE.LZH and DATEN.LZH, cuts DATEN.LZH into a chain of
# volumes over the three disks, and fills in AnzahlDisks, Installgroesse and [ArcDateien]; its
# report of what went where is printed.
set -euo pipefail
usage() { echo "usage: $0 BINDIR MACHINEDIR [--images]" >&2; exit 2; }
[ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$3" = --images ]; } || usage
bin=$(cd "$1" && pwd)
out=$2 media=${3:-}
samples=$(cd "$(dirname "$0")/../samples" && pwd)
rm -rf "$out"
mkdir -p "$out/drive_c/WINDOWS/SYSTEM"
out=$(cd "$out" && pwd)

"$bin/mkdisks" --size 360K $media --pack hilfe=HILFE.LZH --pack daten=DATEN.LZH \
    "$samples/product" "$samples/INSTALL.INI" "$out/disks"

# The machine's own configuration files, which the setup script's [IniChange] extends.
cp "$samples/machine/CONFIG.SYS" "$samples/machine/AUTOEXEC.BAT" "$out/drive_c/"
cp "$samples/machine/WIN.INI" "$out/drive_c/WINDOWS/"

{
    printf '[Drives]\nC=drive_c\n\n[Floppy]\nDrive=A\n'
    n=0
    for disk in $(cd "$out/disks" && ls | sort -V); do
        n=$((n + 1))
        printf 'Disk%d=disks/%s\n' "$n" "$disk"
    done
    printf '\n[Windows]\nDirectory=C:\\WINDOWS\nSystemDirectory=C:\\WINDOWS\\SYSTEM\n'
} > "$out/machine.ini"
