#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get itself; otherwise it
# prints the one line to run and fails, so that nothing half-configured follows.
# Extra packages (for benchmarks or fuzzing) can be named as arguments.
set -euo pipefail

packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libpng-dev "$@")
# The machine's printer writes PDF files with cairo, in a font of fonts-dejavu-core.
packages+=(libcairo2-dev fonts-dejavu-core)
# For the tests: the LHA extractors that our archiver's output is checked against.
packages+=(lhasa jlha-utils libarchive-tools)
# The main job and the sample-set tests read transcripts and listings (JSON) with python3.
packages+=(python3)
# The tests make floppy images with the standard tools.
packages+=(mtools dosfstools)
# The window frontend.
packages+=(libsdl2-dev libx11-dev)
# For the tests that run the programs in a real window on a virtual X display, send it keys and
# clicks and compare its pictures (Xvfb wants its "fixed" font from xfonts-base).
packages+=(xvfb xfonts-base xdotool imagemagick)
# The printer's tests read its PDF files back with poppler's tools.
packages+=(poppler-utils)
# One question to dpkg for all of them (one each took seconds on a busy machine).
declare -A installed=()
while IFS=$'\t' read -r name status; do
    [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run this first:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
