#!/usr/bin/env bash
# The main job: builds the kit, makes the sample disk set of samples/ with mkdisks (three 360K
# disks: plain files, a whole-archive volume and an archive cut into a chain of volumes over all
# three disks), installs it headless into a fresh machine with a transcript and snapshots, and
# shows what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
bin=$PWD/build/release/bin
work=$PWD/build/demo
rm -rf "$work" && mkdir -p "$work"

echo "== The sample disk set: mkdisks samples/product samples/INSTALL.INI (360K disks)"
bash scripts/make-sample-disks.sh "$bin" "$work/machine" | sed 's/^/  /'

echo "== Installing headless (answers: samples/answers.ini)"
status=0
"$bin/tessaro" --machine "$work/machine" --ui headless --answers samples/answers.ini \
    --transcript "$work/transcript.jsonl" --snapshots "$work/snapshots" || status=$?

echo "== What the installer showed and how it was answered"
python3 - "$work/transcript.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    kind = e.get("event")
    if kind == "dialog":
        print(f"  dialog  {e.get('template')}: \"{e.get('caption', '')}\"")
    elif kind == "message":
        text = e.get("text", "").replace("\n", " / ")
        print(f"  box     \"{text}\" [{e.get('buttons')}]")
    elif kind == "press":
        what = e.get("control", e.get("button", e.get("key")))
        print(f"    -> pressed {what} ({e.get('template', e.get('caption', ''))})")
    elif kind == "menu":
        print(f"    -> chose menu command {e.get('command')}")
    elif kind == "print":
        print(f"  print   \"{e.get('title')}\": {e.get('pages')} page(s) -> {e.get('file')}")
    elif kind == "winexec":
        print(f"  start   {e.get('command')} ({e.get('started')})")
    elif kind == "help":
        print(f"  help    {e.get('file')} {e.get('command')}")
    elif kind == "note":
        print(f"  note    {e.get('from')}: {e.get('text')}")
    elif kind == "insert":
        print(f"    -> disk {e.get('disk')} put into the drive")
    elif kind in ("error", "exit"):
        print(f"  {kind}  {e.get('message', e.get('code'))}")
PY

echo "== The installed tree (C:\\BEISPIEL, the Windows folder, the changed files and their backups)"
(cd "$work/machine/drive_c" && find . -type f -printf '  %-28P %8s bytes\n' | sort)
echo "== C:\\AUTOEXEC.BAT after the reviewed change (the old one is C:\\AUTOEXEC.PAG)"
iconv -f CP850 -t UTF-8 "$work/machine/drive_c/AUTOEXEC.BAT" | sed 's/\r$//; s/^/  /'
echo
echo "== Printed: $(cd "$work/machine/printed" && ls | tr '\n' ' ')(in $work/machine/printed)"
echo "== The Program Manager groups on the machine (grplist)"
"$bin/grplist" --machine "$work/machine" | sed 's/^/  /' || true
echo "== Exit status $status (0 installed)"
echo "The pictures of every window are in $work/snapshots"
exit "$status"
