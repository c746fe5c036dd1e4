#!/usr/bin/env bash
# The test command: installs the build's packages, builds with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh debug
ctest --preset debug -j "$(nproc)"
