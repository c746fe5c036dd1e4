// The product folder as the disks will carry it: its files in order (a folder's files before
// its subfolders, names in order), LHA archives among them, folders to be packed into archives
// of our own, and the setup script with what the installer reads beside it on disk 1 (from the
// product's top folder, or else from beside the script).
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/mkdisks/disk_plan.h"
#include "tools/mkdisks/script_names.h"

namespace mkdisks {

struct PackRequest {
    std::string folder;   // product-relative, '/' separated; "." for the product folder
    std::string archive;  // the archive's name (DOS 8.3)
};

// Where an item's bytes come from.
struct ItemSource {
    std::filesystem::path file;       // a host file, or
    std::vector<std::uint8_t> bytes;  // bytes made here (a packed archive, the script)
    bool inMemory = false;
    bool besideScript = false;  // taken from beside the script, not from the product folder
};

struct Product {
    std::vector<PlanItem> items;
    std::vector<ItemSource> sources;  // one per item
    std::size_t scriptItem = 0;
    ScriptNames script;  // the files the script names
    // Every file the product puts below the target directory: its files (also those packed
    // into archives here) and the members of its own archives; in capitals, with backslashes.
    std::set<std::string> targetPaths;
};

// Reads the product folder and the script; the script becomes the first item (INSTALL.INI on
// disk 1). A file the installer reads from its own folder that the product's top folder lacks is
// taken from the script's folder when it lies there. Problems (names that are no DOS names, an
// archive that is already a volume, a folder to pack that has no files) are added to `problems`.
Product ReadProduct(const std::filesystem::path& folder, const std::filesystem::path& script,
                    const std::vector<PackRequest>& packs, std::vector<std::string>& problems);

}  // namespace mkdisks
