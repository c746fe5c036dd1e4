#!/usr/bin/env bash
# Times VOLSPLIT against cp on the same 200 MB file, side by side in one run:
#   - cutting it into 1.44 MB volumes (-v1457664, the usable size of a 3.5" HD disk),
#   - wrapping it whole in one volume,
# alternating the commands over several rounds and reporting medians and peak memory (RSS).
# Usage: bench/volsplit_bench.sh [rounds] [megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
megabytes=${2:-200}

bash scripts/install-deps.sh time bc >/dev/null
bash scripts/build.sh release volsplit >/dev/null
volsplit=$PWD/build/release/bin/volsplit

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c "$((megabytes * 1024 * 1024))" /dev/urandom >"$work/input.lzh"
mkdir -p "$work/out"

# Prints "seconds peak_kib" for one command run in $work/out, after clearing that folder.
measure() {
    rm -rf "$work/out" && mkdir "$work/out" && cd "$work/out"
    sync
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss" "$@" >/dev/null
    end=$(date +%s%N)
    cd - >/dev/null
    echo "$(( (end - start) / 1000 )) $(cat "$work/rss")"
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

declare -A times rss
names=(cp split whole)
for _ in $(seq "$rounds"); do
    for name in "${names[@]}"; do
        case $name in
            cp) r=$(measure cp "$work/input.lzh" copy.lzh) ;;
            split) r=$(measure "$volsplit" "$work/input.lzh" DATA.LZH -v1457664) ;;
            whole) r=$(measure "$volsplit" "$work/input.lzh" DATA.LZH) ;;
        esac
        times[$name]+="${r% *} "
        rss[$name]+="${r#* } "
    done
done

printf '%-8s %12s %12s %10s\n' command "median ms" "peak KiB" "vs cp"
cp_us=$(echo "${times[cp]}" | tr ' ' '\n' | grep . | median)
for name in "${names[@]}"; do
    us=$(echo "${times[$name]}" | tr ' ' '\n' | grep . | median)
    kib=$(echo "${rss[$name]}" | tr ' ' '\n' | grep . | sort -n | tail -1)
    printf '%-8s %12.1f %12s %9.2fx\n' "$name" "$(echo "$us / 1000" | bc -l)" "$kib" \
        "$(echo "$us / $cp_us" | bc -l)"
done
