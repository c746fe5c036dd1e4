#!/usr/bin/env bash
# Regenerates face_tables.cpp, the three bitmap faces of the virtual display indexed by
# Windows-1252 code, from the Adobe Helvetica and Courier bitmaps of the X11 font packages
# (xfonts-75dpi, xfonts-100dpi; see LICENSE.md). The build never needs the packages: only this
# script reads them.
#
#   System   Helvetica Bold 12 px (75 dpi) with the metrics of the System font of a VGA screen:
#            a 16-row cell, 13 rows above the baseline, internal leading 3, average width 7;
#            its letters give the dialog base units 8 x 16
#   Helv 8   Helvetica Bold 11 px (100 dpi) in a 13-row cell, ascent 11; bold, as dialog texts
#            were drawn
#   Courier  Courier 12 px (75 dpi) in an 8 x 13 cell: the glyphs are 7 wide, one blank column
#            is added so that the advance is Courier 10's 8 pixels; the tops of the accents on
#            some capitals (not the umlauts) fall outside the cell and are cut
#
#   platform/gdi/font/generate.sh [FONTDIR]     (FONTDIR default /usr/share/fonts/X11)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fonts=${1:-/usr/share/fonts/X11}

python3 - "$fonts" "$here/face_tables.cpp" <<'PY'
import gzip, struct, sys

