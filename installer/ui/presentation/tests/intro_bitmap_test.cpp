// The introduction bitmap from file to screen: the accepted formats drawn on a raster surface,
// the palette rules, the failure messages, and the palette handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/ui/presentation/dib_palette.h"
#include "installer/ui/presentation/presentation.h"
#include "installer/ui/presentation/tests/bmp_builder.h"
#include "installer/ui/presentation/tests/presentation_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/machine/tests/test_window.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/window_class.h"

namespace installer::ui::presentation {

namespace {

using bmp_test::Bmp;
using bmp_test::Data;
using presentation_test::PresentationTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A table of `count` entries starting with the four colours above, the rest distinct greys.
std::vector<COLORREF> Table(int count) {
    // Table(16) gets greys at i * 255 / 16, such as 63 for i = 4, so no grey equals one of the
    // four named colours. A count below 4 is trimmed by the resize.
    std::vector<COLORREF> colors{kRed, kGreen, kBlue, kYellow};
    for (int i = 4; i < count; ++i) {
        const BYTE grey = static_cast<BYTE>(i * 255 / count);
        colors.push_back(RGB(grey, grey, grey));
    }
    colors.resize(static_cast<std::size_t>(count));
    return colors;
}

// The reference picture of the 4 x 2 images: top row first.
const std::vector<COLORREF> kTop{kYellow, kRed, kGreen, kBlue};
// With EightBit's table, the bottom indices 1 1 2 2 give green green blue blue, and the top
// indices 3 0 1 2 give yellow red green blue.
const std::vector<COLORREF> kBottom{kGreen, kGreen, kBlue, kBlue};

// Rows bottom-up: indices 1 1 2 2, then 3 0 1 2, in each pixel format.
Bmp EightBit() {
    Bmp b;
    b.bits = 8;
    // clrUsed = 4 limits the table to the four entries given, rather than the 256 that 8 bits
    // would imply.
    b.clrUsed = 4;
    b.colors = Table(4);
    // Each row is four one-byte pixels, which is already a multiple of 4 bytes, so no padding is
    // needed.
    b.pixels = Data({1, 1, 2, 2, 3, 0, 1, 2});
    return b;
}

Bmp WithoutFileHeader() {
    // Without the file header, Bytes() returns the information header followed directly by the
    // pixels, so the file begins with the header size 40 instead of "BM".
    Bmp b = EightBit();
    b.fileHeader = false;
    return b;
}

Bmp WithGapBeforePixels() {
    Bmp b = EightBit();
    // The file header's pixel offset then counts these 12 bytes, so the pixels must be found
    // through that offset and not right after the colour table.
    b.gap = "unused bytes";
    return b;
}

Bmp FourBit() {
    Bmp b;
    b.bits = 4;
    b.colors = Table(16);
    // The high nibble is the first pixel: 0x11 0x22 is 1 1 2 2, and 0x30 0x12 is 3 0 1 2. Each row
    // is padded with two zero bytes to make 4 bytes.
    b.pixels = Data({0x11, 0x22, 0, 0, 0x30, 0x12, 0, 0});
    return b;
}

Bmp CoreHeaderFourBit() {
    Bmp b = FourBit();
    // A 12-byte core header, whose 16 colour entries are 3 bytes each.
    b.coreHeader = true;
    return b;
}

Bmp CoreHeaderWithoutFileHeader() {
    Bmp b = CoreHeaderFourBit();
    b.fileHeader = false;
    return b;
}

Bmp OneBit() {
    Bmp b;
    b.bits = 1;
    // Index 0 is green and index 1 is blue, so the expected top row is blue green green blue.
    b.colors = {kGreen, kBlue};
    // Bottom 0 0 1 1, top 1 0 0 1 (high bit first).
    b.pixels = Data({0x30, 0, 0, 0, 0x90, 0, 0, 0});
    return b;
}

Bmp RunLength8() {
    Bmp b = EightBit();
    // A compression value of 1 means 8-bit run-length data. Here the pair 0 0 ends the bottom row,
    // and the absolute run 3 0 1 2 is an even count, so it needs no pad byte.
    b.compression = 1;
    // Bottom: two runs; top: an absolute run of four; end of bitmap.
    b.pixels = Data({2, 1, 2, 2, 0, 0, 0, 4, 3, 0, 1, 2, 0, 1});
    // For compressed data, sizeImage gives the length of the pixel data, so it must match the
    // bytes written.
    b.sizeImage = static_cast<std::uint32_t>(b.pixels.size());
    return b;
}

Bmp RunLength4() {
    Bmp b = FourBit();
    // A compression value of 2 means 4-bit run-length data. In a run, the byte 0x11 gives
    // alternating nibbles 1, 1. The absolute run of four pixels takes the two bytes 0x30 0x12.
    b.compression = 2;
    // Bottom: runs of two 1s and two 2s; top: an absolute run 3 0 1 2; end of bitmap.
    b.pixels = Data({2, 0x11, 2, 0x22, 0, 0, 0, 4, 0x30, 0x12, 0, 1});
    b.sizeImage = static_cast<std::uint32_t>(b.pixels.size());
    return b;
}

// 24 bits: the fixed palette has 8 reds and greens (steps of 32) and 4 blues (steps of 64).
Bmp TwentyFourBit() {
    Bmp b;
    b.bits = 24;
    auto bgr = [](int r, int g, int bl) { return Data({bl, g, r}); };
    // The bytes are written blue, green, red; the first four pixels are the bottom row. The
    // expected colours put each channel on the nearest level and clamp it at the top level. For
    // example, (100, 100, 100) becomes (96, 96, 128), and (250, 10, 250) becomes (224, 0, 192).
    b.pixels = bgr(224, 32, 192) + bgr(250, 10, 250) + bgr(100, 100, 100) + bgr(0, 0, 0) +
               bgr(255, 255, 255) + bgr(64, 160, 60) + bgr(31, 33, 33) + bgr(0, 255, 0);
    return b;
}

struct GoodCase {
    const char* name;
    Bmp bmp;
    std::vector<COLORREF> top;
    std::vector<COLORREF> bottom;
};

class BitmapFormats : public PresentationTest, public testing::WithParamInterface<GoodCase> {};

TEST_P(BitmapFormats, AreDrawnWithTheirColours) {
    const GoodCase& c = GetParam();
    WriteFile("PIC.BMP", c.bmp.Bytes());
    // The sizes start at 99 so that the test shows the load writes them.
    UINT height = 99, width = 99;
    ASSERT_TRUE(LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", height, width));
    EXPECT_TRUE(frontend_.boxes.empty());
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);

    gdi::RasterSurface surface(12, 8);
    const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 12, 8});
    // The bitmap is drawn at (3, 2), so row 2 is its top row and row 3 its bottom row.
    DrawIntroBitmap(session_->bitmap, dc, 3, 2);
    DeleteDC(dc);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(surface.GetPixel(3 + x, 2), c.top[static_cast<std::size_t>(x)]) << "top " << x;
        EXPECT_EQ(surface.GetPixel(3 + x, 3), c.bottom[static_cast<std::size_t>(x)])
            << "bottom " << x;
    }
    // Nothing outside the bitmap is touched.
    EXPECT_EQ(surface.GetPixel(2, 2), kWhite);
    EXPECT_EQ(surface.GetPixel(7, 3), kWhite);
    EXPECT_EQ(surface.GetPixel(3, 4), kWhite);
}

