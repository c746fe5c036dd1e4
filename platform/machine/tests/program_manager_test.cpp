// The machine's Program Manager over DDE: the broadcast answered, command blocks carried out on
// group files and PROGMAN.INI and acknowledged, refusals that change nothing, termination, and
// two programs changing one group at the same time.
#include "platform/machine/program_manager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/grp/command_language.h"
#include "common/grp/group_file.h"
#include "common/grp/icon_image.h"
#include "platform/base/profile_file.h"
#include "platform/machine/attributes.h"
#include "platform/machine/machine.h"
#include "platform/machine/progman_commands.h"
#include "platform/user/atoms.h"
#include "platform/user/frontend.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "testkit/test_machine.h"

using testkit::TempFolder;

namespace {

struct Received {
    UINT message;
    HWND from;
    WORD low;
    WORD high;
};

std::vector<Received>& Inbox() {
    static std::vector<Received> inbox;
    return inbox;
}

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_DDE_FIRST && message <= WM_DDE_LAST) {
        Inbox().push_back({message, HandleFromWord<HWND>(static_cast<WORD>(wParam)), LOWORD(lParam),
                           HIWORD(lParam)});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ProgramManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ResetTask();
        Inbox().clear();
        dir_.Folder("c/WINDOWS");
        Machine("");
        instance_ = AddModule("DDETEST", "C:\\DDETEST.EXE", {});
        WNDCLASS wc;
        wc.lpfnWndProc = &ClientProc;
        wc.hInstance = instance_;
        wc.lpszClassName = "DdeTestClient";
        RegisterClass(&wc);
        client_ = CreateWindow("DdeTestClient", "client", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{},
                               instance_, nullptr);
    }
    void TearDown() override { platform::ResetTask(); }

    void Machine(std::string_view settings) { machine_.Settings(settings); }

    // Broadcasts the initiate as a client does; the server's window or null.
    HWND Initiate(std::string_view application = "PROGMAN", std::string_view topic = "PROGMAN") {
        const ATOM a = GlobalAddAtom(application);
        const ATOM t = GlobalAddAtom(topic);
        Inbox().clear();
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, HandleWord(client_), MAKELPARAM(a, t));
        GlobalDeleteAtom(a);
        GlobalDeleteAtom(t);
        HWND server{};
        for (const Received& r : Inbox()) {
            if (r.message != WM_DDE_ACK) continue;
            server = r.from;
            char name[32];
            EXPECT_GT(GlobalGetAtomName(r.low, name, sizeof name), 0u);
            EXPECT_STRCASEEQ(name, "PROGMAN");
            GlobalDeleteAtom(r.low);
            GlobalDeleteAtom(r.high);
        }
        return server;
    }

    // Posts a block to the server, lets it run, and returns the acknowledgement's status word
    // (the block comes back in it and is freed here).
    std::optional<WORD> Execute(HWND server, std::string_view commands,
                                UINT flags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE) {
        const HGLOBAL block = GlobalAlloc(flags, static_cast<DWORD>(commands.size() + 1));
        char* text = static_cast<char*>(GlobalLock(block));
        std::copy(commands.begin(), commands.end(), text);
        GlobalUnlock(block);
        Inbox().clear();
        PostMessage(server, WM_DDE_EXECUTE, HandleWord(client_), MAKELPARAM(0, HandleWord(block)));
        Pump();
        for (const Received& r : Inbox()) {
            if (r.message != WM_DDE_ACK) continue;
            EXPECT_EQ(r.high, HandleWord(block));
            GlobalFree(block);
            return r.low;
        }
        GlobalFree(block);
        return std::nullopt;
    }

    static void Pump() {
        MSG msg;
        while (platform::TakeReadyMessage(&msg)) DispatchMessage(&msg);
    }

    profile::ProfileFile Ini() const {
        return profile::ProfileFile::Load(dir_ / "c/WINDOWS/PROGMAN.INI");
    }

    grp::Group ReadGroup(std::string_view hostName) const {
        const std::string bytes = TempFolder::Read(dir_ / "c/WINDOWS" / hostName);
        std::string error;
        auto group = grp::ReadGroupFile(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
        EXPECT_TRUE(group) << error;
        return group.value_or(grp::Group{});
    }

    testkit::TestMachine machine_;
    const testkit::TempFolder& dir_ = machine_.Dir();
    HINSTANCE instance_{};
    HWND client_{};
};

