// The formulas that fit the options dialog to the options it shows.
#include <gtest/gtest.h>

#include "installer/engine/dialogs/option_dialogs.h"

namespace installer::engine::dialogs {
namespace {

TEST(OptionLayoutTest, HeightReachesTwoBoxHeightsBelowTheLastBox) {
    const RECT dialog{100, 50, 500, 400};
    const RECT lastBox{110, 150, 300, 170};
    EXPECT_EQ(engine::dialogs::FittedOptionsHeight(dialog, lastBox), 170 - 50 + 40);
}

TEST(OptionLayoutTest, OkAndCancelOnOneLine) {
    const OptionButtonPlacement at = PlaceOptionButtons(400, 200, 80, 24, 4);
    EXPECT_EQ(at.y, 200 - 8 - 24);
    EXPECT_EQ(at.okX, (400 - 160) / 4);
    EXPECT_EQ(at.cancelX, 60 + 80 + 120);
    // A client narrower than both buttons: signed divisions.
    const OptionButtonPlacement narrow = PlaceOptionButtons(150, 100, 80, 24, 4);
    EXPECT_EQ(narrow.okX, -2);
    EXPECT_EQ(narrow.cancelX, -2 + 80 - 5);
}

}  // namespace
}  // namespace installer::engine::dialogs