// The lambda names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFormats,
    testing::Values(
        GoodCase{"EightBitWithFileHeader", EightBit(), kTop, kBottom},
        GoodCase{"EightBitWithoutFileHeader", WithoutFileHeader(), kTop, kBottom},
        GoodCase{"PixelOffsetOfTheFileHeader", WithGapBeforePixels(), kTop, kBottom},
        GoodCase{"CoreHeaderWithThreeByteColours", CoreHeaderFourBit(), kTop, kBottom},
        GoodCase{"CoreHeaderWithoutFileHeader", CoreHeaderWithoutFileHeader(), kTop, kBottom},
        GoodCase{"FourBit", FourBit(), kTop, kBottom},
        GoodCase{
            "OneBit", OneBit(), {kBlue, kGreen, kGreen, kBlue}, {kGreen, kGreen, kBlue, kBlue}},
        GoodCase{"RunLengthEightBit", RunLength8(), kTop, kBottom},
        GoodCase{"RunLengthFourBit", RunLength4(), kTop, kBottom},
        GoodCase{"TwentyFourBitThroughTheFixedPalette",
                 TwentyFourBit(),
                 {RGB(224, 224, 192), RGB(64, 160, 64), RGB(32, 32, 64), RGB(0, 224, 0)},
                 {RGB(224, 32, 192), RGB(224, 0, 192), RGB(96, 96, 128), RGB(0, 0, 0)}}),
    [](const auto& param) { return std::string(param.param.name); });