constexpr WORD kPositive = 0x8000;

TEST_F(ProgramManagerTest, AnswersOnlyItsServiceAndTopic) {
    EXPECT_TRUE(IsNull(Initiate("WINWORD", "PROGMAN")));
    EXPECT_TRUE(IsNull(Initiate("PROGMAN", "SYSTEM")));
    const HWND server = Initiate("progman", "PROGMAN");
    ASSERT_FALSE(IsNull(server));
    EXPECT_EQ(server, platform::ProgramManagerWindow());
    EXPECT_FALSE(IsWindowVisible(server));
    EXPECT_EQ(Initiate(), server);  // one window per task
    // Every atom handed out was given back.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgramManagerTest, SwitchedOffOrWithoutWindowsFolderNobodyAnswers) {
    Machine("[Devices]\nprogman=0\n");
    EXPECT_TRUE(IsNull(Initiate()));
    std::filesystem::remove_all(dir_ / "c/WINDOWS");
    Machine("");
    EXPECT_TRUE(IsNull(Initiate()));
}

TEST_F(ProgramManagerTest, BlockMakesGroupFileAndProgmanIniEntries) {
    const HWND server = Initiate();
    ASSERT_FALSE(IsNull(server));
    dir_.File("c/APP/APP.EXE", "not a Windows program");
    const auto status =
        Execute(server,
                "[CreateGroup(Werkzeuge 1)][AddItem(C:\\APP\\APP.EXE,\"App, neu\",,,96,0,C:\\APP)]"
                "[ShowGroup(Werkzeuge 1,1)]");
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, kPositive);
    const profile::ProfileFile ini = Ini();
    EXPECT_EQ(ini.Get("Groups", "Group1").value_or(""), "C:\\WINDOWS\\WERKZEUG.GRP");
    EXPECT_EQ(ini.Get("Settings", "Order").value_or(""), "1");
    const grp::Group group = ReadGroup("WERKZEUG.GRP");
    EXPECT_EQ(group.name, "Werkzeuge 1");
    ASSERT_EQ(group.slots.size(), 1u);
    ASSERT_TRUE(group.slots[0]);
    const grp::Item& item = *group.slots[0];
    EXPECT_EQ(item.title, "App, neu");
    EXPECT_EQ(item.command, "C:\\APP\\APP.EXE");
    EXPECT_EQ(item.workingDirectory, "C:\\APP");
    EXPECT_EQ(item.x, 96);
    EXPECT_EQ(item.y, 0);
    // No icon in the program file: our default picture, the program file as its source.
    EXPECT_EQ(item.iconPath, "C:\\APP\\APP.EXE");
    EXPECT_EQ(item.icon, grp::DefaultIcon());

    // A second group gets the next number and comes last in the order.
    EXPECT_EQ(Execute(server, "[CreateGroup(Spiele)]"), kPositive);
    EXPECT_EQ(Ini().Get("Groups", "Group2").value_or(""), "C:\\WINDOWS\\SPIELE.GRP");
    EXPECT_EQ(Ini().Get("Settings", "Order").value_or(""), "1 2");
    // CreateGroup of an existing group (any letter case) makes it current, adds nothing.
    EXPECT_EQ(Execute(server, "[CreateGroup(WERKZEUGE 1)][AddItem(C:\\APP\\APP.EXE)]"), kPositive);
    const grp::Group again = ReadGroup("WERKZEUG.GRP");
    ASSERT_EQ(again.slots.size(), 2u);
    EXPECT_EQ(again.slots[1]->title, "APP");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/WERKZEU1.GRP"));
}

