/*
 * Finds the running program's path, puts INSTALL.INI beside it, and reads that script into the
 * session's record. LoadSetupScript works on a copy of the record. It sets each key through
 * ScriptReader, which wraps the private-profile calls and optionally converts OEM text to ANSI.
 * The group and archive lists are read into global-memory blocks held by WorkBuffer. The finished
 * record goes back with TakeScript as the last step. A missing script or a failed allocation
 * throws through EndProgram before that step, so the session keeps its earlier record.
 */
#include "installer/script/setup_script.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/script/script_values.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/find.h"
#include "platform/machine/profile_api.h"
#include "platform/user/environment.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_box.h"
#include "platform/user/module.h"

namespace installer::script {

std::string InstallerDirectory(const InstallSession& session) {
    // The buffer is zero-filled, so it holds a terminated string even if the call writes nothing.
    char path[200] = {};
    GetModuleFileName(session.instance, path, sizeof path);
    return ProgramDirectory(path);
}

std::string SetupScriptPath(const InstallSession& session) {
    char path[200] = {};
    GetModuleFileName(session.instance, path, sizeof path);
    return ScriptPathBeside(path);
}

namespace {

enum class Convert { None, OemToAnsi };

class ScriptReader {
  public:
    explicit ScriptReader(std::string path) : path_(std::move(path)) {}

    std::string Text(const char* section, const char* key, const char* def, int limit,
                     Convert convert = Convert::None) const {
        // Holds limit characters plus a terminator; a limit of 99, for example, gives 100 bytes.
        // The OEM-to-ANSI conversion then works in place on the same bytes.
        std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, '\0');
        GetPrivateProfileString(section, key, def, buffer.data(), limit + 1, path_.c_str());
        if (convert == Convert::OemToAnsi) OemToAnsi(buffer.data(), buffer.data());
        return buffer.data();
    }
    WORD Int(const char* section, const char* key, int def) const {
        return GetPrivateProfileInt(section, key, def, path_.c_str());
    }
    // Reads a whole list value into the work block `work` of `size` bytes and splits it.
    ScriptList List(const char* section, const char* key, char* work, std::size_t size, int count,
                    Convert convert) const {
        // With no entries wanted or no block to read into, the key is not read at all and the list
        // is empty.
        if (count <= 0 || size == 0) return {};
        GetPrivateProfileString(section, key, "", work, static_cast<int>(size), path_.c_str());
        if (convert == Convert::OemToAnsi) OemToAnsi(work, work);
        return SplitScriptList(work, count);
    }

