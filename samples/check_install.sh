#!/usr/bin/env bash
# Installs the sample disk set headless and checks the result:
#   check_install.sh BINDIR WORKDIR [--images] [--accept-defaults]
# The set is built by mkdisks (scripts/make-sample-disks.sh): three 360K disks as folders, or with
# --images as FAT12 floppy images that mtools lists and the machine's floppy drive reads. The run
# is answered from samples/answers.ini with --quiet (nothing may be printed on standard output),
# or with --accept-defaults alone, whose progress (each disk, each file, the summary) is checked.
# The exit status must be 0; the installed tree must equal the product folder (the plain files,
# the members of both archives, BEISPIEL.INI in the Windows directory) byte for byte, with no
# volume, TEMP.INS or joined archive left over.
set -euo pipefail
usage() { echo "usage: $0 BINDIR WORKDIR [--images] [--accept-defaults]" >&2; exit 2; }
[ $# -ge 2 ] || usage
bin=$1 work=$2 media= unattended=
shift 2
for option; do
    case $option in
        --images) media=--images ;;
        --accept-defaults) unattended=yes ;;
        *) usage ;;
    esac
done
samples=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
report=$work/mkdisks-report.txt
bash "$samples/../scripts/make-sample-disks.sh" "$bin" "$work/machine" $media > "$report"
disks=$work/machine/disks
if [ "$media" = --images ]; then
    for n in 1 2 3; do
        mdir -i "$disks/DISK$n.IMG" -b :: | grep -qx "::/DISKNO.$n" ||
            { echo "mdir does not list DISKNO.$n on DISK$n.IMG"; exit 1; }
    done
    grep -q '^Disk3=disks/DISK3.IMG$' "$work/machine/machine.ini" ||
        { echo "machine.ini does not name the images"; exit 1; }
fi
# The data archive must really be cut into a chain of volumes over the disks.
grep -Eq '^ +DATEN\\DATEN\.1 +[0-9]+ +archive DATEN\.LZH, volume 3 of' "$report" ||
    { echo "DATEN.LZH is not a chain over the disks:"; cat "$report"; exit 1; }
status=0
if [ -n "$unattended" ]; then
    "$bin/tessaro" --machine "$work/machine" --accept-defaults \
        --transcript "$work/transcript.jsonl" > "$work/progress.txt" || status=$?
else
    "$bin/tessaro" --machine "$work/machine" --ui headless --answers "$samples/answers.ini" \
        --quiet --transcript "$work/transcript.jsonl" > "$work/progress.txt" || status=$?
fi
[ "$status" -eq 0 ] || { echo "tessaro ended with $status"; cat "$work/transcript.jsonl"; exit 1; }
if [ -n "$unattended" ]; then
    # Each disk as it goes in, a line for each file, and the summary with the status's meaning.
    for n in 1 2 3; do
        grep -qx "A: disk $n of 3" "$work/progress.txt" ||
            { echo "progress does not show disk $n:"; cat "$work/progress.txt"; exit 1; }
    done
    files=$(grep -Ec '^C:.*  [0-9]+ bytes$' "$work/progress.txt")
    grep -qx 'C:\\BEISPIEL\\DATEN\\MESSUNG3.DAT  655360 bytes' "$work/progress.txt" &&
        grep -Eqx "$files files, [0-9]+ bytes, [0-9.]+ s; exit status 0: installed" \
            "$work/progress.txt" ||
        { echo "progress lacks a file or the summary:"; cat "$work/progress.txt"; exit 1; }
    [ "$(grep -c '"event":"insert"' "$work/transcript.jsonl")" -eq 2 ] ||
        { echo "not two disks put in:"; cat "$work/transcript.jsonl"; exit 1; }
else
    [ ! -s "$work/progress.txt" ] || { echo "--quiet printed:"; cat "$work/progress.txt"; exit 1; }
fi

c=$work/machine/drive_c
expected=$(cd "$samples/product" && {
    printf 'BEISPIEL/%s\n' BEISPIEL.EXE BEISPIEL.DLL LIESMICH.TXT HANDBUCH.TXT
    find hilfe daten -type f | sed 's|^hilfe/|BEISPIEL/HILFE/|; s|^daten/|BEISPIEL/DATEN/|'
    echo WINDOWS/BEISPIEL.INI
} | sort)
# The machine's own WIN.INI and its backup (checked with the configuration files below) and the
# Program Manager's files (the group file and PROGMAN.INI, checked through grplist) are not part
# of the product.
actual=$(cd "$c" && find BEISPIEL WINDOWS -type f ! -iname '*.GRP' ! -iname PROGMAN.INI \
    ! -path WINDOWS/WIN.INI ! -path WINDOWS/WIN.PAG | sort)
