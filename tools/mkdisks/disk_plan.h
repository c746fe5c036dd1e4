// Where everything of a disk set goes: the setup script and what the installer reads beside it
// on disk 1, a marker diskno.N on every disk, then the product's files and archives in order,
// each archive as a whole-archive volume where it fits the room left, otherwise cut into a chain
// of volumes of one size over the following disks (the rules of the volume splitter).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/fat/fat_image_writer.h"

namespace mkdisks {

// How much a disk holds, asked with the files it would carry.
class DiskSpace {
  public:
    virtual ~DiskSpace() = default;
    virtual bool Fits(const std::vector<fat::FileShape>& files) const = 0;
    // Files take whole units of this many bytes.
    virtual std::uint64_t Unit() const = 0;
};

// A FAT disk of the given layout (clusters, root entries, a volume label).
std::unique_ptr<DiskSpace> FatDiskSpace(const fat::VolumeLayout& layout);
// A folder of so many bytes, counted as the files' sizes alone.
std::unique_ptr<DiskSpace> ByteDiskSpace(std::uint64_t bytes);

struct PlanItem {
    enum class Kind { Plain, Archive } kind = Kind::Plain;
    std::vector<std::string> folders;  // DOS names on the disk
    std::string name;
    std::uint64_t size = 0;
    bool firstDisk = false;  // the script and what the installer reads beside it
    bool counted = true;     // counts into Installgroesse (the installer copies it)
};

struct PlacedFile {
    enum class Kind { Marker, Plain, WholeVolume, Piece } kind = Kind::Plain;
    std::size_t item = 0;  // index into the items (not for markers)
    std::vector<std::string> folders;
    std::string name;
    std::uint64_t offset = 0;  // volumes: the archive bytes they carry
    std::uint64_t length = 0;
    std::string nextName;  // pieces: the next piece, empty in the last
    std::uint64_t DiskSize() const;
};

struct SplitArchive {
    std::size_t item = 0;
    std::string name;
    std::string folder;  // the subfolder of the target it unpacks into ("." for the target)
    std::size_t pieces = 0;
    std::uint64_t pieceSize = 0;
    std::vector<std::string> laterPieces;  // the names of the pieces after the first (DATA.0, ...)
};

struct DiskPlan {
    std::vector<std::vector<PlacedFile>> disks;
    std::vector<SplitArchive> splitArchives;
    std::uint64_t installSize = 0;  // the bytes the installer reads from the disks
};

inline constexpr std::uint64_t kMinPieceSize = 1000;
inline constexpr std::size_t kMaxPieces = 1001;

// The plan, or nothing with the reasons in `problems` (a file that fits no disk, an archive
// that needs too many pieces, names that would meet in the target).
std::optional<DiskPlan> PlanDisks(const std::vector<PlanItem>& items, const DiskSpace& space,
                                  std::vector<std::string>& problems);

std::string MarkerName(std::size_t disk);

}  // namespace mkdisks
