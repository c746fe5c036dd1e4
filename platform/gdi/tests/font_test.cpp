// The display's faces: the System font with the original's metrics and base units, "Helv" 8 and
// "Courier" 10 for the templates that name them, and how a font request finds its face.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "platform/gdi/fonts.h"
#include "platform/gdi/tests/surface_fixture.h"

namespace gdi::testing {
namespace {

// These are the 52 letters whose mean width, rounded, a face's horizontal base unit must equal.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(Faces, TheSystemFontHasTheOriginalsMetricsAndBaseUnits) {
    const FontFace& f = kSystemFace;
    EXPECT_EQ(f.height, 16);
    EXPECT_EQ(f.ascent, 13);
    EXPECT_EQ(f.internalLeading, 3);
    EXPECT_EQ(f.averageWidth, 7);
    EXPECT_EQ(f.weight, FW_BOLD);
    EXPECT_FALSE(f.fixedPitch);
    // The System face's base units must match the dialog base units that display_test expects, 8
    // by 16.
    EXPECT_EQ(f.BaseUnitX(), kDialogBaseUnitX);
    EXPECT_EQ(f.BaseUnitY(), kDialogBaseUnitY);
    EXPECT_LT(f.CharWidth('i'), f.CharWidth('W'));
    // Wider than 8 pixels, "&Optionen..." did not fit the 82 pixels of its button.
    EXPECT_LE(f.TextWidth("Optionen..."), 82 - 6);
}

TEST(Faces, EachFaceHasItsCellAndBaseUnits) {
    struct Case {
        const FontFace* face;
        int height, ascent, baseX, baseY;
        bool fixed;
    };
    for (const Case& c :
         {Case{&kHelvFace, 13, 11, 6, 13, false}, Case{&kCourierFace, 13, 10, 8, 13, true}}) {
        SCOPED_TRACE(c.face->name);
        EXPECT_EQ(c.face->height, c.height);
        EXPECT_EQ(c.face->ascent, c.ascent);
        EXPECT_EQ(c.face->BaseUnitX(), c.baseX);
        EXPECT_EQ(c.face->BaseUnitY(), c.baseY);
        EXPECT_EQ(c.face->fixedPitch, c.fixed);
        // The base unit is the letters' average width, rounded.
        EXPECT_NEAR(c.face->TextWidth(kLetters) / 52.0, c.baseX, 0.5);
    }
    // Courier is fixed pitch, so every letter is 8 wide, equal to its base unit.
    for (char ch : kLetters) EXPECT_EQ(kCourierFace.CharWidth(ch), 8) << ch;
}

TEST(Faces, EveryCodeHasAGlyphInsideItsCell) {
    for (const FontFace* face : {&kSystemFace, &kHelvFace, &kCourierFace})
        for (int code = 0; code < 256; ++code) {
            const FaceGlyph& g = face->glyphs[static_cast<std::size_t>(code)];
            // Each of the 256 codes has a positive advance no wider than maxWidth, and the rows
            // from the face height up to kMaxCellHeight must be empty.
            EXPECT_GT(g.advance, 0) << face->name << " " << code;
            EXPECT_LE(g.advance, face->maxWidth) << face->name << " " << code;
            for (int row = face->height; row < kMaxCellHeight; ++row)
                EXPECT_EQ(g.rows[static_cast<std::size_t>(row)], 0) << face->name << " " << code;
        }
    // Umlauts are whole characters, not boxes.
    EXPECT_NE(kSystemFace.Glyph('\xC4').rows, kSystemFace.Glyph('\x01').rows);
    EXPECT_NE(kHelvFace.Glyph('\xFC').rows, kHelvFace.Glyph('\x01').rows);
}

TEST(Faces, CharsThatFitCountWholeCharacters) {
    const FontFace& f = kSystemFace;
    const std::string_view text = "Installing in:";
    // A width equal to the text's own width fits every character.
    EXPECT_EQ(f.CharsThatFit(text, f.TextWidth(text)), text.size());
    EXPECT_EQ(f.CharsThatFit(text, f.TextWidth("Inst")), 4u);
    // The fifth character is 'a', so one pixel short of its full width still gives 4: only whole
    // characters count.
    EXPECT_EQ(f.CharsThatFit(text, f.TextWidth("Inst") + f.CharWidth('a') - 1), 4u);
    // A zero width fits no characters.
    EXPECT_EQ(f.CharsThatFit(text, 0), 0u);
}

TEST(Faces, RequestsFindTheirFaceByNameAndTheSystemFontOtherwise) {
    struct Case {
        const char* name;
        const FontFace* face;
    };
    // Names match regardless of case and include some alternative names, while unknown and empty
    // names fall back to the System face.
    for (const Case& c :
         {Case{"Helv", &kHelvFace}, Case{"helv", &kHelvFace}, Case{"MS Sans Serif", &kHelvFace},
          Case{"Courier", &kCourierFace}, Case{"COURIER NEW", &kCourierFace},
          Case{"System", &kSystemFace}, Case{"Wingdings", &kSystemFace}, Case{"", &kSystemFace}})
        EXPECT_EQ(&MatchFace(c.name), c.face) << c.name;
}

using FontObjects = SurfaceTest;

TEST_F(FontObjects, ACreatedFontMeasuresAndDrawsInItsFace) {
    LOGFONT request{};
    // A height of -11 and bold weight still give the Helv face with its 13-row cell, as the
    // metrics below show.
    request.lfHeight = -11;
    request.lfWeight = FW_BOLD;
    std::strcpy(request.lfFaceName, "Helv");
    const HFONT helv = CreateFontIndirect(&request);
    ASSERT_FALSE(IsNull(helv));
    EXPECT_EQ(&FaceOf(helv), &kHelvFace);
    EXPECT_TRUE(IsNull(CreateFontIndirect(nullptr)));

    const HFONT previous = SelectObject(hdc, helv);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 11);
    // Descent is height minus ascent: 13 - 11 = 2.
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmAveCharWidth, kHelvFace.averageWidth);
    EXPECT_EQ(LOWORD(GetTextExtent(hdc, "Helv", 4)), kHelvFace.TextWidth("Helv"));
    EXPECT_EQ(HIWORD(GetTextExtent(hdc, "Helv", 4)), 13);
    EXPECT_TRUE(TextOut(hdc, 0, 0, "H", 1));
    EXPECT_GT(Count({0, 0, kHelvFace.CharWidth('H'), 13}, kBlack), 0);
    EXPECT_EQ(Count({0, 13, 64, 48}, kBlack), 0) << "nothing below the 13-row cell";
    EXPECT_FALSE(DeleteObject(helv)) << "selected";
    SelectObject(hdc, previous);
    // helv can be deleted only after the previous font has been selected back.
    EXPECT_TRUE(DeleteObject(helv));

    // The stock fonts: System, the variable "Helv" and the fixed Courier.
    EXPECT_EQ(&FaceOf(HandleCast<HFONT>(GetStockObject(SYSTEM_FONT))), &kSystemFace);
    EXPECT_EQ(&FaceOf(HandleCast<HFONT>(GetStockObject(ANSI_VAR_FONT))), &kHelvFace);
    EXPECT_EQ(&FaceOf(HandleCast<HFONT>(GetStockObject(ANSI_FIXED_FONT))), &kCourierFace);
    // A null font handle falls back to the System face.
    EXPECT_EQ(&FaceOf(HFONT{}), &kSystemFace);
}

}  // namespace
}  // namespace gdi::testing