TEST_F(ProgramManagerTest, RefusedBlocksAreAcknowledgedNegativelyAndChangeNothing) {
    const HWND server = Initiate();
    ASSERT_FALSE(IsNull(server));
    const char* refused[] = {
        "[AddItem(C:\\APP\\APP.EXE)]",      // no group yet
        "[CreateGroup(A)][Frobnicate(1)]",  // unknown command after a good one
        "[CreateGroup(B)",                  // malformed: nothing at all is done
        "[ShowGroup(Nowhere,1)]",
        "[DeleteGroup(Nowhere)]",
        "[CreateGroup()]",
    };
    for (const char* block : refused) {
        const auto status = Execute(server, block);
        ASSERT_TRUE(status) << block;
        EXPECT_EQ(*status & kPositive, 0) << block;
    }
    // Only the command before the unknown one was carried out.
    EXPECT_EQ(Ini().Get("Groups", "Group1").value_or(""), "C:\\WINDOWS\\A.GRP");
    EXPECT_FALSE(Ini().Get("Groups", "Group2"));
    // A block that is not shareable does not travel: refused, untouched.
    const auto status = Execute(server, "[CreateGroup(C)]", GMEM_MOVEABLE);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(Ini().Get("Groups", "Group2"));
}

TEST_F(ProgramManagerTest, ReplaceItemAndDeleteGroup) {
    const HWND server = Initiate();
    EXPECT_EQ(Execute(server,
                      "[CreateGroup(G)][AddItem(C:\\A.EXE,Eins,,,10,20)]"
                      "[AddItem(C:\\B.EXE,Zwei,,,30,40)]"),
              kPositive);
    EXPECT_EQ(Execute(server, "[ReplaceItem(eins)][AddItem(C:\\NEU.EXE,Neu)]"), kPositive);
    const grp::Group group = ReadGroup("G.GRP");
    ASSERT_EQ(group.slots.size(), 2u);
    EXPECT_EQ(group.slots[0]->title, "Neu");
    EXPECT_EQ(group.slots[0]->x, 10);  // the replaced item's place
    EXPECT_EQ(group.slots[0]->y, 20);
    EXPECT_EQ(group.slots[1]->title, "Zwei");
    EXPECT_NE(Execute(server, "[ReplaceItem(Drei)]"), kPositive);

    EXPECT_EQ(Execute(server, "[CreateGroup(H)][DeleteGroup(G)]"), kPositive);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/G.GRP"));
    EXPECT_FALSE(Ini().Get("Groups", "Group1"));
    EXPECT_EQ(Ini().Get("Settings", "Order").value_or(""), "2");
}

TEST_F(ProgramManagerTest, IconFromTheNamedIconFile) {
    const HWND server = Initiate();
    // An icon file of 32 x 32 pixels in 16 colours, all of colour 1 = pure red.
    std::string ico(6 + 16 + 40 + 64 + 512 + 128, '\0');
    const auto put = [&](std::size_t at, unsigned v, int n) {
        for (int i = 0; i < n; ++i) ico[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 1, 2);
    put(4, 1, 2);
    put(6, 32, 1);
    put(7, 32, 1);
    put(6 + 8, 40 + 64 + 512 + 128, 4);
    put(6 + 12, 22, 4);
    put(22, 40, 4);
    put(26, 32, 4);
    put(30, 64, 4);
    put(34, 1, 2);
    put(36, 4, 2);
    put(62 + 4, 0xFF0000, 4);  // colour 1: blue 0, green 0, red FF
    for (std::size_t i = 0; i < 512; ++i) ico[62 + 64 + i] = 0x11;
    dir_.File("c/APP/ICONS/APP.ICO", ico);
    ASSERT_EQ(
        Execute(server,
                "[CreateGroup(G)][AddItem(C:\\APP\\APP.EXE,App,C:\\APP\\ICONS\\APP.ICO,0,0,0,)]"),
        kPositive);
    const grp::Group group = ReadGroup("G.GRP");
    ASSERT_TRUE(group.slots.at(0));
    EXPECT_EQ(group.slots[0]->iconPath, "C:\\APP\\ICONS\\APP.ICO");
    EXPECT_EQ(grp::PaletteColour(group.slots[0]->icon.xorBits.at(100) >> 4), 0xFF0000u);
    EXPECT_TRUE(group.slots[0]->workingDirectory.empty());
}

TEST_F(ProgramManagerTest, TerminateIsAnswered) {
    const HWND server = Initiate();
    Inbox().clear();
    PostMessage(server, WM_DDE_TERMINATE, HandleWord(client_), 0);
    Pump();
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].message, WM_DDE_TERMINATE);
    EXPECT_EQ(Inbox()[0].from, server);
}

