/*
 * Checks the installer's built-in resources as the resource accessors return them: the string
 * table with its German and English halves, the 14 dialog templates and the icon. Two local
 * helpers, Find and Item, look up a template by name and a control by id. When the entry is absent
 * they throw std::runtime_error, so the test fails with the name or id in the message rather than
 * using a bad reference. The dialog tests first check that every name TemplateNamesFor gives in
 * either language exists, then compare geometry, styles and texts of chosen controls. Texts are
 * compared byte for byte in a single-byte code page.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "installer/resources/dialog_templates.h"
#include "installer/resources/installer_resources.h"
#include "installer/resources/tessaro_icon.h"
#include "installer/startup/language.h"
#include "installer/state/ids.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window_styles.h"

using installer::DialogTemplateNameSet;

namespace {

// Ids 1 to 41 hold the German strings and id + 100 the English ones, so 10 and 110 are the same
// message in two languages.
TEST(StringTableTest, GermanAtOneToFortyOneEnglishHundredAbove) {
    const StringTable table = installer::resources::InstallerStringTable();
    // ASSERT stops the test at the first missing id, before at() is reached for it.
    for (UINT id = 1; id <= 41; ++id) {
        ASSERT_TRUE(table.contains(id)) << id;
        ASSERT_TRUE(table.contains(id + 100)) << id + 100;
        EXPECT_FALSE(table.at(id).empty()) << id;
        EXPECT_FALSE(table.at(id + 100).empty()) << id + 100;
    }
    // 41 German plus 41 English entries; any other id, such as 42 or 99, would raise the count.
    EXPECT_EQ(table.size(), 82u);
    // Windows-1252, not UTF-8: one byte per umlaut and the acute accent.
    EXPECT_EQ(table.at(10), "Installation kann nur einmal ausgef\xFChrt werden !");
    // 126 is English message 26, the partner of the German text that the missing-script tests
    // expect.
    EXPECT_EQ(table.at(126),
              "Could not find configuration file \xB4install.ini\xB4!\nProgram will be "
              "cancelled.");
    // Only a part is checked: the question follows a line break inside the text.
    EXPECT_NE(table.at(20).find("\nSind Sie sicher, da\xDF Sie"), std::string::npos);
    EXPECT_EQ(table.at(7), "Zu wenig Speicher !");
    // 141 is English entry 41, the last of the table.
    EXPECT_EQ(table.at(141), "total:");
}

// A set holds each template name once, so a duplicate name lowers the final count instead of
// passing unseen.
TEST(DialogTemplatesTest, EveryDialogInBothLanguages) {
    std::set<std::string> names;
    for (const DialogTemplate& t : installer::resources::InstallerDialogTemplates())
        names.insert(t.name);
    for (const bool german : {true, false}) {
        const DialogTemplateNameSet n = installer::TemplateNamesFor(german);
        for (const std::string& name : {n.MainDialog, n.InstallOptions, n.OptionFiles, n.Overwrite,
                                        n.AskForIniChange, n.MakeIniChange, n.FileView})
            EXPECT_TRUE(names.contains(name)) << name;
    }
    // Seven dialogs in two languages give 14 names; a name shared by both languages makes the
    // count too small, and a spare template makes it too large.
    EXPECT_EQ(names.size(), 14u);
}

// Linear search returning the first match by reference, so call sites can chain .text or .caption;
// an unknown name throws instead.
const DialogTemplate& Find(const std::vector<DialogTemplate>& all, const std::string& name) {
    for (const DialogTemplate& t : all)
        if (t.name == name) return t;
    throw std::runtime_error("no template " + name);
}

// First control with this id in the one template; the exception names both the id and the
// template.
const DialogItemTemplate& Item(const DialogTemplate& t, int id) {
    for (const DialogItemTemplate& item : t.items)
        if (item.id == id) return item;
    throw std::runtime_error("no control " + std::to_string(id) + " in " + t.name);
}

// Both main dialogs must agree in everything but their texts: a class equal to the template name,
// style, position, font and ten controls.
TEST(DialogTemplatesTest, MainDialogAsTheShellExpectsIt) {
    const auto all = installer::resources::InstallerDialogTemplates();
    for (const char* name : {"TESSARO", "TESSARO_ALT"}) {
        const DialogTemplate& t = Find(all, name);
        EXPECT_EQ(t.className, name);
        EXPECT_EQ(t.style, 0x90CA0040u);
        // RECT only bundles four numbers for one comparison: x, y, cx, cy, not left, top, right,
        // bottom.
        EXPECT_EQ((RECT{t.x, t.y, t.cx, t.cy}), (RECT{12, 71, 265, 98}));
        EXPECT_EQ(t.fontName, "System");
        EXPECT_EQ(t.pointSize, 9);
        EXPECT_EQ(t.items.size(), 10u);
        // Only the low word of the style, the control's own bits, is compared, so the window bits
        // in the high word may vary.
        EXPECT_EQ(Item(t, installer::kTargetDirectoryControl).style & 0xFFFF, 0x480u);
        EXPECT_EQ(Item(t, installer::kCurrentFileBar).className, "SH_PERCENTBAR");
        EXPECT_EQ(Item(t, installer::kTotalBar).className, "SH_PERCENTBAR");
        // Exact equality: the frame carries no other style bit.
        EXPECT_EQ(Item(t, installer::kCurrentFileFrame).style, SS_BLACKFRAME);
        EXPECT_TRUE(Item(t, installer::kCurrentFileControl).style & WS_DISABLED);
        const DialogItemTemplate& help = Item(t, installer::kHelpButton);
        EXPECT_EQ((RECT{help.x, help.y, help.cx, help.cy}), (RECT{221, 78, 41, 14}));
        const DialogItemTemplate& bar = Item(t, installer::kTotalBar);
        EXPECT_EQ((RECT{bar.x, bar.y, bar.cx, bar.cy}), (RECT{6, 84, 207, 12}));
    }
    // Id 2 is IDCANCEL, whose text differs per language.
    EXPECT_EQ(Item(Find(all, "TESSARO"), 2).text, "Abbruch");
    EXPECT_EQ(Item(Find(all, "TESSARO_ALT"), 2).text, "Cancel");
    EXPECT_EQ(Item(Find(all, "TESSARO"), installer::kOptionsButton).text, "&Optionen...");
    EXPECT_EQ(Item(Find(all, "TESSARO_ALT"), installer::kHelpButton).text, "&Help");
}

TEST(DialogTemplatesTest, TextsOfTheOtherDialogs) {
    const auto all = installer::resources::InstallerDialogTemplates();
    // The literal is split after the hex escape because a following hex digit such as 'b' would
    // otherwise be read as part of the escape.
    EXPECT_EQ(Find(all, "OVDLG").caption,
              "Best\xE4tigung Datei \xFC"
              "berschreiben");
    EXPECT_EQ(Item(Find(all, "OVDLG"), installer::kOverwriteAllButton).text,
              "&Alle \xFC"
              "berschreiben");
    EXPECT_EQ(Item(Find(all, "OVDLG_ALT"), installer::kOverwriteAllButton).text, "&Overwrite all");
    EXPECT_EQ(Find(all, "INSTOPT").caption, "Installationsoptionen");
    // The English options caption comes from INSTOPT1_ALT, the option-files dialog, not from
    // INSTOPT_ALT.
    EXPECT_EQ(Find(all, "INSTOPT1_ALT").caption, "Options");
    // German and English versions of this dialog differ in height by one unit.
    EXPECT_EQ(Find(all, "ASKFORCHGINI").cy, 107);
    EXPECT_EQ(Find(all, "ASKFORCHGINI_ALT").cy, 108);
    EXPECT_EQ(Item(Find(all, "ASKFORCHGINI"), installer::kNoChangesChoice).text,
              "&Keine \xC4nderungen.");
    EXPECT_EQ(Find(all, "MK_INICHG_ALT").caption, "Revision of file %s");
    // Split again after the escape, as the next character is the mnemonic ampersand.
    EXPECT_EQ(Item(Find(all, "MK_INICHG"), 2).text,
              "\xDC&"
              "bergehen");
    EXPECT_TRUE(Item(Find(all, "MK_INICHG"), installer::kReviewUnchangedBox).style & ES_READONLY);
    EXPECT_EQ(Find(all, "FILEVIEW").caption, "Datei lesen");
    EXPECT_EQ(Item(Find(all, "FILEVIEW_ALT"), 2).text, "&Cancel");
    // Ids 101 to 120 must all exist in the German options dialog; Item throws for a missing one.
    for (int id = 101; id <= 120; ++id) EXPECT_NO_THROW(Item(Find(all, "INSTOPT"), id)) << id;
}

// Each row is a string of width characters, one per pixel, each either '.' or a character
// IconColour maps.
TEST(IconTest, ThirtyTwoSquareInKnownColours) {
    const installer::resources::IconImage& icon = installer::resources::TessaroIcon();
    EXPECT_EQ(icon.name, "TESSARO");
    ASSERT_EQ(icon.height, 32);
    for (const std::string_view row : icon.rows) {
        ASSERT_EQ(static_cast<int>(row.size()), icon.width);
        // IconColour's result is used as a truth value; an unmapped character fails and is
        // printed.
        for (const char c : row) EXPECT_TRUE(c == '.' || installer::resources::IconColour(c)) << c;
    }
}

}  // namespace
