#include "tools/mkdisks/script_names.h"

#include <algorithm>
#include <cstdint>

#include "common/profile/script_list.h"
#include "tools/common/dos_name.h"
#include "tools/mkdisks/profile_text.h"

namespace mkdisks {

namespace {

constexpr char kGeneral[] = "Allgemein";
constexpr char kInstallation[] = "Installation";
constexpr char kOptions[] = "InstallOptions";
constexpr char kGroup[] = "Programmgruppe";

constexpr int kMenuItemsMax = 10;
constexpr int kOptionsMax = 10;
constexpr int kOptionLinesMax = 100;
constexpr int kGroupEntriesMax = 50;

// A numbered key: "Menu1_FName" and 3 give "Menu1_FName3".
std::string Numbered(const std::string& stem, int n, const std::string& rest = "") {
    return stem + std::to_string(n) + rest;
}

// The file name and extension of a name that may carry a drive or folder: the installer opens
// the files of its own folder by these alone.
std::string FileNamePart(std::string_view name) {
    const std::size_t cut = name.find_last_of("\\:/");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// A menu item's file name may end with a conversion mark, a comma and one character
// ("README.TXT,1"), which tells the installer how to show the text; it is not part of the name.
std::string WithoutConversionMark(std::string name) {
    if (name.size() >= 2 && name[name.size() - 2] == ',') name.resize(name.size() - 2);
    return name;
}

class ScriptText {
  public:
    explicit ScriptText(std::string_view text) : text_(text) {}

    std::optional<std::string> Written(const char* section, const std::string& key) const {
        return ProfileValue(text_, section, key);
    }
    std::string Text(const char* section, const std::string& key, const char* fallback) const {
        return Written(section, key).value_or(fallback);
    }
    // As the profile functions read a number: the decimal digits at the start, in 16 bits.
    unsigned Number(const char* section, const std::string& key, unsigned fallback) const {
        const auto value = Written(section, key);
        if (!value) return fallback;
        std::uint16_t number = 0;
        for (std::size_t i = 0; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i)
            number = static_cast<std::uint16_t>(number * 10 + ((*value)[i] - '0'));
        return number;
    }

  private:
    std::string_view text_;
};

class NamesReader {
  public:
    explicit NamesReader(std::string_view text) : script_(text) {}

    ScriptNames Read() {
        ReadBesideInstaller();
        ReadMenus();
        ReadFollowUpPrograms();
        ReadChoosingLines();
        ReadGroup();
        names_.firstDisk.erase("");
        return std::move(names_);
    }

  private:
    // A file opened in the installer's folder; `used` when the run opens it, so that it must be
    // there.
    void BesideInstaller(const std::string& key, const std::string& value, std::string name,
                         bool used) {
        name = tools::DosUpper(FileNamePart(name));
        names_.firstDisk.insert(name);
        if (used && !name.empty())
            names_.files.push_back({NamedFile::Where::BesideInstaller, key, value, name});
    }
    void BesideInstaller(const char* section, const char* key, const char* fallback,
                         bool usedWhenWritten) {
        const auto written = script_.Written(section, key);
        const std::string value = written.value_or(fallback);
        BesideInstaller(key, value, value, usedWhenWritten && written.has_value());
    }

    void ReadBesideInstaller() {
        const std::string installer = script_.Text(kInstallation, "Installname", "INSTALL.EXE");
        names_.firstDisk.insert(tools::DosUpper(FileNamePart(installer)));
        if (script_.Number("Self", "InstallSelf", 0) == 0)
            names_.notCounted.insert(tools::DosUpper(FileNamePart(installer)));
        // The bitmap is opened whenever it is shown, by its default name too.
        const std::string bitmap = script_.Text(kGeneral, "BitmapName", "intro.bmp");
        BesideInstaller("BitmapName", bitmap, bitmap,
                        script_.Number(kGeneral, "ShowBitmap", 0) != 0);
        BesideInstaller(kGeneral, "WavDateiName", "waver.wav", true);
        BesideInstaller(kGeneral, "VideoName", "", true);
        BesideInstaller(kInstallation, "Hilfedatei", "", true);
        names_.notCounted.insert(tools::DosUpper(FileNamePart(bitmap)));
        names_.notCounted.insert(
            tools::DosUpper(FileNamePart(script_.Text(kGeneral, "WavDateiName", "waver.wav"))));
    }

    // The files of the show menu (1) and the print menu (2): the items the menu shows are used.
    void ReadMenus() {
        for (int menu = 1; menu <= 2; ++menu) {
            const bool shown = script_.Number(kGeneral, menu == 1 ? "ShowDatei" : "ShowDruck", 0);
            const unsigned count =
                script_.Number(kGeneral, Numbered("Menu", menu, "_ItemCount"), 0);
            for (int n = 1; n <= kMenuItemsMax; ++n) {
                const std::string key = Numbered(Numbered("Menu", menu, "_FName"), n);
                const std::string value = script_.Text(kGeneral, key, "");
                BesideInstaller(key, value, WithoutConversionMark(value),
                                shown && static_cast<unsigned>(n) <= count);
            }
        }
    }

    // The programs started after the first Ok (1) and after a complete installation (2): a file
    // name, then after the first blank its arguments.
    void ReadFollowUpPrograms() {
        const unsigned call = script_.Number(kGeneral, "CallConfigProgram", 0);
        for (int n = 1; n <= 2; ++n) {
            const bool used = n == 1 ? (call == 1 || call == 3) : call >= 2;
            if (!used) continue;
            const std::string key = Numbered("ConfigProgramName", n);
            const std::string value = script_.Text(kGeneral, key, "config.exe");
            BesideInstaller(key, value, value.substr(0, value.find(' ')), true);
        }
    }

    // The names of a choosing line: with options the text after the description's comma, split
    // at blanks and commas; the fixed list split at its commas.
    void LineFiles(const ChoosingLine& line, std::string_view names) {
        std::size_t at = 0;
        while (at < names.size()) {
            const std::size_t end = std::min(names.find_first_of(" ,\t", at), names.size());
            if (end > at) {
                names_.files.push_back({NamedFile::Where::DiskFile, line.key, line.value,
                                        tools::DosUpper(FileNamePart(names.substr(at, end - at)))});
            }
            at = end + 1;
        }
    }

    void ReadChoosingLines() {
        names_.options = script_.Number(kOptions, "EnableOptions", 0) != 0;
        if (names_.options) {
            const int count = static_cast<int>(
                std::min<unsigned>(script_.Number(kOptions, "OptionCount", 0), kOptionsMax));
            for (int n = 1; n <= count; ++n) {
                for (int m = 1; m <= kOptionLinesMax; ++m) {
                    const std::string key = Numbered(Numbered("Opt", n, "Files"), m);
                    const std::string value = script_.Text(kOptions, key, "");
                    if (value.empty()) break;
                    names_.lines.push_back({key, value, ' '});
                    const std::size_t comma = value.find(',');
                    LineFiles(names_.lines.back(), std::string_view(value).substr(
                                                       comma == std::string::npos ? 0 : comma + 1));
                }
            }
        }
        const std::string fixed = script_.Text(kOptions, "File", "");
        if (fixed.empty()) return;
        names_.lines.push_back({"File", fixed, ','});
        LineFiles(names_.lines.back(), fixed);
    }

    // The group's program files and its icon file, relative to the target directory.
    void ReadGroup() {
        if (script_.Number(kGroup, "GruppeAnlegen", 0) == 0) return;
        const int count = static_cast<int>(std::min<unsigned>(
            script_.Number(kGroup, "AnzahlGruppendateien", 0), kGroupEntriesMax));
        const std::string files = script_.Text(kGroup, "GruppenDateien", "");
        for (const auto& entry : profile::SplitScriptList(files, count)) {
            if (!entry || entry->empty()) continue;
            names_.files.push_back(
                {NamedFile::Where::TargetPath, "GruppenDateien", files, tools::DosUpper(*entry)});
        }
        const std::string icon = script_.Text(kGroup, "IcoName", "");
        const std::string iconFolder = script_.Text(kGroup, "IcoPath", "");
        if (!icon.empty() && !iconFolder.empty()) {
            names_.files.push_back({NamedFile::Where::TargetPath, "IcoName", icon,
                                    tools::DosUpper(iconFolder + "\\" + icon)});
        }
    }

    ScriptText script_;
    ScriptNames names_;
};

}  // namespace

ScriptNames ReadScriptNames(std::string_view script) {
    return NamesReader(script).Read();
}

bool LineNames(const ChoosingLine& line, std::string_view name) {
    return !name.empty() &&
           tools::DosUpper(line.value).find(tools::DosUpper(name)) != std::string::npos;
}

}  // namespace mkdisks