TEST_F(ProgramManagerTest, AGroupFileThatCannotBeReadIsNeverOverwritten) {
    dir_.File("c/WINDOWS/PROGMAN.INI",
              "[Settings]\r\nOrder=1\r\n[Groups]\r\nGroup1=C:\\WINDOWS\\G.GRP\r\n");
    dir_.File("c/WINDOWS/G.GRP", "PMCC damaged");
    const HWND server = Initiate();
    EXPECT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\A.EXE)]"), kPositive);
    EXPECT_EQ(TempFolder::Read(dir_ / "c/WINDOWS/G.GRP"), "PMCC damaged");
    EXPECT_EQ(Ini().Get("Groups", "Group2").value_or(""), "C:\\WINDOWS\\G1.GRP");
    EXPECT_EQ(ReadGroup("G1.GRP").slots.size(), 1u);
}

// Links planted where a writer might put its temporary files (names a process id makes
// predictable) never lead a write out of the drive, and PROGMAN.INI and the group file stay
// files of their own.
TEST_F(ProgramManagerTest, PlantedLinksLeadNoWriteOutOfTheDrive) {
    const HWND server = Initiate();
    ASSERT_EQ(Execute(server, "[CreateGroup(G)]"), kPositive);
    dir_.File("outside/KEEP.TXT", "not the machine's");
    const auto windows = dir_ / "c/WINDOWS";
    for (const char* name : {"PROGMAN.INI", "G.GRP"})
        for (int pid = ::getpid(); pid < ::getpid() + 4; ++pid) {
            const std::string temporary = std::string(".") + name + "." + std::to_string(pid);
            std::filesystem::create_symlink(dir_ / "outside/KEEP.TXT",
                                            windows / (temporary + ".new"));
            std::filesystem::create_symlink(dir_ / "outside" / (temporary + ".made"),
                                            windows / (temporary + ".tmp"));
            std::filesystem::create_symlink(dir_ / "outside" / (temporary + ".made"),
                                            windows / ("~" + temporary.substr(1) + ".$$$"));
        }
    EXPECT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\A.EXE,A)][CreateGroup(H)]"), kPositive);
    EXPECT_EQ(TempFolder::Read(dir_ / "outside/KEEP.TXT"), "not the machine's");
    std::vector<std::string> outside;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "outside"))
        outside.push_back(e.path().filename().string());
    EXPECT_EQ(outside, std::vector<std::string>{"KEEP.TXT"});
    for (const char* name : {"PROGMAN.INI", "G.GRP", "H.GRP"})
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(windows / name)))
            << name;
    EXPECT_EQ(ReadGroup("G.GRP").slots.size(), 1u);
    EXPECT_EQ(Ini().Get("Groups", "Group2").value_or(""), "C:\\WINDOWS\\H.GRP");
}

