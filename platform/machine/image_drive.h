// The DOS services on a drive that shows a FAT disk image instead of a host folder. Names are
// looked up in the image's directories (the disk holds them in the OEM code page; the layer
// works in ANSI), the entries are shown as DOS shows them, and the image is read only: every
// service that would change it fails with kWriteProtect, as on a write-protected disk. A damaged
// image gives kReadFault for what touches the damage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"

namespace dos {

struct Resolved;

// Fills `resolved` (its DOS path and image are set) from the image: whether the entry exists
// and, when it does, the entry. False with the last error set when a directory on the way is
// missing (kPathNotFound) or damaged (kReadFault).
bool ResolveOnImage(Resolved& resolved);

// An entry of a directory on an image, as a search reports it.
struct ImageListEntry {
    std::string name;  // ANSI
    unsigned attributes = 0;
    DosTime time;
    DWORD size = 0;
};
// The entries of the directory `folder` names (which must exist), "." and ".." and the volume
// label among them as they are stored. Nothing with the last error set when it is no directory
// (kPathNotFound) or cannot be read (kReadFault).
std::optional<std::vector<ImageListEntry>> ListImageDirectory(const Resolved& folder);

// The attributes and the time of an existing entry (the root is a directory without a time).
unsigned ImageAttributes(const Resolved& resolved);
DosTime ImageTime(const Resolved& resolved);
bool IsImageDirectory(const Resolved& resolved);

// Free space in the image's own clusters.
DiskFree ImageDiskFree(const fat::FatImage& image);

// Sets the last error that an image's error stands for and returns false.
bool FailFromImage(fat::ImageError error);

}  // namespace dos
