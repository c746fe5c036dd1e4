#!/usr/bin/env bash
# Installs the complete example of docs/setup-script.md as a new user would: the script and the
# answers are taken from the document itself, the disk is made with mkdisks, and tessaro installs
# it headless into a fresh machine. Then checks what the document says the install leaves.
#   check_example.sh BINDIR WORKDIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BINDIR WORKDIR" >&2; exit 2; }
bin=$(cd "$1" && pwd)
work=$2
doc=$(cd "$(dirname "$0")" && pwd)/setup-script.md
rm -rf "$work" && mkdir -p "$work" && cd "$work"

# The Nth ```ini block of the document (from 1).
block() {
    awk -v want="$1" '/^```ini$/ { n++; inside = (n == want); next } /^```$/ { inside = 0 }
                      inside { print }' "$doc"
}
block 1 > notiz.ini
block 2 > notiz-answers.ini
grep -q '^Zielverzeichnis=C:\\NOTIZ' notiz.ini || { echo "FAIL: no example script in $doc"; exit 1; }
grep -q '^\[Dialog TESSARO_ALT\]' notiz-answers.ini || { echo "FAIL: no example answers"; exit 1; }

mkdir -p notiz/BRIEFE
printf 'MZ the program\r\n' > notiz/NOTIZ.EXE
printf '[Notiz]\r\nFont=Courier\r\n' > notiz/NOTIZ.INI
printf 'Read me first.\r\n' > notiz/LIESMICH.TXT
printf 'Dear reader,\r\n' > notiz/BRIEFE/BRIEF1.TXT

# The commands of the document, run as written with the kit's programs on the PATH.
awk '/^Build the disk and install it/ { take = 1; next }
     take && /^    / { print substr($0, 5); next } take && NF { exit }' "$doc" > commands.sh
grep -q '^tessaro ' commands.sh || { echo "FAIL: no example commands in $doc"; exit 1; }
status=0
PATH="$bin:$PATH" bash -e commands.sh > commands.txt 2>&1 || status=$?
fail() { echo "FAIL: $*"; cat commands.txt run.jsonl; exit 1; }
[ "$status" -eq 0 ] || fail "the commands ended with $status"
grep -q 'Successfully installed !' run.jsonl || fail "no success message"
for f in NOTIZ/NOTIZ.EXE NOTIZ/LIESMICH.TXT NOTIZ/BRIEFE/BRIEF1.TXT WINDOWS/NOTIZ.INI; do
    [ -f "machine/c/$f" ] || fail "C:\\$f is missing"
done
[ ! -e machine/c/NOTIZ/NOTIZ.INI ] || fail "NOTIZ.INI went into the target, not the Windows folder"
[ ! -e machine/c/NOTIZ/INSTALL.INI ] || fail "INSTALL.INI was left in the target"
grep -q '^ntz=C:\\NOTIZ\\NOTIZ.EXE ^.NTZ' machine/c/WINDOWS/WIN.INI || fail "WIN.INI lacks ntz="
"$bin/grplist" --drive C=machine/c > groups.txt
grep -q 'Notiz' groups.txt && grep -q 'Read me' groups.txt || { cat groups.txt; fail "no group"; }
echo "the example of docs/setup-script.md installs"
