/*
 * Checks the files the script names against the product's items through one Checker built from the
 * product. Its constructor sorts item names into sets by where the installer can find them,
 * Problems looks up each NamedFile in the set its Where selects, and Warnings lists product files
 * that no choosing line mentions. The Checker keeps a reference to the Product and so must not
 * outlive it.
 */
#include "tools/mkdisks/script_check.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/volume/piece_names.h"

namespace mkdisks {

namespace {

bool IsArchiveItem(const PlanItem& item) {
    return item.kind == PlanItem::Kind::Archive;
}

// Where an item lies in the product (and on the disks): its folders and its name.
std::string Where(const PlanItem& item) {
    std::string path;
    // Folders are joined with backslashes before the name: folders {"DATA","SUB"} and "A.TXT" give
    // "DATA\SUB\A.TXT".
    for (const auto& f : item.folders) path += f + "\\";
    return path + item.name;
}

class Checker {
  public:
    explicit Checker(const Product& product) : product_(product) {
        // Items and sources are indexed together, which relies on there being one source per item.
        for (std::size_t i = 0; i < product.items.size(); ++i) {
            const PlanItem& item = product.items[i];
            diskNames_.insert(item.name);
            if (item.folders.empty()) topNames_.insert(item.name);
            if (product.sources[i].besideScript) besideScript_.insert(item.name);
            // The archive bases let a piece name such as DATA.0 count as held through DATA.LZH.
            if (IsArchiveItem(item)) archiveBases_.insert(volume::PieceBase(item.name));
        }
    }

    void Problems(std::vector<std::string>& problems) const {
        std::set<std::pair<std::string, std::string>> reported;
        for (const NamedFile& f : product_.script.files) {
            // A name given twice under the same key is reported once; the same name under another
            // key is reported again.
            if (Holds(f) || !reported.emplace(f.key, f.name).second) continue;
            problems.push_back(f.key + "=" + f.value + ": " + f.name + Lack(f.where));
        }
    }

    void Warnings(std::vector<std::string>& warnings) const {
        const ScriptNames& script = product_.script;
        if (!script.options) return;  // without options every file is installed
        for (std::size_t i = 0; i < product_.items.size(); ++i) {
            const PlanItem& item = product_.items[i];
            // The script itself and files taken from beside the script never draw a warning.
            if (i == product_.scriptItem || product_.sources[i].besideScript) continue;
            // What the installer reads from its own folder is used there.
            if (item.folders.empty() && script.firstDisk.count(item.name) != 0) continue;
            // LineNames also matches inside longer names, so an item A.TXT counts as named by a
            // line listing DATA.TXT.
            const bool named = std::any_of(script.lines.begin(), script.lines.end(),
                                           [&](const auto& l) { return LineNames(l, item.name); });
            if (!named) {
                warnings.push_back(Where(item) +
                                   ": no option line and no File entry names it, so it goes "
                                   "onto the disks but is never installed");
            }
        }
    }

  private:
    bool Holds(const NamedFile& f) const {
        switch (f.where) {
            case NamedFile::Where::BesideInstaller:
                // Only top-level items count, since the installer opens these in its own folder.
                return topNames_.count(f.name) != 0;
            case NamedFile::Where::DiskFile:
                // A DiskFile name is matched by name alone, so an item in any folder holds it.
                return diskNames_.count(f.name) != 0 || IsPieceName(f.name);
            case NamedFile::Where::TargetPath:
                // A file taken from beside the script also holds a target path that equals its
                // name.
                return product_.targetPaths.count(f.name) != 0 || besideScript_.count(f.name) != 0;
        }
        return false;
    }

    // A name the pieces of a product archive may take when it is cut into a chain: DATA.0,
    // DATA.1, ... for DATA.LZH.
    bool IsPieceName(const std::string& name) const {
        return volume::PiecePlace(name).has_value() &&
               archiveBases_.count(volume::PieceBase(name)) != 0;
    }

    static const char* Lack(NamedFile::Where where) {
        switch (where) {
            case NamedFile::Where::BesideInstaller:
                return " is neither in the product folder (its top level) nor beside the script";
            case NamedFile::Where::DiskFile:
                return " is not a file of the product";
            case NamedFile::Where::TargetPath:
                return " is not a file of the product nor a member of one of its archives";
        }
        return "";
    }

    const Product& product_;
    std::set<std::string> diskNames_;
    std::set<std::string> topNames_;
    std::set<std::string> besideScript_;
    std::set<std::string> archiveBases_;
};

}  // namespace

void CheckScriptAgainstProduct(const Product& product, std::vector<std::string>& problems,
                               std::vector<std::string>& warnings) {
    const Checker checker(product);
    checker.Problems(problems);
    checker.Warnings(warnings);
}

}  // namespace mkdisks
