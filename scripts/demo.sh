#!/usr/bin/env bash
# The main job: builds the kit, then prepares installation volumes from the sample archive with
# VOLSPLIT, cut to 2 KB volumes and wrapped whole, and shows what was written.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
bin=$PWD/build/release/bin
work=$PWD/build/demo
rm -rf "$work" && mkdir -p "$work/split" "$work/whole"

# One line per volume: name, size, kind and the next volume's name from its 25-byte header.
show_volume() {
    local file=$1 flag next
    flag=$(od -An -tu2 -j10 -N2 "$file" | tr -d ' ')
    next=$(dd if="$file" bs=1 skip=12 count=13 status=none | tr -d '\0')
    printf '  %-10s %6d bytes  %-6s next: %s\n' "$(basename "$file")" "$(stat -c %s "$file")" \
        "$([ "$flag" = 0 ] && echo whole || echo piece)" "${next:-(none)}"
}

echo "== Cutting samples/DEMO.LZH ($(stat -c %s samples/DEMO.LZH) bytes) into 2048-byte volumes"
(cd "$work/split" && "$bin/volsplit" ../../../samples/DEMO.LZH DEMO.LZH -v2048)
file="$work/split/DEMO.LZH"
while :; do
    show_volume "$file"
    next=$(dd if="$file" bs=1 skip=12 count=13 status=none | tr -d '\0')
    [ -z "$next" ] && break
    file="$work/split/$next"
done

echo "== Wrapping samples/DEMO.LZH whole in one volume"
"$bin/volsplit" samples/DEMO.LZH "$work/whole/DEMO.LZH"
show_volume "$work/whole/DEMO.LZH"

if [ -x "$bin/lzhtool" ]; then
    echo "== The members, read back through the chain of volumes"
    "$bin/lzhtool" l "$work/split/DEMO.LZH"
    "$bin/lzhtool" t "$work/split/DEMO.LZH"
fi
echo "The volumes are in $work"