// An entry index holds red in its low 3 bits, green in the next 3 and blue in the top 2. Index 8 *
// 3 + 5 + 64 * 2 = 157 gives red 5 * 32 = 160, green 3 * 32 = 96 and blue 2 * 64 = 128. Index 255
// gives the top levels 224, 224 and 192.
TEST(FixedPalette, HasEightRedsEightGreensFourBlues) {
    EXPECT_EQ(presentation::FixedPaletteEntry(0).peRed, 0);
    const PALETTEENTRY last = presentation::FixedPaletteEntry(255);
    EXPECT_EQ(last.peRed, 224);
    EXPECT_EQ(last.peGreen, 224);
    EXPECT_EQ(last.peBlue, 192);
    const PALETTEENTRY e = presentation::FixedPaletteEntry(8 * 3 + 5 + 64 * 2);
    EXPECT_EQ(e.peRed, 160);
    EXPECT_EQ(e.peGreen, 96);
    EXPECT_EQ(e.peBlue, 128);
}

// --- Failures ------------------------------------------------------------------------------------

struct BadCase {
    const char* name;
    std::string bytes;
    std::string message;
};

// An `n` beyond the length returns the whole string.
std::string Cut(const std::string& bytes, std::size_t n) {
    return bytes.substr(0, n);
}

Bmp WithBits(std::uint16_t bits) {
    Bmp b;
    b.bits = bits;
    // Two rows of four pixels: 16 bytes for 16 bits and 32 bytes for 32 bits, with no colour
    // table.
    b.pixels = std::string(static_cast<std::size_t>(4 * bits / 8 * 2), '\x40');
    return b;
}

// The 8-bit file with another information header size.
std::string WithHeaderSize(char size) {
    std::string bytes = EightBit().Bytes();
    // Byte 14 is the low byte of the information header size, which follows the 14-byte file
    // header; its other three bytes stay 0.
    bytes[14] = size;
    return bytes;
}

Bmp HugeColourCount() {
    Bmp b = EightBit();
    // At 4 bytes an entry, this count makes a table of 0x40000000 * 4 = 2^32 bytes, which does not
    // fit in 32 bits.
    b.clrUsed = 0x40000000;
    return b;
}

Bmp HugeCompressedImage() {
    Bmp b = RunLength8();
    // The declared compressed size is far beyond the 14 bytes that follow it.
    b.sizeImage = 0x7FFFFFF0;
    return b;
}

Bmp HugeSides() {
    Bmp b = EightBit();
    // Sides of 100000 are each accepted by the header, but together they are too large for a
    // bitmap.
    b.width = 100000;
    b.height = 100000;
    return b;
}

Bmp ZeroWidth() {
    Bmp b = EightBit();
    b.width = 0;
    return b;
}

// The path given to LoadIntroBitmap followed by the fixed text.
const char kNotDib[] = "C:\\PIC.BMP is not a Legitimate DIB File!";

class BitmapFailures : public PresentationTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BitmapFailures, ShowTheirMessageAndLeaveNoBitmap) {
    const BadCase& c = GetParam();
    WriteFile("PIC.BMP", c.bytes);
    // Different start values show that the failure leaves both sizes untouched.
    UINT height = 99, width = 77;
    EXPECT_FALSE(LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", height, width));
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 99);
    ASSERT_EQ(frontend_.boxes.size(), 1u);
    const presentation_test::ShownBox& box = frontend_.boxes[0];
    EXPECT_EQ(box.info.text, c.message);
    EXPECT_EQ(box.info.caption, "Error");
    EXPECT_EQ(box.info.type, MB_ICONEXCLAMATION);
    // The message box has no owner and uses the caption "Error", as ShowBitmapError shows it.
    EXPECT_EQ(box.owner, HWND{});

