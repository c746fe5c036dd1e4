/*
 * Tests the DOS directory search. FindFirst starts a search from a pattern and an attribute mask
 * and fills a FindRecord, and FindNext carries the search on from that record until LastError
 * tells why it stopped. FindTest builds a small C: drive. Hidden, system and archive attributes
 * are set only when the host accepts the extended attribute probed in SetUp, so tests that need
 * them check xattrs_ and skip or narrow their checks otherwise.
 */
#include "platform/machine/find.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <set>
#include <string>

#include "platform/machine/attributes.h"
#include "platform/machine/dos_error.h"
#include "testkit/machine_test.h"

namespace {

namespace fs = std::filesystem;

// Reports whether the host file system accepts a write of the user.DOSATTRIB extended attribute on
// `file`. SetUp uses the answer to decide whether hidden, system and archive attributes are set at
// all.
bool HostKeepsDosAttributes(const fs::path& file) {
    return ::setxattr(file.c_str(), "user.DOSATTRIB", "0x00", 4, 0) == 0;
}

// Collects every name a search finds as a set, so the order of entries does not matter. The
// expectation after the loop also holds when FindFirst finds nothing at all, as with mask 0x08.
std::set<std::string> FindAll(const std::string& pattern, unsigned mask) {
    std::set<std::string> names;
    dos::FindRecord record;
    for (bool found = dos::FindFirst(pattern, record, mask); found; found = dos::FindNext(record))
        names.insert(record.name);
    EXPECT_EQ(dos::LastError(), dos::Error::kNoMoreFiles);
    return names;
}

class FindTest : public testkit::MachineTest {
  protected:
    void SetUp() override {
        testkit::MachineTest::SetUp();
        dir_.File("c/normal.txt", "1234567");
        dir_.File("c/ro.txt", "x");
        dir_.File("c/hidden.txt", "x");
        dir_.File("c/sys.dat", "x");
        dir_.File("c/arc", "x");
        dir_.File("c/sub/inner.txt", "x");
        xattrs_ = HostKeepsDosAttributes(C("normal.txt"));
        // Read-only is set whatever the probe said, so the tests expect RO.TXT to carry it on
        // every host.
        ASSERT_TRUE(dos::SetFileAttr("C:\\RO.TXT", dos::kAttrReadOnly));
        if (xattrs_) {
            ASSERT_TRUE(dos::SetFileAttr("C:\\HIDDEN.TXT", dos::kAttrHidden));
            ASSERT_TRUE(dos::SetFileAttr("C:\\SYS.DAT", dos::kAttrSystem | dos::kAttrReadOnly));
            ASSERT_TRUE(dos::SetFileAttr("C:\\ARC", dos::kAttrArchive));
        }
    }
    bool xattrs_ = false;
};

struct MaskCase {
    unsigned mask;
    std::set<std::string> names;
};

class FindMaskTest : public FindTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(FindMaskTest, HiddenSystemAndDirectoriesOnlyWhenAsked) {
    // Without the attributes, HIDDEN.TXT and SYS.DAT would be found under every mask and the
    // expected sets would not hold.
    if (!xattrs_) GTEST_SKIP() << "the host file system keeps no extended attributes";
    EXPECT_EQ(FindAll("C:\\*.*", GetParam().mask), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FindMaskTest,
    testing::Values(MaskCase{0x00, {"NORMAL.TXT", "RO.TXT", "ARC"}},
                    MaskCase{0x21, {"NORMAL.TXT", "RO.TXT", "ARC"}},
                    MaskCase{0x02, {"NORMAL.TXT", "RO.TXT", "ARC", "HIDDEN.TXT"}},
                    MaskCase{0x04, {"NORMAL.TXT", "RO.TXT", "ARC", "SYS.DAT"}},
                    MaskCase{0x10, {"NORMAL.TXT", "RO.TXT", "ARC", "SUB"}},
                    MaskCase{0x37, {"NORMAL.TXT", "RO.TXT", "ARC", "HIDDEN.TXT", "SYS.DAT", "SUB"}},
                    MaskCase{0x08, {}}));

TEST_F(FindTest, ReportsAttributesSizeAndTime) {
    ASSERT_TRUE(dos::SetFileTime("C:\\NORMAL.TXT", dos::DosTime{0x1C2F, 0x5A62}));
    dos::FindRecord record;
    // A lower-case pattern still matches the upper-case DOS name. Size 7 is the length of the text
    // written in SetUp, and the single match leaves FindNext nothing to return.
    ASSERT_TRUE(dos::FindFirst("c:\\normal.*", record, 0));
    EXPECT_STREQ(record.name, "NORMAL.TXT");
    EXPECT_EQ(record.size, 7u);
    EXPECT_EQ(record.attrib, 0);
    EXPECT_EQ(record.wr_date, 0x1C2F);  // 1994-01-15
    EXPECT_EQ(record.wr_time, 0x5A62);  // 11:19:04
    EXPECT_FALSE(dos::FindNext(record));

    ASSERT_TRUE(dos::FindFirst("C:\\RO.TXT", record, 0));
    EXPECT_EQ(record.attrib, dos::kAttrReadOnly);
    if (xattrs_) {
        // Mask 0x07 is passed because, as the mask cases show, a search with mask 0 leaves SYS.DAT
        // out.
        ASSERT_TRUE(dos::FindFirst("C:\\SYS.DAT", record, 0x07));
        EXPECT_EQ(record.attrib, dos::kAttrSystem | dos::kAttrReadOnly);
        EXPECT_EQ(dos::GetFileAttr("C:\\ARC"), dos::kAttrArchive);
    }
    EXPECT_EQ(dos::GetFileAttr("C:\\SUB"), dos::kAttrDirectory);
}

TEST_F(FindTest, SubdirectoriesListDotEntriesFirst) {
    dos::FindRecord record;
    // With 0x10 the two dot entries come before the file. With mask 0 below they are left out,
    // leaving only INNER.TXT.
    ASSERT_TRUE(dos::FindFirst("C:\\SUB\\*.*", record, 0x10));
    EXPECT_STREQ(record.name, ".");
    EXPECT_EQ(record.attrib & dos::kAttrDirectory, dos::kAttrDirectory);
    ASSERT_TRUE(dos::FindNext(record));
    EXPECT_STREQ(record.name, "..");
    ASSERT_TRUE(dos::FindNext(record));
    EXPECT_STREQ(record.name, "INNER.TXT");
    EXPECT_FALSE(dos::FindNext(record));
    EXPECT_EQ(FindAll("C:\\SUB\\*.*", 0), (std::set<std::string>{"INNER.TXT"}));
}

TEST_F(FindTest, NoMatchAndMissingFolder) {
    dos::FindRecord record;
    EXPECT_FALSE(dos::FindFirst("C:\\*.EXE", record, 0x37));
    EXPECT_EQ(dos::LastError(), dos::Error::kNoMoreFiles);
    EXPECT_FALSE(dos::FindFirst("C:\\NONE\\*.*", record, 0x37));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    // A path that runs through a file instead of a folder fails with the same code as a missing
    // folder, not with kNoMoreFiles.
    EXPECT_FALSE(dos::FindFirst("C:\\NORMAL.TXT\\*.*", record, 0x37));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    EXPECT_FALSE(dos::FindNext(record));
}

TEST_F(FindTest, NestedAndAbandonedSearchesKeepTheirPlace) {
    dos::FindRecord outer;
    ASSERT_TRUE(dos::FindFirst("C:\\*.*", outer, 0x10));
    std::set<std::string> names{outer.name};
    // Searches nobody finishes must not disturb the one in progress.
    for (int i = 0; i < 200; ++i) {
        dos::FindRecord abandoned;
        ASSERT_TRUE(dos::FindFirst("C:\\SUB\\*.*", abandoned, 0));
    }
    while (dos::FindNext(outer)) names.insert(outer.name);
    // With attributes, mask 0x10 finds NORMAL.TXT, RO.TXT, ARC and SUB, which makes 4. Without
    // them, HIDDEN.TXT and SYS.DAT carry no attributes and are found too, which makes 6.
    EXPECT_EQ(names.size(), xattrs_ ? 4u : 6u);
}

}  // namespace
