// How an archive file given on the command line is laid out: a bare archive, a whole-archive
// installation volume, or the first piece of a split archive whose chain is followed through
// NextVolumeName in the same folder. The files are host files or files on a disk image
// (piece_store.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/lha/archive_files.h"
#include "tools/lzhtool/piece_store.h"

namespace lzhtool {

struct ArchivePiece {
    std::string name;                 // within the layout's store
    std::uint64_t payloadOffset = 0;  // 25 for a volume, 0 for a bare archive
    std::uint64_t payloadSize = 0;
};

struct ArchiveLayout {
    enum class Kind { Bare, WholeVolume, SplitChain } kind = Kind::Bare;
    // The pieces whose payloads, joined in order, give the archive (one for the other kinds).
    std::vector<ArchivePiece> pieces;
    std::shared_ptr<PieceStore> store;
};

// The highest number of pieces a chain can have: the first and 1000 numbered ones.
inline constexpr std::size_t kMaxPieces = 1001;

// Inspects the archive `argument` names (a host file, or IMAGE::PATH for a file on a disk image)
// and, for a split archive, follows its chain. Throws std::runtime_error with a message for the
// user when the file or a piece cannot be read, a piece is missing, is no piece of a split
// archive, or the chain loops.
ArchiveLayout InspectArchive(const std::string& argument);

// The archive bytes of a layout as one stream (the volume headers left out).
std::unique_ptr<lha::ArchiveSource> OpenArchiveStream(const ArchiveLayout& layout);

}  // namespace lzhtool
