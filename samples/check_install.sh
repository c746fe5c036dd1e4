#!/usr/bin/env bash
# Installs the sample disk set headless and checks the result:
#   check_install.sh BINDIR WORKDIR [--images]
# With --images each disk is written into a 1.44M floppy image (mtools) and the machine's floppy
# set names the images instead of the folders: the result must be the same.
# The exit status must be 0; the installed tree must equal the files that went into the set
# (the plain files, the members of both archives, BEISPIEL.INI in the Windows directory) with no
# piece, TEMP.INS or joined archive left over.
set -euo pipefail
[ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$3" = --images ]; } ||
    { echo "usage: $0 BINDIR WORKDIR [--images]" >&2; exit 2; }
bin=$1 work=$2 media=${3:-}
samples=$(cd "$(dirname "$0")" && pwd)
bash "$samples/../scripts/make-sample-disks.sh" "$bin" "$work/machine"
if [ "$media" = --images ]; then
    disks=$work/machine/disks
    for n in 1 2 3; do
        mformat -i "$disks/DISK$n.IMG" -C -f 1440 -v "BEISPIEL $n" ::
        mcopy -i "$disks/DISK$n.IMG" -s -Q "$disks/disk$n"/* ::
        rm -rf "${disks:?}/disk$n"
    done
    sed -i 's|^Disk\([0-9]\)=disks/disk[0-9]$|Disk\1=disks/DISK\1.IMG|' "$work/machine/machine.ini"
    grep -q '^Disk3=disks/DISK3.IMG$' "$work/machine/machine.ini" ||
        { echo "machine.ini does not name the images"; exit 1; }
fi
status=0
"$bin/tessaro" --machine "$work/machine" --ui headless --answers "$samples/answers.ini" \
    --transcript "$work/transcript.jsonl" || status=$?
[ "$status" -eq 0 ] || { echo "tessaro ended with $status"; cat "$work/transcript.jsonl"; exit 1; }

c=$work/machine/drive_c
expected=$(cd "$samples/product" && {
    printf 'BEISPIEL/%s\n' BEISPIEL.EXE BEISPIEL.DLL LIESMICH.TXT HANDBUCH.TXT
    find hilfe daten -type f | sed 's|^hilfe/|BEISPIEL/HILFE/|; s|^daten/|BEISPIEL/DATEN/|'
    echo WINDOWS/BEISPIEL.INI
} | sort)
# The Program Manager's own files (the group file and PROGMAN.INI) are checked through grplist below.
actual=$(cd "$c" && find BEISPIEL WINDOWS -type f ! -iname '*.GRP' ! -iname PROGMAN.INI | sort)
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
echo "sample set installed: $(echo "$actual" | wc -l) files as they went in"
