// A FAT12 or FAT16 disk image, read only: its directories, the files in them and its free
// space. Damage (a chain that loops or leaves the volume, a directory that contains one of the
// directories above it, a size larger than the chain, a sector past the end of the image) is
// reported as an error for what it touches; nothing is ever read outside the image.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/fat/byte_source.h"
#include "common/fat/directory_entry.h"
#include "common/fat/fat_table.h"
#include "common/fat/volume_layout.h"
#include "common/result/result.h"

namespace fat {

// Why a read of the image failed.
enum class ImageError {
    kReadFault,     // bytes outside the image, or the host could not read them
    kDamaged,       // a broken chain, a directory cycle, a size past the chain
    kNotFound,      // the last name of a path is not there
    kPathNotFound,  // a directory on the way is missing or is a file
};

// The root directory's first cluster, as ".." entries and directory references give it.
inline constexpr std::uint32_t kRootDirectory = 0;

// A file opened on the image: its entry and the clusters that hold it.
struct ImageFile {
    DirectoryEntry entry;
    Chain chain;
};

class FatImage {
  public:
    // Reads the layout and the first FAT; the reason there is no image when it is no
    // FAT12/FAT16 volume or its FAT lies outside it.
    static result::Result<std::unique_ptr<FatImage>> Open(std::unique_ptr<ByteSource> source);

    const VolumeLayout& layout() const { return layout_; }
    const FatTable& table() const { return table_; }

    // The entries of the directory that starts at `firstCluster` (kRootDirectory for the
    // root) in the order they are stored, "." and ".." and the volume label among them;
    // deleted and long-name entries are passed over, and so are damaged entries: a name DOS
    // cannot use (IsValidShortName), a name an entry before it in the directory has already
    // (without regard to the case of A to Z), and a subdirectory entry that does not lead to a
    // directory of its own. Each directory of the disk belongs to the first entry that leads to
    // it, in a walk of the tree from the root (directories in the order of their entries, level
    // by level); other entries that lead to it (shared clusters, a way back up) are damage. So
    // the directories form a tree, and each is reached by exactly one path.
    result::Result<std::vector<DirectoryEntry>, ImageError> ReadDirectory(
        std::uint32_t firstCluster);
    // The entry that `path` (names in the disk's code page, without regard to the case of
    // A to Z) names from the root; the root itself has no entry. A name in a volume label's
    // entry is not a file.
    result::Result<DirectoryEntry, ImageError> Lookup(std::span<const std::string> path);
    // The directory `path` names: its first cluster (kRootDirectory for an empty path).
    result::Result<std::uint32_t, ImageError> FindDirectory(std::span<const std::string> path);
    // The volume label of the root directory, if it has one.
    std::optional<std::string> VolumeLabel();
    std::uint32_t FreeClusters() const { return table_.FreeClusters(); }

    ImageFile OpenFile(const DirectoryEntry& entry) const;
    // Reads bytes of `file` from `offset` into `out`, at most up to the file's size: the
    // number read (0 at or after the end), or why not when a part of them lies past the file's
    // chain or outside the image.
    result::Result<std::size_t, ImageError> ReadFile(const ImageFile& file, std::uint64_t offset,
                                                     std::span<std::uint8_t> out);

  private:
    FatImage(std::unique_ptr<ByteSource> source, VolumeLayout layout, FatTable table);
    result::Result<std::vector<std::uint8_t>, ImageError> ReadClusters(const Chain& chain);
    // The stored entries of a directory with usable names, before subdirectories are checked.
    result::Result<std::vector<DirectoryEntry>, ImageError> ReadNamedEntries(
        std::uint32_t firstCluster);
    // Whether entry `index` of the directory at `parent` is the one its directory belongs to.
    bool OwnsDirectory(std::uint32_t parent, std::size_t index, const DirectoryEntry& entry);

    // Where each subdirectory's first cluster was first reached: the parent directory and the
    // index of the entry there. Found once, on first need.
    struct Owner {
        std::uint32_t parent = 0;
        std::size_t index = 0;
    };
    std::optional<std::map<std::uint32_t, Owner>> owners_;

    std::unique_ptr<ByteSource> source_;
    VolumeLayout layout_;
    FatTable table_;
};

// Compares a name in a directory with one looked for, without regard to the case of A to Z.
bool SameName(const ShortName& stored, std::string_view name);

}  // namespace fat
