// lzhtool a: packs files and folders into a new LHA archive that LHA for DOS reads. The archive
// is written to a temporary file beside it and renamed into place only when it is complete.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/lha/member_header_writer.h"

namespace lzhtool {

struct CreateOptions {
    lha::HeaderLevel level = lha::HeaderLevel::Level1;
    bool store = false;          // every member -lh0-
    bool dosNames = true;        // every name must be a DOS 8.3 name
    bool replace = false;        // an existing archive may be replaced
    std::filesystem::path base;  // the inputs are relative to this folder (empty: the current)
};

// One file to pack: where it is, and its name in the archive split into folders and file name.
struct MemberSource {
    std::filesystem::path path;
    std::vector<std::string> components;
};

// The files named by `inputs` (folders recursively, in name order) or the reasons they cannot
// be packed, in `problems`. Nothing is read but the folders.
std::vector<MemberSource> CollectMembers(const std::vector<std::string>& inputs,
                                         const CreateOptions& options,
                                         const std::filesystem::path& archive,
                                         std::vector<std::string>& problems);

// Runs the command; returns the tool's exit status.
int CreateArchive(const std::filesystem::path& archive, const std::vector<std::string>& inputs,
                  const CreateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace lzhtool
