/*
 * Reads a FAT image through a ByteSource. Open derives the layout from the first bytes and loads
 * the whole FAT into a FatTable used for every chain walk; data is read on demand. Directory reads
 * drop deleted, long-name, badly named and duplicate entries, and keep a subdirectory entry only
 * if a one-time breadth-first walk from the root recorded it as the first entry leading to that
 * cluster. Lookup and FindDirectory resolve paths on top of this; OpenFile and ReadFile turn a
 * file's chain into byte reads.
 */
#include "common/fat/fat_image.h"

#include <algorithm>
#include <deque>
#include <set>

namespace fat {
namespace {

// "." or "..": a directory's entries for itself and its parent, which lead to no new directory.
bool IsDotEntry(const DirectoryEntry& entry) {
    // Names reaching here passed IsValidShortName, which admits a leading dot only in "." and
    // "..", so the first byte is enough.
    return entry.name[0] == '.';
}

char AsciiUpper(char c) {
    // ASCII letters only and independent of locale, so code-page bytes above 7Fh compare as they
    // are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Keys the duplicate check, so stored "readme  txt" and "README  TXT" count as one name.
std::string UpperName(const ShortName& stored) {
    std::string name = DisplayName(stored);
    for (char& c : name) c = AsciiUpper(c);
    return name;
}

}  // namespace

bool SameName(const ShortName& stored, std::string_view name) {
    // Stored "README  TXT" matches "readme.txt" but not "README.TX".
    const std::string shown = DisplayName(stored);
    return shown.size() == name.size() &&
           std::equal(shown.begin(), shown.end(), name.begin(),
                      [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

FatImage::FatImage(std::unique_ptr<ByteSource> source, VolumeLayout layout, FatTable table)
    : source_(std::move(source)), layout_(layout), table_(std::move(table)) {}

result::Result<std::unique_ptr<FatImage>> FatImage::Open(std::unique_ptr<ByteSource> source) {
    const std::uint64_t size = source->Size();
    // At most 512 bytes, so a shorter image still reaches ImageLayout, which decides on it.
    std::vector<std::uint8_t> first(static_cast<std::size_t>(std::min<std::uint64_t>(size, 512)));
    if (!source->ReadAt(0, first)) return result::Error("the image cannot be read");
    const auto layout = ImageLayout(first, size);
    if (!layout) return result::Error(layout.error());
    // The FAT is read once into memory here; chain walks later use this copy.
    std::vector<std::uint8_t> bytes(layout->fatBytes);
    if (!source->ReadAt(layout->fatOffset, bytes))
        return result::Error("the image ends before the end of its FAT");
    FatTable table(layout->type, layout->clusterCount, std::move(bytes));
    return std::unique_ptr<FatImage>(new FatImage(std::move(source), *layout, std::move(table)));
}

result::Result<std::vector<std::uint8_t>, ImageError> FatImage::ReadClusters(const Chain& chain) {
    // Three 1024-byte clusters give one 3072-byte buffer; the first failing read abandons it with
    // kReadFault.
    std::vector<std::uint8_t> bytes(chain.clusters.size() * std::size_t{layout_.bytesPerCluster});
    for (std::size_t i = 0; i < chain.clusters.size(); ++i) {
        const std::span<std::uint8_t> part(bytes.data() + i * layout_.bytesPerCluster,
                                           layout_.bytesPerCluster);
        if (!source_->ReadAt(layout_.ClusterOffset(chain.clusters[i]), part))
            return result::Error(ImageError::kReadFault);
    }
    return bytes;
}

result::Result<std::vector<DirectoryEntry>, ImageError> FatImage::ReadDirectory(
    std::uint32_t firstCluster) {
    const auto named = ReadNamedEntries(firstCluster);
    if (!named) return result::Error(named.error());
    std::vector<DirectoryEntry> entries;
    // i counts positions in ReadNamedEntries' list, the same numbering the owner walk records, so
    // both must come from that function.
    for (std::size_t i = 0; i < named->size(); ++i)
        if (OwnsDirectory(firstCluster, i, (*named)[i])) entries.push_back((*named)[i]);
    return entries;
}

bool FatImage::OwnsDirectory(std::uint32_t parent, std::size_t index, const DirectoryEntry& entry) {
    if (!entry.IsDirectory() || entry.IsVolumeLabel() || IsDotEntry(entry)) return true;
    if (!owners_) {
        // Breadth first from the root: every directory cluster is read once, whatever the
        // entries that lead to it, so the walk ends after at most one read per cluster.
        owners_.emplace();
        std::deque<std::uint32_t> queue{kRootDirectory};
        while (!queue.empty()) {
            const std::uint32_t directory = queue.front();
            queue.pop_front();
            const auto entries = ReadNamedEntries(directory);
            // An unreadable or damaged directory is skipped, leaving its subdirectories without
            // owners, so ReadDirectory hides them.
            if (!entries) continue;
            for (std::size_t i = 0; i < entries->size(); ++i) {
                const DirectoryEntry& e = (*entries)[i];
                if (!e.IsDirectory() || e.IsVolumeLabel() || IsDotEntry(e)) continue;
                if (!layout_.IsDataCluster(e.firstCluster)) continue;
                // emplace keeps the first owner and fails for later ones, so a second entry to a
                // directory, or a loop back to one already seen, is not queued again.
                if (owners_->emplace(e.firstCluster, Owner{directory, i}).second)
                    queue.push_back(e.firstCluster);
            }
        }
    }
    const auto found = owners_->find(entry.firstCluster);
    // owners_ is built once per image. Parent and index must both match: a second entry in the
    // same parent with the same first cluster fails on its index.
    return found != owners_->end() && found->second.parent == parent &&
           found->second.index == index;
}

result::Result<std::vector<DirectoryEntry>, ImageError> FatImage::ReadNamedEntries(
    std::uint32_t firstCluster) {
    std::vector<std::uint8_t> bytes;
    // The root is a fixed area of RootBytes at rootOffset; subdirectories follow their chain, and
    // a broken chain counts as kDamaged.
    if (firstCluster == kRootDirectory) {
        bytes.resize(layout_.RootBytes());
        if (!source_->ReadAt(layout_.rootOffset, bytes))
            return result::Error(ImageError::kReadFault);
    } else {
        const Chain chain = FollowChain(table_, firstCluster);
        if (chain.error != ChainError::kNone) return result::Error(ImageError::kDamaged);
        auto read = ReadClusters(chain);
        if (!read) return result::Error(read.error());
        bytes = *std::move(read);
    }
    std::vector<DirectoryEntry> entries;
    std::set<std::string> names;
    for (std::size_t at = 0; at + kDirectoryEntrySize <= bytes.size(); at += kDirectoryEntrySize) {
        const std::span<const std::uint8_t, 32> slot(bytes.data() + at, 32);
        const SlotKind kind = ClassifySlot(slot);
        // Slots after the end mark are ignored even if they hold entries.
        if (kind == SlotKind::kEnd) break;
        if (kind != SlotKind::kEntry) continue;
        // Volume labels skip the name checks and take no place in the name set.
        DirectoryEntry entry = DecodeDirectoryEntry(slot);
        // A name used twice in one directory could only ever lead to its first entry.
        if (entry.IsVolumeLabel() ||
            (IsValidShortName(entry.name) && names.insert(UpperName(entry.name)).second))
            entries.push_back(std::move(entry));
    }
    return entries;
}

result::Result<DirectoryEntry, ImageError> FatImage::Lookup(std::span<const std::string> path) {
    // An empty path names no entry, not even the root.
    if (path.empty()) return result::Error(ImageError::kNotFound);
    const auto directory = FindDirectory(path.first(path.size() - 1));
    if (!directory) return result::Error(directory.error());
    const auto entries = ReadDirectory(*directory);
    if (!entries) return result::Error(entries.error());
    // The owner-filtered list is searched, so an entry sharing another's directory cluster is not
    // found; the match may be a file or a directory.
    for (const DirectoryEntry& entry : *entries)
        if (!entry.IsVolumeLabel() && SameName(entry.name, path.back())) return entry;
    return result::Error(ImageError::kNotFound);
}

result::Result<std::uint32_t, ImageError> FatImage::FindDirectory(
    std::span<const std::string> path) {
    // The directories passed on the way: one that names any of them again is a cycle, which
    // a sound disk never has (only "." and ".." point back, and paths do not use them).
    std::vector<std::uint32_t> passed{kRootDirectory};
    for (const std::string& name : path) {
        // The unfiltered list is searched so that an entry failing OwnsDirectory reports kDamaged
        // instead of kPathNotFound. An empty path returns the root.
        const auto entries = ReadNamedEntries(passed.back());
        if (!entries) return result::Error(entries.error());
        const auto found = std::find_if(entries->begin(), entries->end(), [&](const auto& entry) {
            return !entry.IsVolumeLabel() && SameName(entry.name, name);
        });
        if (found == entries->end() || !found->IsDirectory())
            return result::Error(ImageError::kPathNotFound);
        // An entry that leads to a directory of another (or to none) is damage on the way.
        const auto index = static_cast<std::size_t>(found - entries->begin());
        if (!OwnsDirectory(passed.back(), index, *found) ||
            std::find(passed.begin(), passed.end(), found->firstCluster) != passed.end())
            return result::Error(ImageError::kDamaged);
        passed.push_back(found->firstCluster);
    }
    return passed.back();
}

std::optional<std::string> FatImage::VolumeLabel() {
    const auto entries = ReadDirectory(kRootDirectory);
    if (!entries) return std::nullopt;
    for (const DirectoryEntry& entry : *entries)
        if (entry.IsVolumeLabel()) return LabelText(entry.name);
    return std::nullopt;
}

ImageFile FatImage::OpenFile(const DirectoryEntry& entry) const {
    const std::uint64_t needed =
        (std::uint64_t{entry.size} + layout_.bytesPerCluster - 1) / layout_.bytesPerCluster;
    ImageFile file{entry, {}};
    if (needed != 0)
        file.chain = FollowChain(table_, entry.firstCluster, static_cast<std::uint32_t>(needed));
    return file;
}

result::Result<std::size_t, ImageError> FatImage::ReadFile(const ImageFile& file,
                                                           std::uint64_t offset,
                                                           std::span<std::uint8_t> out) {
    const std::uint64_t size = file.entry.size;
    // Reading at or past the end returns 0 bytes, not an error.
    if (offset >= size) return std::size_t{0};
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size - offset));
    const std::uint32_t clusterBytes = layout_.bytesPerCluster;
    std::size_t done = 0;
    // Each piece stops at its cluster's end. E.g. size 1500, 512-byte clusters, offset 1000, 600
    // asked: count 500; cluster 1 from 488 gives 24 bytes, then cluster 2 from 0 gives 476.
    while (done < count) {
        const std::uint64_t position = offset + done;
        const std::uint64_t index = position / clusterBytes;
        // A part of the file that its chain does not reach has no data on the disk.
        if (index >= file.chain.clusters.size()) return result::Error(ImageError::kDamaged);
        const std::uint32_t within = static_cast<std::uint32_t>(position % clusterBytes);
        const std::size_t piece = std::min<std::size_t>(count - done, clusterBytes - within);
        // On a failure the pieces already read stay in `out`, though only the error is returned.
        if (!source_->ReadAt(layout_.ClusterOffset(file.chain.clusters[index]) + within,
                             out.subspan(done, piece)))
            return result::Error(ImageError::kReadFault);
        done += piece;
    }
    return count;
}

}  // namespace fat
