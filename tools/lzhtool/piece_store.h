// Where the files of an archive lie: host files, or files on a FAT disk image (named
// IMAGE::PATH on the command line, PATH being the DOS path of the file on the image). The
// archive's layout reads its pieces through this, so a split archive whose pieces lie together
// on one image is followed as one in a host folder; a chain that goes on to the next disk of a
// set goes on in the store of that disk (an image, or a folder a disk was copied to).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lzhtool {

class PieceStore {
  public:
    virtual ~PieceStore() = default;
    // The size of the file `name`; throws std::runtime_error when it cannot be read.
    virtual std::uint64_t Size(const std::string& name) = 0;
    // Reads from `offset`; the number of bytes read, 0 at the end or on an error.
    virtual std::size_t ReadAt(const std::string& name, std::uint64_t offset,
                               std::span<std::uint8_t> into) = 0;
    // The file called `sibling` in the folder that holds `name` (found without regard to case),
    // or nothing.
    virtual std::optional<std::string> FindSibling(const std::string& name,
                                                   const std::string& sibling) = 0;
    // The folder that holds `name`, as names from the root of its disk (for a host file given by
    // its own path: every folder of its host path, the disk's root being unknown).
    virtual std::vector<std::string> DiskFolder(const std::string& name) = 0;
    // The file called `file` in the folder `folder` of this disk, found without regard to case.
    virtual std::optional<std::string> FindIn(const std::vector<std::string>& folder,
                                              const std::string& file) = 0;
    // The file called `file` on this disk in the folder that `folder` (another disk's
    // DiskFolder) names: the longest tail of it that holds the file, down to the root.
    std::optional<std::string> FindOnDisk(const std::vector<std::string>& folder,
                                          const std::string& file);
    // One spelling per file, so that a chain that comes back to a file is seen to loop.
    virtual std::string Identity(const std::string& name) = 0;
    // The name as the user should see it.
    virtual std::string Shown(const std::string& name) = 0;
};

// The store for an archive argument: an image for "IMAGE::PATH" (the image must be a FAT12 or
// FAT16 disk image; throws std::runtime_error otherwise), host files for anything else.
// `name` receives the name of the archive within the store.
std::unique_ptr<PieceStore> StoreFor(const std::string& argument, std::string& name);

// The store of a further disk of a set: a FAT12 or FAT16 disk image, or a folder that holds a
// disk's files. Throws std::runtime_error when it is neither.
std::unique_ptr<PieceStore> DiskStore(const std::string& argument);

}  // namespace lzhtool
