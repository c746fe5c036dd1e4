/*
 * Tests the DOS file layer on a test machine. It covers read-only attributes, renaming and
 * deleting, directories and the current drive, raw handle I/O through the Windows calls, file
 * times, free disk space, buffered streams in text and binary mode, and the way OpenFile searches
 * the Windows folders. Each TEST_F runs on testkit::MachineTest; host files are set up through
 * dir_ and read back with TempFolder::Read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>

#include "platform/machine/attributes.h"
#include "platform/machine/current_dir.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/stream.h"
#include "platform/machine/win_files.h"
#include "testkit/machine_test.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;

class FilesTest : public testkit::MachineTest {};

// Setting read-only also clears the host's owner-write permission. After that, opening for
// writing, creating, removing and renaming onto the file all fail, while reading still works and a
// write through the read handle returns -1.
TEST_F(FilesTest, ReadOnlyIsEnforcedByTheLayer) {
    dir_.File("c/locked.txt", "original");
    dir_.File("c/other.txt", "other");
    ASSERT_TRUE(dos::SetFileAttr("C:\\LOCKED.TXT", dos::kAttrReadOnly));
    EXPECT_EQ(fs::status(C("locked.txt")).permissions() & fs::perms::owner_write, fs::perms::none);

    EXPECT_EQ(dos::Open("C:\\LOCKED.TXT", dos::kOpenWrite), dos::kNoHandle);
    EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    EXPECT_EQ(dos::Open("C:\\LOCKED.TXT", dos::kOpenReadWrite), dos::kNoHandle);
    EXPECT_EQ(dos::Create("C:\\LOCKED.TXT"), dos::kNoHandle);
    EXPECT_FALSE(dos::Remove("C:\\LOCKED.TXT"));
    EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    EXPECT_FALSE(dos::Rename("C:\\OTHER.TXT", "C:\\LOCKED.TXT"));
    EXPECT_EQ(TempFolder::Read(C("locked.txt")), "original");

    dos::File reader = dos::File::OpenExisting("C:\\LOCKED.TXT", dos::kOpenRead);
    ASSERT_TRUE(reader);
    char text[8];
    EXPECT_EQ(dos::Read(reader.handle(), text, sizeof text), 8);
    EXPECT_EQ(dos::Write(reader.handle(), "x", 1), -1);

    ASSERT_TRUE(dos::SetFileAttr("C:\\LOCKED.TXT", dos::kAttrNormal));
    EXPECT_EQ(dos::GetFileAttr("C:\\LOCKED.TXT"), dos::kAttrNormal);
    EXPECT_TRUE(dos::Remove("C:\\LOCKED.TXT"));
    EXPECT_FALSE(fs::exists(C("locked.txt")));
}

// A rename never replaces an existing target (kAccessDenied) and never crosses drives
// (kNotSameDevice), but it may move a file into another directory on the same drive, whatever the
// case of the names. Remove refuses a directory.
TEST_F(FilesTest, RenameAndDeleteFollowDosRules) {
    dir_.File("c/a.txt", "a");
    dir_.File("c/b.txt", "b");
    EXPECT_FALSE(dos::Rename("C:\\A.TXT", "C:\\B.TXT"));
    EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    EXPECT_FALSE(dos::Rename("C:\\A.TXT", "A:\\A.TXT"));
    EXPECT_EQ(dos::LastError(), dos::Error::kNotSameDevice);
    EXPECT_FALSE(dos::Rename("C:\\NONE.TXT", "C:\\X.TXT"));
    EXPECT_EQ(dos::LastError(), dos::Error::kFileNotFound);
    ASSERT_TRUE(dos::MkDir("C:\\Dir"));
    ASSERT_TRUE(dos::Rename("c:\\a.txt", "c:\\dir\\moved.txt"));
    EXPECT_EQ(TempFolder::Read(C("DIR/MOVED.TXT")), "a");
    EXPECT_FALSE(dos::Remove("C:\\DIR"));
    EXPECT_FALSE(dos::Remove("C:\\A.TXT"));
    EXPECT_EQ(dos::LastError(), dos::Error::kFileNotFound);
}

// Creating an existing directory or one under a missing parent fails. A directory cannot be
// removed while it is current (kCurrentDirectory) or while it is not empty (kAccessDenied), and
// the root can never be removed. SetDisk and GetDisk count from 0 for A.
TEST_F(FilesTest, DirectoriesAndTheCurrentDirectory) {
    ASSERT_TRUE(dos::MkDir("C:\\PROGRAMM"));
    EXPECT_FALSE(dos::MkDir("C:\\PROGRAMM"));
    EXPECT_FALSE(dos::MkDir("C:\\NONE\\SUB"));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    ASSERT_TRUE(dos::ChDir("C:\\programm"));
    EXPECT_FALSE(dos::ChDir("C:\\NOWHERE"));
    EXPECT_EQ(dos::CurrentDirectory(), "C:\\PROGRAMM");
    {
        dos::File file = dos::File::CreateNew("data.txt");
        ASSERT_TRUE(file);
    }
    EXPECT_TRUE(fs::exists(C("PROGRAMM/DATA.TXT")));
    EXPECT_FALSE(dos::RmDir("C:\\PROGRAMM"));
    EXPECT_EQ(dos::LastError(), dos::Error::kCurrentDirectory);
    ASSERT_TRUE(dos::ChDir("\\"));
    EXPECT_FALSE(dos::RmDir("C:\\PROGRAMM"));
    EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    ASSERT_TRUE(dos::Remove("C:\\PROGRAMM\\DATA.TXT"));
    EXPECT_TRUE(dos::RmDir("C:\\PROGRAMM"));
    EXPECT_FALSE(dos::RmDir("C:\\"));

    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_TRUE(dos::SetDisk(0));
    EXPECT_EQ(dos::GetDisk(), 0);
    EXPECT_FALSE(dos::SetDisk(3));
    EXPECT_EQ(dos::LastError(), dos::Error::kInvalidDrive);
}

TEST_F(FilesTest, RawIoThroughSmallHandles) {
    const HFILE file = _lcreat("C:\\RAW.BIN", ATTR_NORMAL);
    ASSERT_GE(file, 5);
    EXPECT_LT(file, 255);
    EXPECT_EQ(_lwrite(file, "hello world", 11), 11u);
    EXPECT_EQ(_llseek(file, 5, 0), 5);
    EXPECT_EQ(_lwrite(file, "", 0), 0u);  // cuts the file here
    EXPECT_EQ(_llseek(file, 0, 2), 5);
    // Seeking to before the start of the file fails with HFILE_ERROR.
    EXPECT_EQ(_llseek(file, -10, 1), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(TempFolder::Read(C("RAW.BIN")), "hello");

    const HFILE in = _lopen("c:\\raw.bin", OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(in, HFILE_ERROR);
    char buffer[16] = {};
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(_lread(in, buffer, sizeof buffer), 0u);
    EXPECT_EQ(_lwrite(in, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(dos::FileLength(in), 5);
    EXPECT_EQ(_lclose(in), 0);
    EXPECT_EQ(_lopen("C:\\NONE.BIN", OF_READ), HFILE_ERROR);
    // Handle 77 was never opened, so the read fails.
    EXPECT_EQ(_lread(77, buffer, 1), static_cast<UINT>(HFILE_ERROR));
    // Every handle opened in this test has been closed again.
    EXPECT_EQ(dos::OpenHandleCount(), 0);
}

// The stamp must survive a write made after it through the same handle, and the close that
// follows.
TEST_F(FilesTest, TimeSetThroughTheHandleSurvivesLaterWrites) {
    const dos::DosTime stamp{0x1A21, 0x6000};  // 1993-01-01 12:00:00
    {
        dos::File file = dos::File::CreateNew("C:\\STAMP.TXT");
        ASSERT_TRUE(file);
        ASSERT_TRUE(dos::SetFileTime(file.handle(), stamp));
        EXPECT_EQ(dos::Write(file.handle(), "late", 4), 4);
    }
    const auto time = dos::GetFileTime(std::string_view("C:\\STAMP.TXT"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->date, stamp.date);
    EXPECT_EQ(time->time, stamp.time);
}

TEST(DosTimeTest, WordsRoundTripAndClamp) {
    // Each date and time pair must come back unchanged after a conversion to host time and back.
    for (const dos::DosTime t : {dos::DosTime{0x0021, 0x0000}, dos::DosTime{0x1C2F, 0x5A62},
                                 dos::DosTime{0x5A9E, 0xBF7D}}) {  // 2025-04-30 23:59:58
        const dos::DosTime back = dos::ToDosTime(dos::FromDosTime(t));
        EXPECT_EQ(back.date, t.date);
        EXPECT_EQ(back.time, t.time);
    }
    EXPECT_EQ(dos::ToDosTime(0).date, 0x0021);  // 1970 is before DOS's calendar
}

// Each answering drive reports 64 sectors of 512 bytes per cluster and at most kMaxClusters
// clusters, and its total size must fit a signed 32-bit count. Drives 0, 1 and 3 answer and 4 is
// invalid; after InsertDisk(0), drive 1 reports kDriveNotReady.
TEST_F(FilesTest, FreeSpaceFitsThirtyTwoBits) {
    for (int drive : {0, 1, 3}) {
        const auto free = dos::GetDiskFree(drive);
        ASSERT_TRUE(free) << drive;
        EXPECT_EQ(free->sectorsPerCluster, 64);
        EXPECT_EQ(free->bytesPerSector, 512);
        EXPECT_LE(free->availableClusters, free->totalClusters);
        EXPECT_LE(free->totalClusters, dos::kMaxClusters);
        const long long bytes = static_cast<long long>(free->totalClusters) *
                                free->sectorsPerCluster * free->bytesPerSector;
        EXPECT_LE(bytes, static_cast<long long>(INT32_MAX));
    }
    EXPECT_FALSE(dos::GetDiskFree(4));
    EXPECT_EQ(dos::LastError(), dos::Error::kInvalidDrive);
    platform::InsertDisk(0);
    EXPECT_FALSE(dos::GetDiskFree(1));
    EXPECT_EQ(dos::LastError(), dos::Error::kDriveNotReady);
}

// Text-mode writes store "one\ntwo\n" as 10 bytes with CR LF, and Tell already counts the buffered
// bytes. The append adds "three", a Ctrl-Z and "hidden". Reading stops at the Ctrl-Z, so "hidden"
// is never returned and Eof is set.
TEST_F(FilesTest, TextStreamsTranslateLineEnds) {
    {
        auto out = dos::Stream::Open("C:\\TEXT.TXT", "w");
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->PutS("one\ntwo\n"));
        EXPECT_EQ(out->Tell(), 10);
    }
    EXPECT_EQ(TempFolder::Read(C("TEXT.TXT")), "one\r\ntwo\r\n");
    {
        auto out = dos::Stream::Open("C:\\TEXT.TXT", "a");
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->PutS("three\x1Ahidden"));
    }
    auto in = dos::Stream::Open("C:\\TEXT.TXT", "rt");
    ASSERT_TRUE(in);
    char line[8];
    ASSERT_TRUE(in->GetS(line, sizeof line));
    EXPECT_STREQ(line, "one\n");
    ASSERT_TRUE(in->GetS(line, sizeof line));
    EXPECT_STREQ(line, "two\n");
    // With size 4, GetS takes three characters and leaves the rest of the line for the next call.
    ASSERT_TRUE(in->GetS(line, 4));
    EXPECT_STREQ(line, "thr");
    ASSERT_TRUE(in->GetS(line, sizeof line));
    EXPECT_STREQ(line, "ee");
    EXPECT_FALSE(in->GetS(line, sizeof line));
    EXPECT_TRUE(in->Eof());
}

// 10000 bytes pass the 4096-byte buffer more than twice. After "r+b" and a 3-byte read, PutC lands
// at offset 3 because switching to writing moves the handle back over the bytes read ahead.
TEST_F(FilesTest, BinaryStreamsKeepBytes) {
    std::string data(10000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    {
        auto out = dos::Stream::Open("C:\\DATA.BIN", "wb");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Write(data.data(), 100, 100), 100u);
        EXPECT_TRUE(out->Close());
        EXPECT_FALSE(out->Close());
    }
    EXPECT_EQ(TempFolder::Read(C("DATA.BIN")), data);
    auto in = dos::Stream::Open("C:\\DATA.BIN", "r+b");
    ASSERT_TRUE(in);
    std::string back(10000, 'x');
    EXPECT_EQ(in->Read(back.data(), 1, 3), 3u);
    EXPECT_EQ(in->Tell(), 3);
    // Seek flushes the pending '!' before the full read, so the read sees it.
    EXPECT_TRUE(in->PutC('!'));
    EXPECT_TRUE(in->Seek(0, 0));
    EXPECT_EQ(in->Read(back.data(), 1, back.size()), data.size());
    data[3] = '!';
    EXPECT_EQ(back, data);
    EXPECT_FALSE(dos::Stream::Open("C:\\NONE.BIN", "rb"));
    EXPECT_FALSE(dos::Stream::Open("C:\\DATA.BIN", "rx"));
}

// With OF_EXIST, OpenFile finds the DLL in C:\WINDOWS\SYSTEM and fills in the full path; a miss
// sets nErrCode to the DOS error code.
TEST_F(FilesTest, OpenFileSearchesTheWindowsFolders) {
    dir_.File("c/WINDOWS/SYSTEM/CTL3DV2.DLL", "dll");
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("ctl3dv2.dll", &info, OF_EXIST), 1);
    EXPECT_STREQ(info.szPathName, "C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL");
    EXPECT_EQ(info.fFixedDisk, 1);
    EXPECT_EQ(OpenFile("missing.dll", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, static_cast<UINT>(dos::Error::kFileNotFound));
    // OF_PARSE returns 0 and builds the full path even though the file does not exist yet.
    EXPECT_EQ(OpenFile("A:new.txt", &info, OF_PARSE), 0);
    EXPECT_STREQ(info.szPathName, "A:\\NEW.TXT");
    const HFILE file = OpenFile("A:\\NEW.TXT", &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_TRUE(fs::exists(Disk1("NEW.TXT")));
    EXPECT_EQ(OpenFile("A:\\NEW.TXT", &info, OF_DELETE), 1);
    EXPECT_FALSE(fs::exists(Disk1("NEW.TXT")));
}

}  // namespace
