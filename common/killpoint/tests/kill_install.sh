#!/usr/bin/env bash
# The sample disk set installed headless onto a machine that holds an older copy of some of its
# files (a plain copy, a member of a whole archive, a member of the archive cut over all disks,
# the file for the Windows folder), a file of the user's in the target, and CONFIG.SYS,
# AUTOEXEC.BAT and WIN.INI that the setup script extends. The installer is killed at each of its
# kill points in turn: every file that was there before must hold its old or its new bytes, and
# a second run must end with status 0 and leave exactly the product (and nothing left over).
#   kill_install.sh BINDIR [FIRST STEP]   (the points FIRST, FIRST + STEP, ...; all by default)
set -uo pipefail
[ $# -eq 1 ] || [ $# -eq 3 ] || { echo "usage: $0 BINDIR [FIRST STEP]" >&2; exit 2; }
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
samples=$(cd "$here/../../../samples" && pwd)
product=$samples/product
old=$samples/machine
source "$here/kill_loop.sh"

base=$(mktemp -d "${TMPDIR:-/tmp}/kill-install-base.XXXXXX")
trap 'rm -rf "$base"' EXIT
bash "$samples/../scripts/make-sample-disks.sh" "$bin" "$base/machine" >/dev/null || exit 1
c=$base/machine/drive_c
mkdir -p "$c/BEISPIEL/HILFE" "$c/BEISPIEL/DATEN"
printf 'BEISPIEL 0.9\r\n' >"$c/BEISPIEL/BEISPIEL.EXE"
printf 'Hilfe 0.9\r\n' >"$c/BEISPIEL/HILFE/HILFE.TXT"
head -c 70000 /dev/zero | tr '\0' 'M' >"$c/BEISPIEL/DATEN/MESSUNG3.DAT"
printf '[Beispiel]\r\nVersion=0.9\r\n' >"$c/WINDOWS/BEISPIEL.INI"
printf 'meine Notizen\r\n' >"$c/BEISPIEL/NOTIZ.TXT"
cp -a "$c" "$base/before"
cat >"$base/answers.ini" <<'INI'
[Dialog TESSARO]
Press=1
[Message Diskette]
Insert=next
Press=OK
[Dialog OVDLG]
Press=106
[Dialog ASKFORCHGINI]
Press=1
[Dialog MK_INICHG]
Press=1
[Message gesichert]
Press=OK
[Message Erfolgreich]
Press=OK
INI
# The configuration files as the script changes them: once, or twice after a run that had
# changed them already (the lines are added at the end each time; the WIN.INI key is set).
config=$'\r\nFILES=40' autoexec=$'\r\nSET BEISPIEL=C:\\BEISPIEL\r\nPATH %PATH%;C:\\BEISPIEL'
{ cat "$old/CONFIG.SYS"; printf '%s' "$config"; } >"$base/CONFIG.1"
{ cat "$base/CONFIG.1"; printf '%s' "$config"; } >"$base/CONFIG.2"
{ cat "$old/AUTOEXEC.BAT"; printf '%s' "$autoexec"; } >"$base/AUTOEXEC.1"
{ cat "$base/AUTOEXEC.1"; printf '%s' "$autoexec"; } >"$base/AUTOEXEC.2"
{ cat "$old/WIN.INI"; printf '\r\n[Extensions]\r\nbsp=C:\\BEISPIEL\\BEISPIEL.EXE ^.BSP\r\n'; } \
    >"$base/WIN.1"
for f in CONFIG.SYS AUTOEXEC.BAT WINDOWS/WIN.INI; do
    cmp -s "$old/$(basename "$f")" "$c/$f" || { echo "the machine's $f is not the sample's"; exit 1; }
done

kill_prepare() { mkdir -p "$1" && cp -a "$base/machine" "$1/machine"; }
kill_run() {
    "$bin/tessaro" --machine "$1/machine" --ui headless --answers "$base/answers.ini"
}
kill_rerun() { kill_run "$@"; }

kill_check_old_or_new() {
    local c=$1/machine/drive_c b=$base/before
    old_or_new "$c/BEISPIEL/BEISPIEL.EXE" "$b/BEISPIEL/BEISPIEL.EXE" "$product/BEISPIEL.EXE"
    old_or_new "$c/BEISPIEL/HILFE/HILFE.TXT" "$b/BEISPIEL/HILFE/HILFE.TXT" "$product/hilfe/HILFE.TXT"
    old_or_new "$c/BEISPIEL/DATEN/MESSUNG3.DAT" "$b/BEISPIEL/DATEN/MESSUNG3.DAT" \
        "$product/daten/MESSUNG3.DAT"
    old_or_new "$c/WINDOWS/BEISPIEL.INI" "$b/WINDOWS/BEISPIEL.INI" "$product/BEISPIEL.INI"
    old_or_new "$c/BEISPIEL/NOTIZ.TXT" "$b/BEISPIEL/NOTIZ.TXT"
    old_or_new "$c/CONFIG.SYS" "$b/CONFIG.SYS" "$base/CONFIG.1"
    old_or_new "$c/AUTOEXEC.BAT" "$b/AUTOEXEC.BAT" "$base/AUTOEXEC.1"
    old_or_new "$c/WINDOWS/WIN.INI" "$b/WINDOWS/WIN.INI" "$base/WIN.1"
}

kill_check_done() {
    local c=$1/machine/drive_c path src expected actual
    expected=$(cd "$product" && {
        printf 'BEISPIEL/%s\n' BEISPIEL.EXE BEISPIEL.DLL LIESMICH.TXT HANDBUCH.TXT NOTIZ.TXT
        find hilfe daten -type f | sed 's|^hilfe/|BEISPIEL/HILFE/|; s|^daten/|BEISPIEL/DATEN/|'
        printf '%s\n' WINDOWS/BEISPIEL.INI WINDOWS/WIN.INI WINDOWS/WIN.PAG WINDOWS/PROGMAN.INI \
            WINDOWS/BEISPIEL.GRP CONFIG.SYS CONFIG.PAG AUTOEXEC.BAT AUTOEXEC.PAG
    } | sort)
    actual=$(cd "$c" && find . -type f | sed 's|^\./||' | sort)
    [ "$expected" = "$actual" ] ||
        echo "files: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ');"
    while read -r path; do
        case $path in
            BEISPIEL/HILFE/*) src=$product/hilfe/${path#BEISPIEL/HILFE/} ;;
            BEISPIEL/DATEN/*) src=$product/daten/${path#BEISPIEL/DATEN/} ;;
            BEISPIEL/NOTIZ.TXT) src=$base/before/$path ;;
            WINDOWS/BEISPIEL.INI) src=$product/BEISPIEL.INI ;;
            BEISPIEL/*) src=$product/${path#BEISPIEL/} ;;
            *) continue ;;
        esac
        [ -e "$c/$path" ] && { cmp -s "$src" "$c/$path" || echo "$path differs;"; }
    done <<<"$expected"
    old_or_new "$c/CONFIG.SYS" "$base/CONFIG.1" "$base/CONFIG.2"
    old_or_new "$c/AUTOEXEC.BAT" "$base/AUTOEXEC.1" "$base/AUTOEXEC.2"
    cmp -s "$c/WINDOWS/WIN.INI" "$base/WIN.1" || echo "WIN.INI differs;"
    # The items of the group: a second run adds them again, as the Program Manager does.
    "$bin/grplist" --machine "$1/machine" --json | python3 -c '
import json, sys
groups = json.load(sys.stdin)["groups"]
items = [sorted(set((i["title"], i["command"]) for i in g["items"])) for g in groups]
want = [[("Beispiel 1.0", "C:\\BEISPIEL\\BEISPIEL.EXE"), ("Lies mich", "C:\\BEISPIEL\\LIESMICH.TXT")]]
if [g["name"] for g in groups] != ["Beispiel"] or items != want:
    print("groups:", [g["name"] for g in groups], items, end=";")
' || echo "grplist failed;"
}

kill_loop install "${2:-1}" "${3:-1}"
