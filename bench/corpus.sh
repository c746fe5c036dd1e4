# Sourced by the LHA benchmarks: build_corpus DIR fills DIR/text (the common licences and Perl
# modules, about 10 MB) and DIR/bin (programs from /usr/bin, about 10 MB), files every Debian
# machine has.
build_corpus() {
    local corpus=$1 total file rel
    mkdir -p "$corpus/text" "$corpus/bin"
    cp -L /usr/share/common-licenses/* "$corpus/text/" 2>/dev/null || true
    total=$(du -sb "$corpus/text" | cut -f1)
    while IFS= read -r file; do
        [ "$total" -ge 10000000 ] && break
        rel=${file#/usr/}
        mkdir -p "$corpus/text/$(dirname "$rel")"
        cp "$file" "$corpus/text/$rel"
        total=$((total + $(stat -c %s "$file")))
    done < <(find /usr/lib/*/perl-base /usr/share/perl5 /usr/share/perl -type f -name '*.p[ml]' \
                 2>/dev/null | LC_ALL=C sort)
    total=0
    while IFS= read -r file; do
        [ "$total" -ge 10000000 ] && break
        cp "$file" "$corpus/bin/"
        total=$((total + $(stat -c %s "$file")))
    done < <(find /usr/bin -maxdepth 1 -type f -size -4M | LC_ALL=C sort)
}
