// The files a setup script names, read from its text with the keys that name them: what the
// installer reads from its own folder on disk 1, the files of the option lines and of the fixed
// list, the group's program files; and the lines that choose which files are installed. The one
// place where mkdisks knows the script's keys.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mkdisks {

// A file the script names, with the key that names it.
struct NamedFile {
    enum class Where {
        BesideInstaller,  // opened in the installer's folder: the product's top folder on disk 1
        DiskFile,         // a file of the disks, by its name alone, in any folder
        TargetPath,       // a path below the target directory once the files are installed
    };
    Where where = Where::DiskFile;
    std::string key;    // "BitmapName", "Opt1Files2", "GruppenDateien"
    std::string value;  // the key's value as written
    std::string name;   // in capitals; for TargetPath a path with backslashes
};

// A line whose names choose the files that are installed: an option line or the fixed list.
struct ChoosingLine {
    std::string key;       // "Opt2Files1", "File"
    std::string value;     // as written
    char separator = ' ';  // what stands between two names: a blank, in the fixed list a comma
};

struct ScriptNames {
    std::vector<NamedFile> files;      // every name the run will look for
    std::set<std::string> firstDisk;   // capitals: what the installer reads from its own folder
    std::set<std::string> notCounted;  // capitals: passed over by the installer's walk
    bool options = false;              // EnableOptions: only the files the lines name install
    std::vector<ChoosingLine> lines;   // the option lines (with options) and the fixed list
};

ScriptNames ReadScriptNames(std::string_view script);

// Whether the installer takes `name` (a file name without folder) as named by the line: the
// name occurs in it, in any case, also inside a longer name.
bool LineNames(const ChoosingLine& line, std::string_view name);

}  // namespace mkdisks
