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
import collections, json, sys
# How each kind of event is shown; its fields fill the {names}.
shown = {
    "dialog": '  dialog  {template}: "{caption}"',
    "message": '  box     "{text}" [{buttons}]',
    "press": "    -> pressed {what} ({where})",
    "menu": "    -> chose menu command {command}",
    "insert": "    -> disk {disk} put into the drive",
    "print": '  print   "{title}": {pages} page(s) -> {file}',
    "winexec": "  start   {command} ({started})",
    "help": "  help    {file} {command}",
    "note": "  note    {from}: {text}",
    "error": "  error   {message}",
    "exit": "  exit    {code}",
}
for line in open(sys.argv[1], encoding="utf-8"):
    e = collections.defaultdict(str, json.loads(line))
    e["text"] = e["text"].replace("\n", " / ")
    e["what"] = e.get("control", e.get("button", e.get("key")))
    e["where"] = e.get("template", e.get("caption", ""))
    if e["event"] in shown:
        print(shown[e["event"]].format_map(e))
    # What the dialog's controls show: texts, and the items of lists.
    # A long list (the viewer's lines) shows its first items and how many follow.
    for c in e.get("controls", []):
        items = c.get("items", [])
        listed = " | ".join(items[:6]) + (f" | ... {len(items) - 6} more" if len(items) > 6 else "")
        text = c.get("text", "").replace("\r", "").replace("\n", "\n" + " " * 19)
        print(f'            {c["id"]:>5}  {text}{"  [" + listed + "]" if items else ""}')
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