def read_pcf(path):
    """The glyphs, metrics and Unicode map of an X11 PCF font (the format bdftopcf writes)."""
    data = gzip.open(path).read()
    assert data[:4] == b"\x01fcp", path
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = offset
    def table(kind):
        (fmt,) = struct.unpack_from("<i", data, tables[kind])
        return fmt, (">" if fmt & 4 else "<"), tables[kind] + 4
    fmt, e, p = table(1)  # properties
    (n,) = struct.unpack_from(e + "i", data, p); p += 4
    raw = [struct.unpack_from(e + "iBi", data, p + 9 * i) for i in range(n)]
    p += 9 * n + ((4 - (n & 3)) & 3)
    (size,) = struct.unpack_from(e + "i", data, p)
    strings = data[p + 4:p + 4 + size]
    text = lambda o: strings[o:strings.index(b"\0", o)].decode("latin-1")
    props = {text(k): (text(v) if s else v) for k, s, v in raw}
    fmt, e, p = table(4)  # metrics
    metrics = []
    if fmt & 0x100:
        (n,) = struct.unpack_from(e + "h", data, p); p += 2
        for i in range(n):
            metrics.append(tuple(b - 0x80 for b in data[p + 5 * i:p + 5 * i + 5]))
    else:
        (n,) = struct.unpack_from(e + "i", data, p); p += 4
        for i in range(n):
            metrics.append(struct.unpack_from(e + "hhhhh", data, p + 12 * i))
    fmt, e, p = table(8)  # bitmaps
    (n,) = struct.unpack_from(e + "i", data, p); p += 4
    offsets = struct.unpack_from(e + "%di" % n, data, p); p += 4 * n + 16
    pad, unit = 1 << (fmt & 3), 1 << ((fmt >> 4) & 3)
    msb_byte, msb_bit = bool(fmt & 4), bool(fmt & 8)
    pictures = []
    for i, (lb, rb, width, ascent, descent) in enumerate(metrics):
        stride = ((rb - lb + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for r in range(ascent + descent):
            row = bytearray(data[p + offsets[i] + r * stride:p + offsets[i] + (r + 1) * stride])
            if msb_byte != msb_bit and unit > 1:
                for k in range(0, len(row), unit): row[k:k + unit] = row[k:k + unit][::-1]
            rows.append([(row[c // 8] >> (7 - c % 8 if msb_bit else c % 8)) & 1
                         for c in range(rb - lb)])
        pictures.append(rows)
    fmt, e, p = table(32)  # encodings
    min2, max2, min1, max1, _ = struct.unpack_from(e + "5h", data, p); p += 10
    codes, k = {}, 0
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            (g,) = struct.unpack_from(e + "H", data, p + 2 * k); k += 1
            if g != 0xFFFF: codes[(b1 << 8) | b2] = g
    assert props.get("CHARSET_REGISTRY") == "ISO10646", path
    return props, metrics, pictures, codes

LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"

def face(var, name, points, weight, path, height, ascent, advance=None, average=None, leading=None):
    props, metrics, pictures, codes = read_pcf(sys.argv[1] + "/" + path)
    glyphs, lacking, clipped = [], [], []
    def glyph_of(index, code):
        lb, rb, width, up, down = metrics[index]
        rows = [0] * height
        for r, bits in enumerate(pictures[index]):
            y = ascent - up + r
            if not 0 <= y < height:  # the top of an accent above a capital
                if any(bits): clipped.append(hex(code))
                continue
            rows[y] = sum(bit << (15 - c) for c, bit in enumerate(bits))
        assert rb - lb <= 16
        return (advance or width, lb, rows)
    # A box of the width of "x" (Courier: its cell) standing on the baseline.
    inner = (advance or metrics[codes[ord("x")]][2]) - 2
    full, sides = ((1 << inner) - 1) << (16 - inner), 0x8000 | (0x8000 >> (inner - 1))
    box = (inner + 2, 1, [0] * (ascent - 9) + [full] + [sides] * 7 + [full] + [0] * (height - ascent))
    for code in range(256):
        try:
            ch = bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            ch = None
        if ch is None or ord(ch) < 0x20 or ord(ch) == 0x7F:
            glyphs.append((box, "no character"))
        elif ord(ch) in codes:
            glyphs.append((glyph_of(codes[ord(ch)], code), "U+%04X" % ord(ch)))
        else:
            glyphs.append((box, "U+%04X not in the font" % ord(ch))); lacking.append(hex(code))
    widths = {c: glyphs[ord(c)][0][0] for c in LETTERS}
    out = ["// %s %d: %s, %s" % (name, points, path, props.get("FAMILY_NAME") + " " +
                                   props.get("WEIGHT_NAME")),
           "const std::array<FaceGlyph, 256> k%sGlyphs = {{" % var]
    for (adv, left, rows), note in glyphs:
        out.append("    {%d, %d, {%s}},  // %s" % (adv, left, ", ".join("0x%04X" % r for r in rows), note))
    out.append("}};")
    max_width = max(g[0][0] for g in glyphs)
    avg = average or round(props["AVERAGE_WIDTH"] / 10)
    out.append('const FontFace k%sFace{"%s", %d, %d, %d, %d, %d, %d, %d, %s, k%sGlyphs};' % (
        var, name, points, height, ascent, leading if leading is not None else height - props["PIXEL_SIZE"],
        avg, max_width, weight, "true" if advance or len(set(widths.values())) == 1 else "false", var))
    print("%s %d: cell %d, ascent %d, average %d, widest %d, not in the font: %s; cut at the top: %s"
          % (name, points, height, ascent, avg, max_width, " ".join(lacking) or "none",
             " ".join(sorted(set(clipped))) or "none"))
    return out

out = ["// Generated by generate.sh from the Adobe Helvetica and Courier bitmaps of the X11 font",
       "// packages (licence in LICENSE.md); do not edit. Row r of a glyph is rows[r]; its bit 15 is",
       "// the pixel `left` columns right of the pen position. Codes without a character show a box.",
       '#include "platform/gdi/font/font_face.h"', "", "// clang-format off", "namespace gdi {", ""]
out += face("System", "System", 10, 700, "75dpi/helvB12.pcf.gz", 16, 13, average=7, leading=3) + [""]
out += face("Helv", "Helv", 8, 700, "100dpi/helvB08.pcf.gz", 13, 11) + [""]
out += face("Courier", "Courier", 10, 400, "75dpi/courR12.pcf.gz", 13, 10, advance=8, average=8, leading=0) + [""]
out += ["}  // namespace gdi", "// clang-format on", ""]
open(sys.argv[2], "w").write("\n".join(out))
PY
