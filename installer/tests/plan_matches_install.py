#!/usr/bin/env python3
"""The plan of a disk set against what an install of the same set then writes.

    plan_matches_install.py BINDIR WORKDIR

For each case of the table the sample set of samples/ is built with mkdisks (as folders or as
FAT12 images), `tessaro --plan` and `tessaro --plan --json` are run with the case's answers (both
must leave the machine folder byte for byte as it was), then the set is installed with the same
answers and compared with the plan: every planned file and member is at its destination with its
size, nothing else was written in the target, the planned lines are the ones added to CONFIG.SYS,
AUTOEXEC.BAT and the INI files, and the group holds the planned items. Then the errors: a set
without its last disk and a disk without its setup script give a message and a non-zero status,
and write nothing either.
"""
import configparser
import hashlib
import json
import os
import shutil
import subprocess
import sys

BIN, WORK = sys.argv[1], sys.argv[2]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Rules an install needs after Ok (disk prompts, the review of the changes, the end); a plan
# shows none of these boxes, so the same file serves both.
AFTER_OK = """[Message Diskette]
Insert=next
Press=OK
[Message disk]
Insert=next
Press=OK
[Dialog ASKFORCHGINI]
Press=1
[Dialog MK_INICHG]
Press=1
[Message gesichert]
Press=OK
[Message Erfolgreich]
Press=OK
"""

CASES = [
    # (name, mkdisks media, answers for the main dialog and the options)
    ("defaults", "", "[Dialog TESSARO]\nPress=1\n"),
    ("images_without_data", "--images",
     "[Dialog TESSARO]\nSet105=C:\\PROG\\SAMPLE\nPress=104,1\n[Dialog INSTOPT]\nSet102=0\nPress=1\n"),
]

failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")
    print(f"FAIL {case}: {text}")