    gdi::RasterSurface surface(8, 8);
    const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 8, 8});
    DrawIntroBitmap(session_->bitmap, dc, 0, 0);
    DeleteDC(dc);
    // The surface stays white, so no bitmap was kept from the failed load.
    EXPECT_EQ(surface.GetPixel(0, 0), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFailures,
    testing::Values(BadCase{"SixteenBits", WithBits(16).Bytes(), "CreatePalette() Failed"},
                    BadCase{"ThirtyTwoBits", WithBits(32).Bytes(), "CreatePalette() Failed"},
                    BadCase{"EmptyFile", "", kNotDib},
                    BadCase{"ShorterThanAFileHeader", Cut(EightBit().Bytes(), 10), kNotDib},
                    BadCase{"CutInsideTheInformationHeader", Cut(EightBit().Bytes(), 30), kNotDib},
                    BadCase{"CutInsideTheColourTable", Cut(EightBit().Bytes(), 14 + 40 + 6),
                            kNotDib},
                    BadCase{"CoreHeaderCutInsideTheColourTable",
                            Cut(CoreHeaderFourBit().Bytes(), 14 + 12 + 20), kNotDib},
                    BadCase{"HeaderSizeTwenty", WithHeaderSize(20), kNotDib},
                    BadCase{"HeaderSizeSixtyFour", WithHeaderSize(64), kNotDib},
                    BadCase{"HugeColourCount", HugeColourCount().Bytes(), kNotDib},
                    BadCase{"CompressedImageTooLargeToLoad", HugeCompressedImage().Bytes(),
                            "Could not load RLE!"},
                    BadCase{"SidesTooLarge", HugeSides().Bytes(), "Could not create bitmap!"},
                    BadCase{"ZeroWidth", ZeroWidth().Bytes(), "Could not create bitmap!"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PresentationTest, MissingFileNamesThePath) {
    UINT height = 5, width = 6;
    EXPECT_FALSE(LoadIntroBitmap(session_->bitmap, "C:\\NONE.BMP", height, width));
    ASSERT_EQ(frontend_.boxes.size(), 1u);
    EXPECT_EQ(frontend_.boxes[0].info.text, "Can't open file 'C:\\NONE.BMP'");
    EXPECT_EQ(width, 6);
}

TEST_F(PresentationTest, LongPathIsCutToTheMessageBuffer) {
    // 124 characters of path plus "Can't open file '" and the closing quote make 142 characters,
    // which the 128-character message buffer cuts.
    const std::string path = "C:\\" + std::string(60, 'D') + "\\" + std::string(60, 'E');
    UINT height = 0, width = 0;
    EXPECT_FALSE(LoadIntroBitmap(session_->bitmap, path.c_str(), height, width));
    ASSERT_EQ(frontend_.boxes.size(), 1u);
    EXPECT_EQ(frontend_.boxes[0].info.text.size(), 128u);
    EXPECT_EQ(frontend_.boxes[0].info.text.rfind("Can't open file 'C:\\DDD", 0), 0u);
}

// An OS/2 bitmap shorter than a 40-byte header: one pixel, two colours.
TEST_F(PresentationTest, TinyCoreBitmapIsShown) {
    Bmp b;
    b.coreHeader = true;
    b.width = 1;
    b.height = 1;
    b.bits = 1;
    b.colors = {kRed, kBlue};
    b.pixels = Data({0x80, 0, 0, 0});
    // 14 + 12 + 2 * 3 + 4 = 36 bytes, fewer than a file header and a 40-byte header, so the load
    // must not depend on 40 bytes of header.
    ASSERT_LT(b.Bytes().size(), 14u + 40u);
    WriteFile("PIC.BMP", b.Bytes());
    UINT height = 0, width = 0;
    ASSERT_TRUE(LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", height, width));
    gdi::RasterSurface surface(2, 2);
    const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 2, 2});
    DrawIntroBitmap(session_->bitmap, dc, 0, 0);
    DeleteDC(dc);
    // The first bit of 0x80 is 1, so index 1 gives blue.
    EXPECT_EQ(surface.GetPixel(0, 0), kBlue);
}

TEST_F(PresentationTest, PixelDataShorterThanTheHeaderSaysReadsAsZeros) {
    Bmp b = EightBit();
    // The header still declares two rows, and for uncompressed data sizeImage is 0.
    b.pixels = Data({1, 1, 2, 2});  // the top row is missing
    WriteFile("PIC.BMP", b.Bytes());
    UINT height = 0, width = 0;
    ASSERT_TRUE(LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", height, width));
    gdi::RasterSurface surface(4, 2);
    const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 4, 2});
    DrawIntroBitmap(session_->bitmap, dc, 0, 0);
    DeleteDC(dc);
    // Row 0 is the missing top row, which reads as index 0, red.
    EXPECT_EQ(surface.GetPixel(0, 0), kRed);  // index 0
    EXPECT_EQ(surface.GetPixel(0, 1), kGreen);
}

