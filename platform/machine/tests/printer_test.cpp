// The machine's printer: device contexts of the PDF driver, their metrics, the escapes of a job
// and the pages of the PDF file each job writes.
#include "platform/machine/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/machine/machine.h"
#include "platform/machine/tests/pdf_reader.h"
#include "platform/user/frontend.h"
#include "testkit/test_machine.h"

using testkit::TempFolder;

namespace {

// Stands in for the frontend and records each job reported through PrintJob; titles, files and
// pages grow together, so index i in all three describes the same job.
class Jobs : public platform::Frontend {
  public:
    bool WaitForInput(std::optional<DWORD>) override { return false; }
    void PrintJob(std::string_view title, std::string_view file, int count) override {
        titles.emplace_back(title);
        files.emplace_back(file);
        pages.push_back(count);
    }
    std::vector<std::string> titles, files;
    std::vector<int> pages;
};

class PrinterTest : public ::testing::Test {
  protected:
    // Installs jobs_ so that print jobs finished during a test are recorded here, and TearDown
    // puts the earlier frontend back.
    void SetUp() override { previous_ = platform::SetFrontend(&jobs_); }
    void TearDown() override { platform::SetFrontend(previous_); }
    void Settings(const std::string& printer) { machine_.Settings(printer); }

    testkit::TestMachine machine_{testkit::MachineShape().OwnFolder()};
    // Refers into machine_, so it must stay declared after machine_: members are initialised in
    // declaration order.
    const testkit::TempFolder& dir_ = machine_.Dir();
    Jobs jobs_;
    platform::Frontend* previous_ = nullptr;
};

TEST_F(PrinterTest, PagesAndFontFollowPaperAndResolution) {
    struct Case {
        const char* settings;
        // Line height is a sixth of an inch: 50 pixels at 300 dpi, 100 at 600. Letter at 300 dpi
        // gives 2400 by 3000, an 8 by 10 inch area. The lower-case "letter" in the last case must
        // be accepted too.
        int dpi, width, height, lineHeight;
    } cases[] = {
        {"", 300, 2330, 3207, 50},
        {"[Printer]\nPaper=Letter\nResolution=300\n", 300, 2400, 3000, 50},
        {"[Printer]\nPaper=letter\nResolution=600\n", 600, 4800, 6000, 100},
    };
    for (const Case& c : cases) {
        // The loop depends on each new setting being used by the CreateDC that follows it.
        Settings(c.settings);
        const HDC dc = CreateDC("PSCRIPT", "PDF Drucker", "LPT1:", nullptr);
        ASSERT_FALSE(IsNull(dc)) << c.settings;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi) << c.settings;
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width) << c.settings;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height) << c.settings;
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, c.lineHeight) << c.settings;
        // Ten characters span one inch, so each is 30 pixels wide at 300 dpi and the width of ten
        // equals the dpi.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, "ABCDEFGHIJ", 10)), c.dpi) << "10 characters an inch";
        DeleteDC(dc);
    }
    // A DC is made only for the PSCRIPT driver with a non-empty device name.
    EXPECT_TRUE(IsNull(CreateDC("DISPLAY", "x", "y", nullptr)));
    EXPECT_TRUE(IsNull(CreateDC("PSCRIPT", "", "LPT1:", nullptr)));
}

TEST_F(PrinterTest, EachJobIsAPdfWithOnePagePerFrameAndItsText) {
    Settings("[Printer]\nPaper=Letter\nFolder=out\n");
    const HDC dc = CreateDC("PSCRIPT", "PDF", "LPT1:", nullptr);
    const char title[] = "Beispiel - C:\\LIES.TXT";
    // The length passed leaves out the string's terminating NUL.
    ASSERT_GT(Escape(dc, STARTDOC, sizeof title - 1, title, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The 0xFC byte must come out as the two UTF-8 bytes checked below.
    TextOut(dc, 0, 0, "Erste Seite \xFC", 13);
    // y = 50 is one line height at 300 dpi, so this text lands on the next line.
    TextOut(dc, 0, 50, "zweite Zeile", 12);
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOut(dc, 0, 0, "Seite zwei", 10);
    // This second NEWFRAME ends page two and begins a third page, which gets no text.
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    // The page NEWFRAME began stays empty: it is not emitted.
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    // After ENDDOC no document is open, so a further frame is refused.
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR) << "no document";
    DeleteDC(dc);

    // The first job goes into the configured folder as JOB0001.PDF.
    const auto pdf = dir_ / "out" / "JOB0001.PDF";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(jobs_.files.size(), 1u);
    EXPECT_EQ(jobs_.files[0], pdf.string());
    EXPECT_EQ(jobs_.titles[0], title);
    // The empty third page is not counted, so the count is 2 and not 3.
    EXPECT_EQ(jobs_.pages[0], 2);
    const auto pages = pdf_test::PageTexts(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pdf_test::Lines(pages[0]),
              (std::vector<std::string>{"Erste Seite \xC3\xBC", "zweite Zeile"}));
    EXPECT_EQ(pdf_test::Lines(pages[1]), (std::vector<std::string>{"Seite zwei"}));
    EXPECT_EQ(pdf_test::Title(pdf), "Beispiel - C:\\LIES.TXT");
}

TEST_F(PrinterTest, EscapesOutOfTurnAndAnUnwritableFolderFail) {
    // A plain file named blocked sits where the folder would go, so the output folder can never be
    // made.
    Settings("[Printer]\nFolder=blocked/out\n");
    dir_.File("blocked", "a file where the folder would be");
    const HDC dc = CreateDC("PSCRIPT", "PDF", "LPT1:", nullptr);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), SP_ERROR);
    EXPECT_TRUE(jobs_.files.empty());
    DeleteDC(dc);
    // Once DeleteDC has run, the handle is no longer accepted.
    EXPECT_EQ(Escape(dc, STARTDOC, 4, "Test", nullptr), SP_ERROR) << "a released device context";
}

TEST_F(PrinterTest, AnAbandonedJobLeavesNoFile) {
    Settings("[Printer]\nFolder=out\n");
    HDC dc = CreateDC("PSCRIPT", "PDF", "LPT1:", nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 1, "A", nullptr), 0);
    TextOut(dc, 0, 0, "x", 1);
    // Deleting the DC before ENDDOC drops the job just as ABORTDOC does below.
    DeleteDC(dc);  // never ended
    dc = CreateDC("PSCRIPT", "PDF", "LPT1:", nullptr);
    ASSERT_GT(Escape(dc, STARTDOC, 1, "B", nullptr), 0);
    EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    // is_empty throws on a missing path, so this also requires the out folder to exist.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "out"));
    EXPECT_TRUE(jobs_.files.empty());
}

}  // namespace
