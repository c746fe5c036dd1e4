// DOS paths on the host: every drive shows a host folder, and a DOS path resolves to a host path
// inside that folder and never outside it. ".." stops at the drive's root (dos_path.h), names are
// matched without regard to case, names the host has not got yet are made in capitals, and a
// host symbolic link that leads outside the drive's folder is neither followed nor listed, nor is
// any link in the folder of a floppy disk.
// Host names are UTF-8; a host entry whose name is not a DOS name (too long, not in
// Windows-1252, a forbidden character) does not exist for DOS programs.
// On a drive that shows a disk image, a path resolves to the image's entry instead
// (image_drive.h); such a result has no host path at all, so that nothing can reach the image
// file through it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fat/fat_image.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/host_folder_cache.h"

namespace dos {

struct Resolved {
    FullPath dos;                // the full DOS path
    std::filesystem::path root;  // the drive's host folder (empty on an image)
    std::filesystem::path host;  // the entry, or where a new entry of that name goes (empty
                                 // on an image)
    bool exists = false;
    // The entry is known to be a folder (false: not known, the host has to be asked).
    bool knownFolder = false;
    // On a drive that shows an image: the image and the entry (none for the root or a name
    // that does not exist).
    std::shared_ptr<fat::FatImage> image;
    std::optional<fat::DirectoryEntry> entry;

    bool IsRoot() const { return dos.names.empty(); }
    bool OnImage() const { return image != nullptr; }
};

// Resolves a DOS path. Nothing (with the last error set) when the drive is missing or empty, a
// directory on the way is missing, or the path leads through a link out of the drive.
std::optional<Resolved> Resolve(std::string_view dosPath);
// The same for a path already parsed.
std::optional<Resolved> Resolve(const FullPath& path);

// The entries of a host folder that DOS can see, in the order the host lists them (kept in the
// current machine's cache of listings, host_folder_cache.h; valid until the next lookup).
const std::vector<FolderEntry>& ListFolder(const std::filesystem::path& folder,
                                           const std::filesystem::path& root);
// The host entry for the DOS name `name` (in capitals) in `folder`: the spelling in capitals
// first, else any spelling that matches without regard to case. Links are not checked here.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  const std::string& name,
                                                  const std::filesystem::path& root);

// The DOS form of a host name, or nothing when DOS cannot see it.
std::optional<std::string> DosNameOf(const std::filesystem::path& hostName);
// The host name a new DOS name gets (UTF-8 of the name in capitals).
std::filesystem::path HostNameFor(std::string_view dosName);
// True when `path` (a link or not) stays inside the drive folder `root`.
bool StaysInside(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace dos
