// The member names of an LHA archive of the product, as the installer's reader walks them: the
// files an archive puts into the folder where it is unpacked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mkdisks {

// The names (with the directory part the base header gives, backslashes) of the bare archive
// `bytes`, or nothing when the archive is damaged.
std::optional<std::vector<std::string>> ArchiveMemberNames(const std::vector<std::uint8_t>& bytes);

}  // namespace mkdisks