def snapshot(folder):
    """Every file below `folder` with the hash of its bytes."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return found


def host(machine, dos_path):
    """The host path of a DOS path on drive C (letter case as found on the host)."""
    assert dos_path[:3].upper() == "C:\\", dos_path
    here = os.path.join(machine, "drive_c")
    for part in [p for p in dos_path[3:].split("\\") if p]:
        names = {n.upper(): n for n in os.listdir(here)} if os.path.isdir(here) else {}
        here = os.path.join(here, names.get(part.upper(), part))
    return here


def tessaro(machine, answers, *options):
    return subprocess.run([os.path.join(BIN, "tessaro"), "--machine", machine, "--answers", answers,
                           *options], capture_output=True, text=True, timeout=300)


def make_set(case, media):
    machine = os.path.join(WORK, case, "machine")
    shutil.rmtree(os.path.join(WORK, case), ignore_errors=True)
    subprocess.run(["bash", os.path.join(SOURCE, "scripts/make-sample-disks.sh"), BIN, machine]
                   + ([media] if media else []), check=True, capture_output=True)
    return machine


def planned_outputs(plan):
    """DOS path (upper case) -> size of every file the plan leaves in place."""
    outputs = {}
    for disk in plan["disks"]:
        for f in disk["files"]:
            if f["kind"] == "copy" and not f["removedAtEnd"]:
                outputs[f["destination"].upper()] = f["size"]
            for m in f.get("members", []):
                outputs[m["path"].upper()] = m["size"]
    for join in plan["joins"]:
        for m in join["members"]:
            outputs[m["path"].upper()] = m["size"]
    return outputs


def check_case(case, media, main_answers):
    machine = make_set(case, media)
    answers = os.path.join(WORK, case, "answers.ini")
    with open(answers, "w") as f:
        f.write(main_answers + AFTER_OK)
    before = snapshot(machine)

    text = tessaro(machine, answers, "--plan")
    if text.returncode != 0:
        fail(case, f"--plan ended with {text.returncode}: {text.stderr}")
    as_json = tessaro(machine, answers, "--plan", "--json")
    if as_json.returncode != 0:
        fail(case, f"--plan --json ended with {as_json.returncode}: {as_json.stderr}")
    if snapshot(machine) != before:
        fail(case, "the plan changed the machine folder")
    plan = json.loads(as_json.stdout)
    if not plan["complete"] or plan["errors"]:
        fail(case, f"plan not complete: {plan['errors']}")
    outputs = planned_outputs(plan)
    if not outputs:
        fail(case, "the plan installs nothing")
    # The text says the same: each destination, each member and each change line appears.
    for path in outputs:
        if path not in text.stdout.upper():
            fail(case, f"text plan lacks {path}")
    for change in plan["changes"]["files"]:
        for line in change["lines"]:
            if "+ " + line not in text.stdout:
                fail(case, f"text plan lacks the line {line}")
    # Answers that leave the data option out plan none of its pieces.
    pieces = [f for d in plan["disks"] for f in d["files"] if f["kind"] == "piece"]
    if "Set102=0" in main_answers and (pieces or plan["joins"]):
        fail(case, "option 2 is off, yet its pieces are planned")
    if "Set102=0" not in main_answers and len(plan["joins"]) != 1:
        fail(case, f"one join expected: {plan['joins']}")

    status = subprocess.run([os.path.join(BIN, "tessaro"), "--machine", machine, "--answers",
                             answers, "--transcript", os.path.join(WORK, case, "t.jsonl")],
                            capture_output=True, text=True, timeout=300).returncode
    if status != 0:
        fail(case, f"the install ended with {status}")
        return
    after = snapshot(machine)

    # Every planned file is there with its size.
    for path, size in outputs.items():
        where = host(machine, path)
        if not os.path.isfile(where):
            fail(case, f"planned {path} was not written")
        elif os.path.getsize(where) != size:
            fail(case, f"{path}: {os.path.getsize(where)} bytes, planned {size}")
    # Nothing unplanned was written: in the target nothing else at all; elsewhere only the
    # changed configuration files, their backups and the Program Manager's files.
    target = host(machine, plan["target"])
    changed = {host(machine, c["path"]) for c in plan["changes"]["files"]}
    for rel in sorted(set(after) - set(before) | {r for r in after if before.get(r) != after[r]}):
        path = os.path.join(machine, rel)
        planned = {host(machine, p) for p in outputs}
        if path in planned or path in changed:
            continue
        stem = os.path.splitext(path)[0]
        if any(stem == os.path.splitext(c)[0] for c in changed) and path.upper().endswith(".PAG"):
            continue
        if path.upper().endswith((".GRP", "PROGMAN.INI")) and not path.startswith(target):
            continue
        fail(case, f"unplanned file written: {rel}")

    # The planned lines are those added to the files.
    for change in plan["changes"]["files"]:
        where = host(machine, change["path"])
        name = change["file"].upper()
        if name in ("CONFIG.SYS", "AUTOEXEC.BAT"):
            with open(os.path.join(SOURCE, "samples/machine", name), "rb") as f:
                old = f.read()
            with open(where, "rb") as f:
                new = f.read()
            added = new[len(old):].decode("cp850").split("\r\n")
            if not new.startswith(old) or added[1:] != change["lines"] or added[0] != "":
                fail(case, f"{name}: added {added}, planned {change['lines']}")
        else:
            ini = configparser.ConfigParser(interpolation=None, strict=False)
            ini.optionxform = str.upper
            with open(where, encoding="cp1252") as f:
                ini.read_string(f.read())
            for line in change["lines"]:
                section, key, value = line.split(",", 2)
                got = {s.upper(): ini[s] for s in ini.sections()}.get(section.upper(), {})
                if got.get(key.upper()) != value:
                    fail(case, f"{name}: [{section}] {key} is {got.get(key.upper())!r}, "
                               f"planned {value!r}")

    # The group holds the planned items.
    listed = json.loads(subprocess.run([os.path.join(BIN, "grplist"), "--machine", machine,
                                        "--json"], capture_output=True, text=True).stdout)
    groups = [g for g in listed["groups"] if g["name"] == plan["group"]["name"]]
    items = [(i["title"], i["command"], i["workingDirectory"]) for g in groups for i in g["items"]]
    wanted = [(i["title"], i["commandLine"], i["workingDirectory"])
              for i in plan["group"]["items"]]
    if items != wanted or not wanted:
        fail(case, f"group items {items}, planned {wanted}")


def check_error(case, break_set, message):
    machine = make_set(case, "")
    break_set(machine)
    answers = os.path.join(WORK, case, "answers.ini")
    with open(answers, "w") as f:
        f.write(CASES[0][2] + AFTER_OK)
    before = snapshot(machine)
    for options in (["--plan"], ["--plan", "--json"]):
        run = tessaro(machine, answers, *options)
        if run.returncode == 0:
            fail(case, f"{options} ended with 0")
        if message not in run.stderr:
            fail(case, f"{options}: no message {message!r} on standard error: {run.stderr!r}")
    if snapshot(machine) != before:
        fail(case, "the plan changed the machine folder")


def drop_last_disk(machine):
    ini = os.path.join(machine, "machine.ini")
    with open(ini) as f:
        lines = [l for l in f if not l.startswith("Disk3=")]
    with open(ini, "w") as f:
        f.writelines(lines)


def drop_script(machine):
    os.remove(os.path.join(machine, "disks", "DISK1", "INSTALL.INI"))


for case in CASES:
    check_case(*case)
check_error("missing_disk", drop_last_disk, "disk 3 is missing")
check_error("missing_script", drop_script, "install.ini")

if failures:
    sys.exit(1)
print("plan equals install")
