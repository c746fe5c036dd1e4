#!/usr/bin/env bash
# Configures and builds one preset (release, debug or fuzz) after installing what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