// Every prefix of a good file either loads (the pixels it lacks read as zeros) or, when the
// information part is incomplete, is refused as not legitimate; nothing is read beyond the data.
TEST_F(PresentationTest, EveryTruncationIsHandled) {
    // These cover a file with a 40-byte header, a file with a core header, and run-length data.
    for (const Bmp& bmp : {EightBit(), CoreHeaderFourBit(), RunLength4()}) {
        const std::string whole = bmp.Bytes();
        // `info` counts every byte before the pixels: the headers, the colour table and any gap.
        // Each length from `info` on must load, because missing pixels read as zeros.
        const std::size_t info = whole.size() - bmp.pixels.size();
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            // A name per length: the frontend stops a run that shows one box a hundred times.
            const std::string name = "T" + std::to_string(n) + ".BMP";
            const std::string path = "C:\\" + name;
            WriteFile(name, whole.substr(0, n));
            frontend_.boxes.clear();
            UINT height = 0, width = 0;
            const BOOL loaded = LoadIntroBitmap(session_->bitmap, path.c_str(), height, width);
            EXPECT_EQ(loaded != FALSE, n >= info) << n;
            if (!loaded) {
                ASSERT_EQ(frontend_.boxes.size(), 1u) << n;
                EXPECT_EQ(frontend_.boxes[0].info.text, path + " is not a Legitimate DIB File!")
                    << n;
            }
        }
    }
}

// Run-length data of any content is decoded within the image and the data it has.
TEST_F(PresentationTest, ArbitraryRunLengthDataNeverReadsBeyondIt) {
    // A fixed seed gives the same sequence on each run; bits 16 to 23 of the state are used.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0xFF);
    };
    // Fewer rounds than the frontend's limit of one box shown a hundred times in a row.
    for (int round = 0; round < 90; ++round) {
        Bmp b = round % 2 ? RunLength8() : RunLength4();
        // Sides of 1 to 16 pixels, with up to 63 bytes of data.
        b.width = 1 + next() % 16;
        b.height = 1 + next() % 16;
        b.pixels.clear();
        const int length = next() % 64;
        for (int i = 0; i < length; ++i)
            b.pixels += static_cast<char>(next() % 4 == 0 ? 0 : next());
        b.sizeImage = static_cast<std::uint32_t>(b.pixels.size());
        WriteFile("PIC.BMP", b.Bytes());
        frontend_.boxes.clear();
        UINT height = 0, width = 0;
        // A refusal is allowed only with one of these two messages. The drawing below runs either
        // way: it uses the new bitmap, or nothing when the load failed.
        if (!LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", height, width)) {
            ASSERT_EQ(frontend_.boxes.size(), 1u);
            EXPECT_TRUE(frontend_.boxes[0].info.text == "Could not create bitmap!" ||
                        frontend_.boxes[0].info.text == "Could not load RLE!")
                << frontend_.boxes[0].info.text;
        }
        // 20 x 20 covers the largest image of 16 x 16.
        gdi::RasterSurface surface(20, 20);
        const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 20, 20});
        DrawIntroBitmap(session_->bitmap, dc, 0, 0);
        DeleteDC(dc);
    }
}

