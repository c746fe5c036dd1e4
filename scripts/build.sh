#!/usr/bin/env bash
# Configures and builds one preset (release, debug or fuzz) after installing what it needs.
# Usage: scripts/build.sh [preset] [target...]   (no targets: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
