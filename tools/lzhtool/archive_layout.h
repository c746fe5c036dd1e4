// How an archive file given on the command line is laid out: a bare archive, a whole-archive
// installation volume, or the first piece of a split archive whose chain is followed through
// NextVolumeName in the same folder and, where it is not there, on the next disk given. The
// files are host files or files on disk images (piece_store.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/lha/archive_files.h"
#include "tools/lzhtool/piece_store.h"

namespace lzhtool {

struct ArchivePiece {
    std::size_t store = 0;            // the index of its store in ArchiveLayout::stores
    std::string name;                 // within that store
    std::uint64_t payloadOffset = 0;  // 25 for a volume, 0 for a bare archive
    std::uint64_t payloadSize = 0;
};

struct ArchiveLayout {
    enum class Kind { Bare, WholeVolume, SplitChain } kind = Kind::Bare;
    // The pieces whose payloads, joined in order, give the archive (one for the other kinds).
    std::vector<ArchivePiece> pieces;
    // The store of the argument, then one for each further disk given, in their order.
    std::vector<std::shared_ptr<PieceStore>> stores;
};

// The highest number of pieces a chain can have: the first and 1000 numbered ones.
inline constexpr std::size_t kMaxPieces = 1001;

// Inspects the archive `argument` names (a host file, or IMAGE::PATH for a file on a disk image)
// and, for a split archive, follows its chain: a piece is looked for beside the one before it,
// else on the next of `disks` (images or folders, in the order of the set) in the same folder.
// Throws std::runtime_error with a message for the user when a file or a disk cannot be read,
// the file is a later piece of a chain (see LaterPiece), a piece is missing, lies on a disk given
// out of order, is no piece of a split archive, the chain loops, or its pieces do not join into
// one archive (chain_joins.h).
ArchiveLayout InspectArchive(const std::string& argument,
                             const std::vector<std::string>& disks = {});

// The archive bytes of a layout as one stream (the volume headers left out).
std::unique_ptr<lha::ArchiveSource> OpenArchiveStream(const ArchiveLayout& layout);

}  // namespace lzhtool
