#!/usr/bin/env bash
# The test command: installs the build's packages, builds with sanitizers and runs every test;
# then runs the window tests once more against optimised programs (a release build of only those
# tests and the programs they start), whose speed shows timing faults that a debug build hides.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh debug
ctest --preset debug -j "$(nproc)"
bash scripts/build.sh release-window
ctest --preset release-window -j "$(nproc)"
