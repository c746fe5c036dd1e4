#!/usr/bin/env bash
# PLOVER killed at each of its kill points while it adds its group to a machine whose Program
# Manager has a group already (PROGMAN.INI and ZUBEHOER.GRP): CASE "new" makes the group
# Werkzeuge, CASE "existing" adds the items to a Werkzeuge group that is there (with one item).
# After each kill every file that was there holds its old bytes or those of a whole run (a group
# file may also hold the group with some of the new items: each item is saved as it is added,
# the file replaced whole each time, so grplist must read it); a second
# run ends with status 0 and leaves the files of a whole run (no temporary, no second group file)
# with the group's items.
#   kill_plover.sh BINDIR CASE
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BINDIR new|existing" >&2; exit 2; }
bin=$(cd "$1" && pwd)
case=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/kill_loop.sh"

base=$(mktemp -d "${TMPDIR:-/tmp}/kill-plover-base.XXXXXX")
trap 'rm -rf "$base"' EXIT
script() {  # script NAME ITEMS... : a PLOVER.INI for the group NAME with the items FILE=TITLE
    local name=$1 files= titles= dirs= item
    shift
    for item in "$@"; do
        files+=${files:+,}${item%%=*} titles+=${titles:+,}${item#*=} dirs+=${dirs:+,}WORK
    done
    printf '[GroupLink]\r\nGruppenName=%s\r\nAnzahlGruppendateien=%d\r\nGruppenDateien=%s\r\n' \
        "$name" $# "$files"
    printf 'Namen=%s\r\nWorkingDir=%s\r\n' "$titles" "$dirs"
}
plover() { "$bin/plover" --drive "C=$1/c" --program 'C:\TOOLS\PLOVER.EXE' -- 'C:\APP'; }
mkdir -p "$base/before/c/WINDOWS" "$base/before/c/TOOLS"
script Zubehoer CLOCK.EXE=Uhr >"$base/before/c/TOOLS/PLOVER.INI"
plover "$base/before" >/dev/null || exit 1
if [ "$case" = existing ]; then
    script Werkzeuge EDIT.EXE=Editor >"$base/before/c/TOOLS/PLOVER.INI"
    plover "$base/before" >/dev/null || exit 1
fi
script Werkzeuge EDIT.EXE=Editor VIEW.EXE=Betrachter >"$base/before/c/TOOLS/PLOVER.INI"
cp -a "$base/before" "$base/whole"
plover "$base/whole" >/dev/null || exit 1
files() { (cd "$1/c" && find . -type f | sort); }
[ "$(files "$base/before")" != "$(files "$base/whole")" ] || [ "$case" = existing ] ||
    { echo "the whole run made no group file"; exit 1; }

kill_prepare() { cp -a "$base/before" "$1"; }
kill_run() { plover "$1"; }
kill_rerun() { plover "$1"; }
kill_check_old_or_new() {
    local path bad
    while read -r path; do
        bad=$(old_or_new "$1/c/$path" "$base/before/c/$path" "$base/whole/c/$path")
        [ -z "$bad" ] || [ "${path##*.}" != GRP ] || ! read_group "$1" "$path" || bad=
        printf '%s' "$bad"
    done < <(files "$base/before")
}
# read_group DIR PATH: true when the groups grplist reads from DIR include the file PATH.
read_group() {
    "$bin/grplist" --drive "C=$1/c" --json | python3 -c '
import json, sys
files = [g["file"] for g in json.load(sys.stdin)["groups"]]
sys.exit(0 if "C:" + sys.argv[1][1:].replace("/", "\\") in files else 1)
' "$2"
}
kill_check_done() {
    [ "$(files "$1")" = "$(files "$base/whole")" ] ||
        echo "files: $(diff <(files "$base/whole") <(files "$1") | grep '^[<>]' | tr '\n' ' ');"
    cmp -s "$1/c/WINDOWS/ZUBEHOER.GRP" "$base/before/c/WINDOWS/ZUBEHOER.GRP" ||
        echo "ZUBEHOER.GRP changed;"
    # The group's items: a second run adds them again, as the Program Manager does.
    "$bin/grplist" --drive "C=$1/c" --json | python3 -c '
import json, sys
groups = json.load(sys.stdin)["groups"]
names = [g["name"] for g in groups]
items = sorted(set(i["title"] for g in groups if g["name"] == "Werkzeuge" for i in g["items"]))
if names != ["Zubehoer", "Werkzeuge"] or items != ["Betrachter", "Editor"]:
    print("groups:", names, items, end=";")
' || echo "grplist failed;"
}

kill_loop "plover-$case"