  private:
    std::string path_;
};

// A work block of global memory, released when the step ends. Without it the program ends
// with kStrNotEnoughMemory.
class WorkBuffer {
  public:
    WorkBuffer(const InstallSession& session, HWND owner, std::size_t size) : size_(size) {
        // GHND asks for a moveable, zero-filled block. A moveable block has to be locked to get a
        // pointer, which is why GlobalLock follows.
        block_ = GlobalAlloc(GHND, static_cast<DWORD>(size));
        if (IsNull(block_)) {
            resources::ShowWarning(session, owner, kStrNotEnoughMemory);
            // EndProgram throws, so the constructor never finishes and the destructor never runs
            // on the null block.
            EndProgram();
        }
        data_ = static_cast<char*>(GlobalLock(block_));
    }
    ~WorkBuffer() {
        // Unlocks before freeing, undoing the lock taken in the constructor.
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;
    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    HGLOBAL block_{};
    char* data_ = nullptr;
    std::size_t size_;
};

// Empty values of the file-name keys become "f", a name that names no file of the disks.
std::string NonEmptyName(std::string value) {
    return value.empty() ? "f" : value;
}

std::string MenuKey(const char* pattern, int n) {
    char key[24];
    // For example, "Menu1_Item%d" with n = 3 gives "Menu1_Item3"; 24 bytes leave room for the
    // longest pattern and several digits.
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

}  // namespace

void LoadSetupScript(InstallSession& session, HWND owner) {
    const std::string path = SetupScriptPath(session);
    dos::FindRecord found;
    // The script has to be found before any key is read; otherwise the program beeps, shows
    // kStrScriptMissing in a plain OK box and ends.
    if (!dos::FindFirst(path, found, dos::kAttrNormal)) {
        MessageBeep(0);
        const std::string text = resources::LoadInstallerString(session, kStrScriptMissing);
        MessageBox(owner, text.c_str(), "", MB_OK);
        EndProgram();
    }
    const ScriptReader script(path);
    // Fields not assigned below keep their start-up values, namely UseCtl3D, SetLanguage and
    // PlayWav. WavDateiName is read again here.
    SetupScriptRecord s = session.Script();

    s.InstallSelf = script.Int("Self", "InstallSelf", 0);

    const char* general = "Allgemein";
    // Keys read with Convert::OemToAnsi are shown or used as display text; the program and picture
    // names stay as read.
    s.FensterTitel = script.Text(general, "FensterTitel", "Installation", 99, Convert::OemToAnsi);
    s.MessageBoxTitel =
        script.Text(general, "MessageBoxTitel", "Installation", 99, Convert::OemToAnsi);
    s.CallConfigProgram = script.Int(general, "CallConfigProgram", 0);
    s.ConfigProgramName1 = script.Text(general, "ConfigProgramName1", "config.exe", 79);
    s.ConfigProgramName2 = script.Text(general, "ConfigProgramName2", "config.exe", 79);
    s.AddDestDir = script.Int(general, "AddDestDir", 0);
    s.ShowDatei = script.Int(general, "ShowDatei", 0);
    s.ShowDruck = script.Int(general, "ShowDruck", 0);
    s.Menu1_Title = script.Text(general, "Menu1_Title", "", 49);
    s.Menu2_Title = script.Text(general, "Menu2_Title", "", 49);
    s.Menu1_ItemCount = script.Int(general, "Menu1_ItemCount", 0);
    s.Menu2_ItemCount = script.Int(general, "Menu2_ItemCount", 0);
    for (int n = 1; n <= kMenuItemsMax; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        s.Menu1_Item[i] =
            script.Text(general, MenuKey("Menu1_Item%d", n).c_str(), "", 29, Convert::OemToAnsi);
        s.Menu1_FName[i] =
            script.Text(general, MenuKey("Menu1_FName%d", n).c_str(), "", 14, Convert::OemToAnsi);
        s.Menu2_Item[i] =
            script.Text(general, MenuKey("Menu2_Item%d", n).c_str(), "", 29, Convert::OemToAnsi);
        s.Menu2_FName[i] =
            script.Text(general, MenuKey("Menu2_FName%d", n).c_str(), "", 14, Convert::OemToAnsi);
    }
    s.ShowBitmap = script.Int(general, "ShowBitmap", 0);
    s.BitmapName = NonEmptyName(script.Text(general, "BitmapName", "intro.bmp", 12));
    s.WavDateiName = NonEmptyName(script.Text(general, "WavDateiName", "waver.wav", 12));
    // A machine without the video device plays no video.
    s.VideoName = session.videoDeviceMissing ? "" : script.Text(general, "VideoName", "", 12);
    s.Rot = script.Int(general, "Rot", 255);
    s.Gruen = script.Int(general, "Gruen", 255);
    s.Blau = script.Int(general, "Blau", 255);

    s.EnableOptions = script.Int("InstallOptions", "EnableOptions", 0);

    const char* installation = "Installation";
    s.Zielverzeichnis = script.Text(installation, "Zielverzeichnis", "C:\\PROGRAMM", 68);
    s.EnableInstallDir = script.Int(installation, "EnableInstallDir", 1);
    s.Installname = script.Text(installation, "Installname", "INSTALL.EXE", 12);
    s.Hilfedatei = script.Text(installation, "Hilfedatei", "", 12);
    // Read as text so that the full long survives; for example, " 1500000" gives 1500000, and a
    // value that starts with a letter gives 0.
    s.Installgroesse = ParseLongDecimal(script.Text(installation, "Installgroesse", "0", 19));
    s.AnzahlDisks = script.Int(installation, "AnzahlDisks", 0);
    // Only the low byte is kept, so 257 becomes 1.
    s.AskForOverwrite = static_cast<BYTE>(script.Int(installation, "AskForOverwrite", 1) & 0xFF);
    s.MinFree = script.Int(installation, "MinFree", 0);

    const char* group = "Programmgruppe";
    s.GruppeAnlegen = script.Int(group, "GruppeAnlegen", 0);
    // The lists are emptied first, so a script without a group leaves them empty instead of
    // keeping what the copied record held.
    s.AnzahlGruppendateien = 0;
    s.GruppenDateien.clear();
    s.Namen.clear();
    s.IcoPos.clear();
    s.WorkingDir.clear();
    if (s.GruppeAnlegen != 0) {
        // One 8000-byte block serves all four lists; each read overwrites the text of the one
        // before.
        const WorkBuffer work(session, owner, 8000);
        s.GruppenName = script.Text(group, "GruppenName", "Programm", 59, Convert::OemToAnsi);
        // The record holds 50 entries per list; a larger count would point past them.
        s.AnzahlGruppendateien = std::min<WORD>(script.Int(group, "AnzahlGruppendateien", 0),
                                                static_cast<WORD>(kGroupEntriesMax));
        const int count = s.AnzahlGruppendateien;
        s.GruppenDateien = script.List(group, "GruppenDateien", work.Data(), work.Size(), count,
                                       Convert::OemToAnsi);
        s.Namen = script.List(group, "Namen", work.Data(), work.Size(), count, Convert::OemToAnsi);
        s.IcoPos =
            script.List(group, "IcoPos", work.Data(), work.Size(), count, Convert::OemToAnsi);
        s.WorkingDir =
            script.List(group, "WorkingDir", work.Data(), work.Size(), count, Convert::OemToAnsi);
    }
    s.IcoName = script.Text(group, "IcoName", "", 12, Convert::OemToAnsi);
    s.IcoPath = script.Text(group, "IcoPath", "", 79, Convert::OemToAnsi);

    s.Archivdateinamen.clear();
    s.PfadFuerArchive.clear();
    s.AnzahlArchive = script.Int("ArcDateien", "AnzahlArchive", 0);
    if (s.AnzahlArchive != 0) {
        // The block size is taken in 16 bits, as the count times 80 always was.
        const auto size = static_cast<WORD>(s.AnzahlArchive * 80u);
        const WorkBuffer work(session, owner, size);
        // Both archive lists are split up to kArchiveEntriesMax, not up to AnzahlArchive, and stay
        // unconverted.
        s.Archivdateinamen = script.List("ArcDateien", "Archivdateinamen", work.Data(), work.Size(),
                                         kArchiveEntriesMax, Convert::None);
        s.PfadFuerArchive = script.List("ArcDateien", "PfadFuerArchive", work.Data(), work.Size(),
                                        kArchiveEntriesMax, Convert::None);
    }
    // This is the only write to the session's record, so every earlier exit leaves it untouched.
    session.TakeScript(std::move(s));
}

}  // namespace installer::script
