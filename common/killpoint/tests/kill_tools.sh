#!/usr/bin/env bash
# A disk tool killed at each of its kill points in turn, with older outputs of the same names in
# its way: after each kill every file under an output's name holds its old bytes or those of a
# whole run (a part-written output only ever lies under a temporary dot name), and a second run
# ends with status 0 and leaves exactly what a whole run leaves (the temporaries are gone).
#   kill_tools.sh BINDIR volsplit|lzhtool|mkdisks
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BINDIR volsplit|lzhtool|mkdisks" >&2; exit 2; }
bin=$(cd "$1" && pwd)
tool=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/kill_loop.sh"

base=$(mktemp -d "${TMPDIR:-/tmp}/kill-$tool-base.XXXXXX")
trap 'rm -rf "$base"' EXIT
mkdir -p "$base/input/product/hilfe" "$base/before/out"
# Text that packs, and bytes that do not, so that the outputs take several writes.
seq 1 1500 | sed 's/^/Zeile /' >"$base/input/product/LIESMICH.TXT"
head -c 12000 /dev/urandom >"$base/input/product/PROGRAMM.EXE"
seq 1 800 >"$base/input/product/hilfe/HILFE.TXT"
printf '[Allgemein]\r\nFensterTitel=Test\r\n[Installation]\r\nZielverzeichnis=C:\\TEST\r\n' \
    >"$base/input/INSTALL.INI"
(cd "$base/input/product" && "$bin/lzhtool" a "$base/input/DATA.LZH" LIESMICH.TXT PROGRAMM.EXE \
    >/dev/null) || exit 1

case $tool in
    volsplit)
        # Older volumes of the same names: a first volume and two followers.
        printf 'alt' >"$base/before/out/DATA.LZH"
        printf 'alt 0' >"$base/before/out/DATA.0"
        printf 'alt 1' >"$base/before/out/DATA.1"
        run_tool() { (cd "$1/out" && "$bin/volsplit" "$base/input/DATA.LZH" DATA.LZH -v4096); }
        ;;
    lzhtool)
        printf 'altes Archiv' >"$base/before/out/NEU.LZH"
        run_tool() {
            (cd "$base/input/product" &&
                "$bin/lzhtool" a -f "$1/out/NEU.LZH" LIESMICH.TXT PROGRAMM.EXE hilfe)
        }
        ;;
    mkdisks)
        run_tool() {
            "$bin/mkdisks" --size 360K --pack hilfe=HILFE.LZH "$base/input/product" \
                "$base/input/INSTALL.INI" "$1/out/disks"
        }
        ;;
    *) echo "no such tool: $tool" >&2; exit 2 ;;
esac
cp -a "$base/before" "$base/whole"
run_tool "$base/whole" >/dev/null || { echo "the whole run of $tool failed"; exit 1; }

files() { (cd "$1" && find . -type f | sort); }
kill_prepare() { cp -a "$base/before" "$1"; }
kill_run() { run_tool "$1"; }
kill_rerun() { run_tool "$1"; }
kill_check_old_or_new() {
    local path
    while read -r path; do
        case $path in */.*) continue ;; esac  # in a temporary: never under an output's name
        old_or_new "$1/$path" "$base/before/$path" "$base/whole/$path"
    done < <(files "$1")
    while read -r path; do
        [ -e "$1/$path" ] || [ ! -e "$base/whole/$path" ] || echo "$path: gone;"
    done < <(files "$base/before")
}
kill_check_done() {
    local path
    [ "$(files "$1")" = "$(files "$base/whole")" ] ||
        echo "files: $(diff <(files "$base/whole") <(files "$1") | grep '^[<>]' | tr '\n' ' ');"
    while read -r path; do
        [ ! -e "$1/$path" ] || cmp -s "$1/$path" "$base/whole/$path" || echo "$path differs;"
    done < <(files "$base/whole")
}

kill_loop "$tool"
