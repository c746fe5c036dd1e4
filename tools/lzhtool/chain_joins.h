// Whether the pieces of a split archive join into one archive: its member headers are walked
// across the pieces (no member is decoded), so that a piece of another chain, or of another
// disk set, is named before anything is listed or written rather than met as damage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/lha/archive_files.h"
#include "common/lha/lha_member_header.h"
#include "tools/lzhtool/archive_layout.h"

namespace lzhtool {

struct MemberAt {
    std::uint64_t headerSize = 0;
    lha::LhaMemberHeader header;
    // Where the next member header (or the end mark) stands.
    std::uint64_t End(std::uint64_t position) const {
        return position + headerSize + header.PackedSize;
    }
};

// The member header that begins at `position` of `source`, or nothing when there is none (a
// byte that is no header's, a wrong checksum, the end of the stream).
std::optional<MemberAt> ReadMemberAt(lha::ArchiveSource& source, std::uint64_t position);

// Nothing when the pieces of the split archive `layout` join into one archive; else the
// message that says which pieces do not belong together. `chain` is the chain's name as the
// user gave it. Damage within one piece is left to the reader, which reports it member by
// member.
std::optional<std::string> CheckJoins(const ArchiveLayout& layout, const std::string& chain);

}  // namespace lzhtool
