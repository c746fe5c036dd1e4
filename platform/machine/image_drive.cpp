/*
 * Connects resolved DOS paths to a read-only FAT image: names are converted character by character
 * between ANSI and OEM at the boundary, the image's Lookup, FindDirectory and ReadDirectory do the
 * lookups, and image errors become DOS last errors through FailFromImage. ResolveOnImage has to
 * run on a Resolved before the other functions, since IsImageDirectory, ImageAttributes and
 * ImageTime read the exists flag and the entry it leaves. ImageDiskFree reports the image's own
 * layout, clamped to what the WORD fields can hold.
 */
#include "platform/machine/image_drive.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/host_path.h"

namespace dos {
namespace {

// The disk keeps its names in the OEM code page; the layer works in ANSI.
std::string ToOem(std::string name) {
    // Each character maps to one character, so the name keeps its length.
    for (char& c : name) c = codepage::AnsiToOemChar(c);
    return name;
}

std::string ToAnsi(std::string name) {
    for (char& c : name) c = codepage::OemToAnsiChar(c);
    return name;
}

std::vector<std::string> OemNames(const std::vector<std::string>& names) {
    std::vector<std::string> oem;
    oem.reserve(names.size());
    for (const std::string& name : names) oem.push_back(ToOem(name));
    return oem;
}

}  // namespace

// Only kNotFound and kPathNotFound keep a meaning of their own; every other image error reads as a
// read fault.
bool FailFromImage(fat::ImageError error) {
    switch (error) {
        case fat::ImageError::kNotFound:
            return Fail(Error::kFileNotFound);
        case fat::ImageError::kPathNotFound:
            return Fail(Error::kPathNotFound);
        default:
            return Fail(Error::kReadFault);
    }
}

bool ResolveOnImage(Resolved& resolved) {
    // Cleared first so a reused Resolved never keeps the entry of an earlier lookup.
    resolved.entry.reset();
    resolved.exists = true;
    // The root always exists and has no directory entry.
    if (resolved.IsRoot()) return true;
    const auto entry = resolved.image->Lookup(OemNames(resolved.dos.names));
    if (entry) {
        resolved.entry = *entry;
        return true;
    }
    // Only kNotFound means the name simply does not exist (a successful resolution with exists
    // false); any other error fails the whole resolution.
    if (entry.error() != fat::ImageError::kNotFound) return FailFromImage(entry.error());
    resolved.exists = false;
    return true;
}

bool IsImageDirectory(const Resolved& resolved) {
    // Dereferencing entry is sound here because ResolveOnImage sets it whenever a non-root path
    // exists.
    return resolved.exists && (resolved.IsRoot() || resolved.entry->IsDirectory());
}

unsigned ImageAttributes(const Resolved& resolved) {
    if (resolved.IsRoot()) return kAttrDirectory;
    // Masks to the low six bits, dropping any higher bits stored in the entry.
    return resolved.entry->attributes & 0x3F;
}

DosTime ImageTime(const Resolved& resolved) {
    if (resolved.IsRoot()) return DosTime{};
    return DosTime{resolved.entry->date, resolved.entry->time};
}

std::optional<std::vector<ImageListEntry>> ListImageDirectory(const Resolved& folder) {
    // Checked before touching the image, so a missing name or a file reports kPathNotFound.
    if (!IsImageDirectory(folder)) {
        SetLastError(Error::kPathNotFound);
        return std::nullopt;
    }
    const auto cluster = folder.image->FindDirectory(OemNames(folder.dos.names));
    if (!cluster) {
        FailFromImage(cluster.error());
        return std::nullopt;
    }
    const auto stored = folder.image->ReadDirectory(*cluster);
    if (!stored) {
        FailFromImage(stored.error());
        return std::nullopt;
    }
    std::vector<ImageListEntry> entries;
    entries.reserve(stored->size());
    for (const fat::DirectoryEntry& entry : *stored) {
        entries.push_back(ImageListEntry{
            ToAnsi(fat::DisplayName(entry.name)), static_cast<unsigned>(entry.attributes & 0x3F),
            DosTime{entry.date, entry.time},
            entry.IsDirectory() || entry.IsVolumeLabel() ? 0 : entry.size});
    }
    return entries;
}

DiskFree ImageDiskFree(const fat::FatImage& image) {
    const fat::VolumeLayout& layout = image.layout();
    DiskFree free;
    free.bytesPerSector = static_cast<WORD>(layout.bytesPerSector);
    // Derived from the layout, e.g. 1024-byte clusters of 512-byte sectors give 2.
    free.sectorsPerCluster = static_cast<WORD>(layout.bytesPerCluster / layout.bytesPerSector);
    // Clamped to kMaxClusters so the WORD cannot wrap; the free count is then clamped to the total
    // so it never exceeds it.
    free.totalClusters =
        static_cast<WORD>(std::min<std::uint32_t>(layout.clusterCount, kMaxClusters));
    free.availableClusters =
        static_cast<WORD>(std::min<std::uint32_t>(image.FreeClusters(), free.totalClusters));
    return free;
}

}  // namespace dos