if [ "$expected" != "$actual" ]; then
    echo "installed tree differs:"; diff <(echo "$expected") <(echo "$actual") || true; exit 1
fi
fail=0
while read -r path; do
    case $path in
        BEISPIEL/HILFE/*) src=$samples/product/hilfe/${path#BEISPIEL/HILFE/} ;;
        BEISPIEL/DATEN/*) src=$samples/product/daten/${path#BEISPIEL/DATEN/} ;;
        WINDOWS/*) src=$samples/product/${path#WINDOWS/} ;;
        *) src=$samples/product/${path#BEISPIEL/} ;;
    esac
    cmp -s "$src" "$c/$path" || { echo "content differs: $path"; fail=1; }
done <<< "$actual"
[ "$fail" -eq 0 ] || exit 1
groups=$("$bin/grplist" --machine "$work/machine" --json)
python3 - "$groups" <<'PY' || { echo "group not as the script asks: $groups"; exit 1; }
import json, sys
groups = json.loads(sys.argv[1])["groups"]
assert [g["name"] for g in groups] == ["Beispiel"], groups
items = [(i["title"], i["command"], i["workingDirectory"]) for i in groups[0]["items"]]
assert items == [("Beispiel 1.0", "C:\\BEISPIEL\\BEISPIEL.EXE", "C:\\BEISPIEL"),
                 ("Lies mich", "C:\\BEISPIEL\\LIESMICH.TXT", "C:\\BEISPIEL")], items
PY

# The configuration changes of [IniChange], reviewed and accepted: each DOS file with its lines
# added at the end, WIN.INI with its new key, and every old version kept as *.PAG.
m=$samples/machine
expect_bytes() {  # expect_bytes FILE OLD-FILE ADDED-BYTES: FILE must be OLD-FILE + ADDED-BYTES
    cmp -s "$1" <(cat "$2"; printf '%s' "$3") ||
        { echo "$1 is not as expected:"; od -c "$1" | tail -5; exit 1; }
}
expect_bytes "$c/CONFIG.SYS" "$m/CONFIG.SYS" $'\r\nFILES=40'
expect_bytes "$c/AUTOEXEC.BAT" "$m/AUTOEXEC.BAT" \
    $'\r\nSET BEISPIEL=C:\\BEISPIEL\r\nPATH %PATH%;C:\\BEISPIEL'
expect_bytes "$c/WINDOWS/WIN.INI" "$m/WIN.INI" \
    $'\r\n[Extensions]\r\nbsp=C:\\BEISPIEL\\BEISPIEL.EXE ^.BSP\r\n'
cmp "$m/CONFIG.SYS" "$c/CONFIG.PAG" && cmp "$m/AUTOEXEC.BAT" "$c/AUTOEXEC.PAG" &&
    cmp "$m/WIN.INI" "$c/WINDOWS/WIN.PAG" || { echo "a backup differs from the old file"; exit 1; }

if [ -n "$unattended" ]; then
    echo "sample set installed with --accept-defaults alone: $(echo "$actual" | wc -l) files;" \
         "CONFIG.SYS, AUTOEXEC.BAT and WIN.INI changed"
    exit 0
fi
# The manual printed from the print menu: one PDF job of three A4 pages (162 lines at 64 a
# page; the last is numbered 160).
pdf=$work/machine/printed/JOB0001.PDF
[ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = 3 ] || { echo "$pdf: not 3 pages"; exit 1; }
pdftotext -layout "$pdf" - | grep -q '^ *160  ' || { echo "$pdf: the last line is missing"; exit 1; }
grep -q '"event":"print".*"pages":3' "$work/transcript.jsonl" ||
    { echo "the print job is not in the transcript"; exit 1; }
grep -q '"event":"dialog","template":"FILEVIEW"' "$work/transcript.jsonl" ||
    { echo "the viewer was not shown"; exit 1; }
echo "sample set installed: $(echo "$actual" | wc -l) files as they went in;" \
     "CONFIG.SYS, AUTOEXEC.BAT and WIN.INI changed; the manual printed on 3 pages"