// PROGMAN.INI or a group file that is a link to a file outside the drive is never read nor
// written: its text never comes into the drive, and the outside file stays as it was.
TEST_F(ProgramManagerTest, FilesLinkedOutOfTheDriveAreNeitherReadNorWritten) {
    const std::string secret =
        "[Groups]\r\nGroup1=C:\\WINDOWS\\S.GRP\r\n[Secret]\r\nWord=hunter2\r\n";
    dir_.File("outside/PROGMAN.INI", secret);
    const auto windows = dir_ / "c/WINDOWS";
    std::filesystem::create_symlink(dir_ / "outside/PROGMAN.INI", windows / "PROGMAN.INI");
    const HWND server = Initiate();
    // The Program Manager cannot keep any group then: the program ends with the reason.
    EXPECT_THROW(Execute(server, "[CreateGroup(G)][AddItem(C:\\A.EXE,A)]"), platform::RunEnded);
    EXPECT_EQ(TempFolder::Read(dir_ / "outside/PROGMAN.INI"), secret);
    EXPECT_TRUE(std::filesystem::is_symlink(windows / "PROGMAN.INI"));
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "c")) {
        if (!std::filesystem::is_symlink(e.path()) && e.is_regular_file()) {
            EXPECT_EQ(TempFolder::Read(e.path()).find("hunter2"), std::string::npos) << e.path();
        }
    }

    // A group file linked out of the drive: the group gets a file of its own in the drive.
    std::filesystem::remove(windows / "PROGMAN.INI");
    ASSERT_EQ(Execute(server, "[CreateGroup(G)]"), kPositive);
    const std::string group = TempFolder::Read(windows / "G.GRP");
    dir_.File("outside/G.GRP", group);
    std::filesystem::remove(windows / "G.GRP");
    std::filesystem::create_symlink(dir_ / "outside/G.GRP", windows / "G.GRP");
    EXPECT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\A.EXE,A)]"), kPositive);
    EXPECT_EQ(TempFolder::Read(dir_ / "outside/G.GRP"), group);
    EXPECT_TRUE(std::filesystem::is_symlink(windows / "G.GRP"));
}

TEST_F(ProgramManagerTest, TwoProgramsAddingAtOnceLoseNoItem) {
    platform::progman::Session session;
    std::string error;
    ASSERT_TRUE(platform::progman::ExecuteBlock("[CreateGroup(Shared)]", session, error)) << error;
    constexpr int kEach = 15;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    const std::string who = child == 0 ? "child" : "parent";
    bool fine = true;
    for (int i = 0; i < kEach; ++i) {
        platform::progman::Session s;
        const std::string block =
            "[CreateGroup(Shared)][AddItem(C:\\" + who + ".EXE," + who + std::to_string(i) + ")]";
        fine = platform::progman::ExecuteBlock(block, s, error) && fine;
    }
    if (child == 0) _exit(fine ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(fine) << error;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const grp::Group group = ReadGroup("SHARED.GRP");
    EXPECT_EQ(group.slots.size(), 2u * kEach);
    for (const auto& slot : group.slots) EXPECT_TRUE(slot);
    // Nothing half-written is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "c/WINDOWS"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// The notes the Program Manager leaves in the transcript.
class Notes : public platform::Frontend {
  public:
    bool WaitForInput(std::optional<DWORD>) override { return false; }
    void Note(std::string_view source, std::string_view text) override {
        lines.push_back(std::string(source) + ": " + std::string(text));
    }
    std::vector<std::string> lines;
};

// A read-only group file is a locked group, a read-only PROGMAN.INI a locked list of groups:
// a block that would write either is refused, visibly, and their bytes and modes stay.
TEST_F(ProgramManagerTest, ReadOnlyGroupsAndProgmanIniAreNeverWritten) {
    const struct Case {
        const char* locked;
        const char* block;
    } cases[] = {
        {"G.GRP", "[CreateGroup(G)][AddItem(C:\\B.EXE,B)]"},
        {"G.GRP", "[CreateGroup(G)][ReplaceItem(A)]"},
        {"G.GRP", "[ShowGroup(G,2)]"},
        {"G.GRP", "[DeleteGroup(G)]"},
        {"PROGMAN.INI", "[CreateGroup(Neu)]"},
        {"PROGMAN.INI", "[DeleteGroup(G)]"},
    };
    Notes notes;
    platform::Frontend* const previous = platform::SetFrontend(&notes);
    const HWND server = Initiate();
    ASSERT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\A.EXE,A)]"), kPositive);
    const auto windows = dir_ / "c/WINDOWS";
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locked) + " " + c.block);
        fs::permissions(windows / c.locked, readOnly);
        const std::string group = TempFolder::Read(windows / "G.GRP");
        const std::string ini = TempFolder::Read(windows / "PROGMAN.INI");
        notes.lines.clear();
        const auto status = Execute(server, c.block);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status & kPositive, 0);
        ASSERT_EQ(notes.lines.size(), 1u);
        EXPECT_NE(notes.lines[0].find("refused"), std::string::npos) << notes.lines[0];
        EXPECT_NE(notes.lines[0].find("read-only"), std::string::npos) << notes.lines[0];
        EXPECT_TRUE(TempFolder::Read(windows / "G.GRP") == group) << "G.GRP changed";
        EXPECT_EQ(TempFolder::Read(windows / "PROGMAN.INI"), ini);
        EXPECT_EQ(fs::status(windows / c.locked).permissions(), readOnly);
        EXPECT_FALSE(fs::exists(windows / "NEU.GRP"));
        fs::permissions(windows / c.locked, fs::perms::owner_write, fs::perm_options::add);
    }
    // A group file that may be written keeps its mode and DOS attributes when it is rewritten.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(windows / "G.GRP", mode);
    const bool attributes =
        dos::SetFileAttr("C:\\WINDOWS\\G.GRP", dos::kAttrHidden | dos::kAttrArchive);
    EXPECT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\B.EXE,B)]"), kPositive);
    EXPECT_EQ(ReadGroup("G.GRP").slots.size(), 2u);
    EXPECT_EQ(fs::status(windows / "G.GRP").permissions(), mode);
    // Where the host keeps no extended attributes, there are none to keep.
    if (attributes) {
        EXPECT_EQ(dos::GetFileAttr("C:\\WINDOWS\\G.GRP"), dos::kAttrHidden | dos::kAttrArchive);
    }
    platform::SetFrontend(previous);
}

