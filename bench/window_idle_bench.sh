#!/usr/bin/env bash
# How much processor time an idle installer window takes: tessaro (release build) shows its main
# dialog in a window on a virtual X display (Xvfb) with the lamp timer running, nobody touches it,
# and the process's user + system time over the measured seconds is reported as a share of one
# core. It should stay under 1 %.
# Usage: bench/window_idle_bench.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}

bash scripts/install-deps.sh >/dev/null
bash scripts/build.sh release tessaro >/dev/null
tessaro=$PWD/build/release/bin/tessaro

work=$(mktemp -d)
xvfb=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/disk1" "$work/c/WINDOWS/SYSTEM"
printf '[Allgemein]\r\nFensterTitel=Idle Bench\r\n' >"$work/disk1/INSTALL.INI"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

"$tessaro" --disk "$work/disk1" --drive C="$work/c" >/dev/null 2>&1 &
program=$!
timeout 30 xdotool search --sync --name 'Idle Bench' >/dev/null
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
echo "idle window: $((after - before)) ticks of 1/$hz s in $seconds s = $(echo "scale=2; 100 * ($after - $before) / ($hz * $seconds)" | bc) % of a core"