// --- Palette handlers ----------------------------------------------------------------------------

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Default processing only, so the update region a handler creates stays pending, and
    // GetUpdateRect can see it.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class PaletteHandlers : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        dialog_ = MakeTestWindow("PalTestWindow", &PlainProc, RECT{0, 0, 200, 100});
        WriteFile("PIC.BMP", EightBit().Bytes());
        UINT h = 0, w = 0;
        ASSERT_TRUE(LoadIntroBitmap(session_->bitmap, "C:\\PIC.BMP", h, w));
        // Clears the update region left from creating the window, so NeedsPaint reports only what
        // the handlers cause.
        ValidateRect(dialog_, nullptr);
    }

    // Realises another palette of `entries` colours, as another program would.
    void RealizeOtherPalette() {
        // LOGPALETTE already holds one entry, so this block has room for one more than the eight
        // used. The vector zero-fills the block, which makes all eight entries black.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + 8 * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        // 0x300 is the version value that LOGPALETTE requires.
        logical->palVersion = 0x300;
        logical->palNumEntries = 8;
        other_ = CreatePalette(logical);
        gdi::RasterSurface surface(1, 1);
        const HDC dc = gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 1, 1});
        SelectPalette(dc, other_, FALSE);
        RealizePalette(dc);
        // The default palette is put back before the DC is deleted, so other_ is no longer
        // selected when TearDown deletes it.
        SelectPalette(dc, HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteDC(dc);
    }
    void TearDown() override {
        if (!IsNull(other_)) DeleteObject(other_);
        PresentationTest::TearDown();
    }

    // GetUpdateRect returns nonzero only when the update region is not empty.
    bool NeedsPaint() {
        RECT r;
        return GetUpdateRect(dialog_, &r, FALSE) != FALSE;
    }

    HWND dialog_{};
    HPALETTE other_{};
};

TEST_F(PaletteHandlers, QueryNewPaletteRealisesAndRepaintsWhenColoursChanged) {
    RealizeOtherPalette();
    UINT realized = 0;
    EXPECT_TRUE(HandleQueryNewPalette(session_->bitmap, dialog_, realized));
    // After the other palette was realised, realising the bitmap's palette changes four entries,
    // and the handler repaints.
    EXPECT_EQ(realized, 4);  // the bitmap's four colours came back
    EXPECT_TRUE(NeedsPaint());

    // Realised already: nothing changes, but the count kept from before still repaints.
    ValidateRect(dialog_, nullptr);
    UINT unchanged = 0;
    // With its palette already realised, the count is 0, and the handler asks for no repaint.
    EXPECT_TRUE(HandleQueryNewPalette(session_->bitmap, dialog_, unchanged));
    EXPECT_EQ(unchanged, 0);
    EXPECT_FALSE(NeedsPaint());
}

TEST_F(PaletteHandlers, PaletteChangedIgnoresTheDialogsOwnChange) {
    RealizeOtherPalette();
    UINT realized = 123;
    // When the dialog itself changed the palette, the count keeps 123 and no repaint is asked for.
    HandlePaletteChanged(session_->bitmap, dialog_, dialog_, realized);
    EXPECT_EQ(realized, 123);
    EXPECT_FALSE(NeedsPaint());

    // Any handle other than the dialog's makes the handler realise the palette again.
    HandlePaletteChanged(session_->bitmap, dialog_, HandleFromWord<HWND>(0x7777), realized);
    EXPECT_EQ(realized, 4);
    EXPECT_TRUE(NeedsPaint());
}

TEST_F(PaletteHandlers, WithoutBitmapTheHandlersDoNothing) {
    FreeIntroBitmap(session_->bitmap);
    RealizeOtherPalette();
    UINT realized = 0;
    // After FreeIntroBitmap, WM_QUERYNEWPALETTE returns FALSE, and neither handler changes the
    // count or asks for a repaint.
    EXPECT_FALSE(HandleQueryNewPalette(session_->bitmap, dialog_, realized));
    HandlePaletteChanged(session_->bitmap, dialog_, HandleFromWord<HWND>(0x7777), realized);
    EXPECT_EQ(realized, 0);
    EXPECT_FALSE(NeedsPaint());
}

}  // namespace

}  // namespace installer::ui::presentation