// A new group's file always lies in the Windows folder, whatever file CreateGroup names and
// whatever the group's name holds, and its window has room to show the items.
TEST_F(ProgramManagerTest, NewGroupFilesLieInTheWindowsFolder) {
    const struct Case {
        std::string block;
        const char* name;
        const char* file;
    } cases[] = {
        {grp::CreateGroupCommand("Tools, Util") +
             grp::AddItemCommand("C:\\T.EXE", "T", std::nullopt, 0, 0, "") +
             grp::ShowGroupCommand("Tools, Util", 1),
         "Tools, Util", "C:\\WINDOWS\\TOOLSUTI.GRP"},
        {"[CreateGroup(Werkzeug, Extra)]", "Werkzeug", "C:\\WINDOWS\\EXTRA"},
        {"[CreateGroup(Eigen,C:\\APP\\EIGEN.GRP)]", "Eigen", "C:\\WINDOWS\\EIGEN.GRP"},
        {"[CreateGroup(Oben,..\\OBEN.GRP)]", "Oben", "C:\\WINDOWS\\OBEN.GRP"},
        // A name that is taken is not overwritten.
        {"[CreateGroup(Andere,EIGEN.GRP)]", "Andere", "C:\\WINDOWS\\ANDERE.GRP"},
    };
    dir_.Folder("c/APP");
    const HWND server = Initiate();
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(Execute(server, c.block), kPositive);
        const std::string file =
            Ini().Get("Groups", "Group" + std::to_string(++number)).value_or("");
        EXPECT_EQ(file, c.file);
        const grp::Group group = ReadGroup(file.substr(std::string("C:\\WINDOWS\\").size()));
        EXPECT_EQ(group.name, c.name);
        EXPECT_GE(group.normal.left, 0);
        EXPECT_GE(group.normal.top, 0);
        EXPECT_GE(group.normal.right - group.normal.left, 200);
        EXPECT_GE(group.normal.bottom - group.normal.top, 100);
    }
    // Nothing beside the Windows folder: no group file in the current or any other folder.
    std::vector<std::string> outside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / "c"))
        if (entry.is_regular_file() && entry.path().parent_path() != dir_ / "c/WINDOWS")
            outside.push_back(entry.path().string());
    EXPECT_TRUE(outside.empty()) << outside.front();
}

}  // namespace
