/*
 * Tests how device-independent bitmaps are decoded through CreateDIBitmap and DecodeDib, and how
 * palettes behave through CreatePalette, SelectPalette and RealizePalette. Dib packs a header and
 * colour table into one block, the way the API reads them. Picture reads a bitmap back through a
 * memory device context as one letter per pixel, with '/' after each row, so expected images are
 * strings written top row first. The palette tests draw on the fixture's hdc and check
 * nearest-entry mapping, realisation counts, the changed handler, and that deletion is refused
 * while a palette is selected.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/tests/surface_fixture.h"

namespace gdi::testing {
namespace {

// A device-independent bitmap in one block: header, colour table, pixel data.
struct Dib {
    Dib(int width, int height, int bits, std::vector<COLORREF> table,
        std::vector<std::uint8_t> data, DWORD compression = BI_RGB)
        : pixels(std::move(data)) {
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<std::uint16_t>(bits);
        header.biCompression = compression;
        // Uncompressed data gets a size of 0. Compressed data records its length, because without
        // it the decoder cannot know where the data ends.
        header.biSizeImage = compression == BI_RGB ? 0 : static_cast<DWORD>(pixels.size());
        header.biClrUsed = static_cast<DWORD>(table.size());
        // At least one table slot is reserved even for an empty table. The DIB_PAL_COLORS test
        // writes its index there.
        block.resize(sizeof(BITMAPINFOHEADER) + 4 * std::max<std::size_t>(table.size(), 1));
        std::memcpy(block.data(), &header, sizeof header);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // RGBQUAD stores blue first, so the bytes are swapped from COLORREF order.
            const RGBQUAD q{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
            std::memcpy(block.data() + sizeof header + 4 * i, &q, 4);
        }
    }
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(block.data()); }

    HBITMAP Create(HDC hdc, UINT usage = DIB_RGB_COLORS) const {
        return CreateDIBitmap(hdc, &header, CBM_INIT, pixels.data(), info(), usage);
    }

    BITMAPINFOHEADER header{};
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> block;
};

// The bitmap's pixels as one letter each: K black, W white, R red, G green, B blue, ? other.
std::string Picture(HBITMAP bitmap) {
    BITMAP b{};
    // The size from GetObject sets how many rows and columns are read.
    GetObject(bitmap, sizeof b, &b);
    const HDC mem = CreateCompatibleDC(HDC{});
    // The bitmap is selected only for reading. Restoring `old` before DeleteDC brings its
    // selection count back to 0, so DeleteObject can succeed later.
    const HBITMAP old = SelectObject(mem, bitmap);
    std::string picture;
    for (int y = 0; y < b.bmHeight; ++y) {
        for (int x = 0; x < b.bmWidth; ++x) {
            const COLORREF c = GetPixel(mem, x, y);
            picture += c == kBlack   ? 'K'
                       : c == kWhite ? 'W'
                       : c == kRed   ? 'R'
                       : c == kGreen ? 'G'
                       : c == kBlue  ? 'B'
                                     : '?';
        }
        picture += '/';
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    return picture;
}

struct DibCase {
    const char* name;
    Dib dib;
    const char* picture;  // top row first
    // Lets a failure message name the case.
    friend std::ostream& operator<<(std::ostream& out, const DibCase& c) { return out << c.name; }
};

class DibFormats : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibFormats, DecodeBottomUpRowsThroughTheColourTable) {
    const HBITMAP bitmap = GetParam().dib.Create(HDC{});
    ASSERT_FALSE(IsNull(bitmap));
    EXPECT_EQ(Picture(bitmap), GetParam().picture);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Indices 0 to 4 are black, white, red, green and blue, the letters K, W, R, G and B.
const std::vector<COLORREF> kTable = {kBlack, kWhite, kRed, kGreen, kBlue};

// Mono: the first data row 0xA0 has bits 1, 0, 1, giving red, black, red. That is the bottom row,
// so it appears last in "KRK/RKR/". Rgb: the bytes are blue, green, red, and each 6-byte row is
// padded to 8, so the bottom row is red, green and the top row is blue, black. Eight: index 9 is
// beyond the five-colour table and shows as black.
INSTANTIATE_TEST_SUITE_P(
    Gdi, DibFormats,
    ::testing::Values(
        // 1 bit: rows of 3 pixels padded to 4 bytes; the bottom row comes first.
        DibCase{"mono", Dib(3, 2, 1, {kBlack, kRed}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}), "KRK/RKR/"},
        DibCase{"four", Dib(3, 1, 4, kTable, {0x12, 0x30, 0, 0}), "WRG/"},
        // An index beyond the table shows its first colour.
        DibCase{"eight", Dib(5, 1, 8, kTable, {4, 3, 2, 1, 9, 0, 0, 0}), "BGRWK/"},
        DibCase{"rgb", Dib(2, 2, 24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}),
                "BK/RG/"},
        // Runs, ends of lines, a literal of three padded to a word, a delta, the end; skipped
        // pixels keep index 0.
        DibCase{"rle8",
                Dib(4, 3, 8, kTable, {3, 2, 0, 0, 0, 3, 1, 3, 4, 0, 0, 0, 0, 2, 1, 0, 1, 3, 0, 1},
                    BI_RLE8),
                "KGKK/WGBK/RRRK/"},
        // Runs alternate the two nibbles of their byte; a literal of three nibbles.
        DibCase{"rle4", Dib(4, 2, 4, kTable, {4, 0x23, 0, 0, 0, 3, 0x41, 0x20, 0, 1}, BI_RLE4),
                "BWRK/RGRG/"}),
    [](const auto& test) { return std::string(test.param.name); });

// Starts from a valid 2 x 2 8-bit image and breaks one header field at a time. Each broken header
// must give a null handle.
TEST(Dib, RefusesWhatItCannotRead) {
    Dib good(2, 2, 8, kTable, std::vector<std::uint8_t>(8));
    EXPECT_FALSE(IsNull(good.Create(HDC{})));
    auto broken = [&](auto change) {
        // The copy leaves `good` intact for the next change.
        Dib dib = good;
        change(dib.header);
        return IsNull(CreateDIBitmap(HDC{}, &dib.header, CBM_INIT, dib.pixels.data(), dib.info(),
                                     DIB_RGB_COLORS));
    };
    EXPECT_TRUE(broken([](auto& h) { h.biBitCount = 16; }));
    EXPECT_TRUE(broken([](auto& h) { h.biBitCount = 32; }));
    EXPECT_TRUE(broken([](auto& h) { h.biPlanes = 2; }));
    EXPECT_TRUE(broken([](auto& h) { h.biSize = 12; }));
    EXPECT_TRUE(broken([](auto& h) { h.biWidth = 0; }));
    EXPECT_TRUE(broken([](auto& h) { h.biHeight = -2; }));
    EXPECT_TRUE(broken([](auto& h) { h.biWidth = 1 << 20; }));
    EXPECT_TRUE(broken([](auto& h) { h.biCompression = BI_RLE4; }));  // 8 bits
    // Compressed data without its size has no known end.
    EXPECT_TRUE(broken([](auto& h) { h.biCompression = BI_RLE8; }));
    EXPECT_TRUE(IsNull(CreateDIBitmap(HDC{}, nullptr, CBM_INIT, nullptr, nullptr, 0)));
}

TEST(Dib, UncompressedDataShorterThanItsRowsIsRefused) {
    Dib dib(2, 2, 8, kTable, {});
    // 2 pixels at 8 bits make a 2-byte row padded to 4, so two rows need 8 bytes and 7 is too few.
    EXPECT_FALSE(DecodeDib(dib.header, kTable, std::vector<std::uint8_t>(7)).has_value());
    EXPECT_TRUE(DecodeDib(dib.header, kTable, std::vector<std::uint8_t>(8)).has_value());
}

TEST(Dib, RunLengthDataThatEndsEarlyKeepsWhatWasDecoded) {
    // The run {2, 2} gives two red pixels. The literal {0, 5} then finds only one byte, so
    // decoding stops and the rest stay index 0: "RRKK/".
    Dib dib(4, 1, 8, kTable, {2, 2, 0, 5, 1}, BI_RLE8);  // literal of 5 cut short
    const HBITMAP bitmap = dib.Create(HDC{});
    ASSERT_FALSE(IsNull(bitmap));
    EXPECT_EQ(Picture(bitmap), "RRKK/");
    DeleteObject(bitmap);
}

TEST(Dib, WithoutInitTheBitmapIsBlack) {
    Dib dib(2, 1, 24, {}, {});
    // Without CBM_INIT no pixel data is read.
    const HBITMAP bitmap = CreateDIBitmap(HDC{}, &dib.header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    EXPECT_EQ(Picture(bitmap), "KK/");
    DeleteObject(bitmap);
}

// Colours through the fixed palette of 8 reds, 8 greens and 4 blues.
std::vector<std::uint8_t> FixedPalette() {
    // 4 bytes of header (version and count) followed by 256 four-byte entries.
    std::vector<std::uint8_t> block(4 + 256 * 4);
    auto* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) {
        // Red comes from i % 8, green from (i / 8) % 8 and blue from i / 64. Entry 255 is (224,
        // 224, 192), which GetPaletteEntries checks below.
        PALETTEENTRY e{static_cast<BYTE>(32 * (i % 8)), static_cast<BYTE>(32 * ((i / 8) % 8)),
                       static_cast<BYTE>(64 * (i / 64)), 0};
        std::memcpy(block.data() + 4 + 4 * i, &e, 4);
    }
    return block;
}

using Palettes = SurfaceTest;

TEST_F(Palettes, ARealisedPaletteShowsEachColourAsItsNearestEntry) {
    const auto block = FixedPalette();
    const HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data()));
    ASSERT_FALSE(IsNull(palette));
    const Dib dib(2, 1, 24, {}, {250, 10, 100, 0, 0, 255, 0, 0});  // (100,10,250), red

    const HPALETTE old = SelectPalette(hdc, palette, FALSE);
    // hdc had no palette, so the stock default palette is reported as the old one.
    EXPECT_EQ(old, HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    // Selected but not realised: colours stay exact.
    HBITMAP exact = dib.Create(hdc);
    const HDC mem = CreateCompatibleDC(hdc);
    HBITMAP first = SelectObject(mem, exact);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(100, 10, 250));
    SelectObject(mem, first);

    // The first realisation reports all 256 entries as changed.
    EXPECT_EQ(RealizePalette(hdc), 256u);
    EXPECT_EQ(RealizePalette(hdc), 0u);  // already in the system palette
    // Created after realisation, so its colours are mapped. Red (255, 0, 0) maps to (224, 0, 0),
    // and (100, 10, 250) maps to (96, 0, 192).
    HBITMAP mapped = dib.Create(hdc);
    SelectObject(mem, mapped);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(96, 0, 192));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(224, 0, 0));
    SelectObject(mem, first);

    // The palette is in use until it is selected out.
    EXPECT_FALSE(DeleteObject(palette));
    // Selecting the default palette back drops this palette's selection count to 0, so the next
    // delete succeeds.
    EXPECT_EQ(SelectPalette(hdc, old, FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_TRUE(DeleteObject(exact));
    EXPECT_TRUE(DeleteObject(mapped));
    EXPECT_TRUE(DeleteDC(mem));
}

// The handler is a plain function pointer, so a capture-free lambda has to record its calls in
// globals.
int paletteChanges = 0;
HDC lastRealizingDC{};

TEST_F(Palettes, RealisingAnotherPaletteChangesTheSystemPaletteAgain) {
    const auto block = FixedPalette();
    const auto* logical = reinterpret_cast<const LOGPALETTE*>(block.data());
    // Identical entries but separate serials, so switching between a and b changes the system
    // palette each time.
    const HPALETTE a = CreatePalette(logical), b = CreatePalette(logical);
    paletteChanges = 0;
    const auto previousHandler = SetPaletteChangedHandler([](HDC realizing) {
        ++paletteChanges;
        lastRealizingDC = realizing;
    });
    const HPALETTE old = SelectPalette(hdc, a, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 256u);
    SelectPalette(hdc, b, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 256u);
    SelectPalette(hdc, a, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 256u);
    // Realising a again without reselecting it is no change.
    EXPECT_EQ(RealizePalette(hdc), 0u);
    SelectPalette(hdc, old, FALSE);
    EXPECT_EQ(RealizePalette(hdc), 0u);  // the default palette's static colours
    // Only the three realisations that changed the system palette are announced.
    EXPECT_EQ(paletteChanges, 3);
    // The handler receives the device context that did the realising.
    EXPECT_EQ(lastRealizingDC, hdc);
    // Restores the previous handler so later tests are not counted.
    SetPaletteChangedHandler(previousHandler);
    PALETTEENTRY e[2]{};
    // Starting at 254 in 256 entries, only 2 remain of the 5 asked for.
    EXPECT_EQ(GetPaletteEntries(a, 254, 5, e), 2u);
    EXPECT_EQ(e[1].peRed, 224);
    EXPECT_EQ(e[1].peBlue, 192);
    DeleteObject(a);
    DeleteObject(b);
}

TEST_F(Palettes, CreatePaletteRefusesBadHeaders) {
    // A palette with no entries is refused.
    LOGPALETTE p{0x300, 0, {}};
    EXPECT_TRUE(IsNull(CreatePalette(&p)));
    p.palNumEntries = 1;
    p.palVersion = 0x200;
    EXPECT_TRUE(IsNull(CreatePalette(&p)));
    EXPECT_TRUE(IsNull(CreatePalette(nullptr)));
}

TEST_F(Palettes, PaletteIndexColourTablesReadTheSelectedPalette) {
    LOGPALETTE p{0x300, 1, {{10, 20, 30, 0}}};
    const HPALETTE palette = CreatePalette(&p);
    const HPALETTE old = SelectPalette(hdc, palette, FALSE);
    Dib dib(1, 1, 8, {}, {0, 0, 0, 0});
    // DIB_PAL_COLORS reads the colour table as WORD indices into the selected palette. The header
    // is copied into the block again after biClrUsed changes, and index 0 goes into the reserved
    // table slot.
    dib.header.biClrUsed = 1;
    std::memcpy(dib.block.data(), &dib.header, sizeof dib.header);
    const WORD index = 0;
    std::memcpy(dib.block.data() + sizeof dib.header, &index, 2);
    const HBITMAP bitmap = dib.Create(hdc, DIB_PAL_COLORS);
    const HDC mem = CreateCompatibleDC(hdc);
    const HBITMAP first = SelectObject(mem, bitmap);
    // Index 0 of the selected one-entry palette is (10, 20, 30).
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(10, 20, 30));
    SelectObject(mem, first);
    SelectPalette(hdc, old, FALSE);
    DeleteObject(palette);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

}  // namespace
}  // namespace gdi::testing
