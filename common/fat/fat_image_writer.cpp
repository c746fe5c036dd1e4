/*
 * Builds a complete FAT12/FAT16 floppy image in memory, and measures a set of files beforehand.
 * SpaceFor counts the root entries and clusters that the files and the folders they imply need,
 * and Fits compares that with the layout. WriteFatImage runs the same check first. It then
 * allocates every subfolder's clusters, then each file's clusters in file order, from one cursor
 * that only moves forward, so every chain is consecutive. Directory bytes are written last, once
 * every entry knows its first cluster, followed by the boot sector and each FAT copy.
 */
#include "common/fat/fat_image_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "common/fat/directory_entry.h"
#include "common/fat/fat_table.h"

namespace fat {

namespace {

// Rounds up: 1000 bytes with 512-byte clusters take (1000 + 511) / 512 = 2 clusters, and 0 bytes
// take none, so an empty file gets no chain.
std::uint64_t ClustersFor(std::uint64_t bytes, std::uint32_t bytesPerCluster) {
    return (bytes + bytesPerCluster - 1) / bytesPerCluster;
}

// A folder's entries: its own "." and "..", then its files and subfolders.
std::uint64_t FolderClusters(std::uint64_t entries, std::uint32_t bytesPerCluster) {
    // The 2 counts "." and "..", and even an empty folder takes one cluster. Where a cluster holds
    // 16 entries, 14 entries fill exactly one cluster and 15 need two.
    return std::max<std::uint64_t>(
        1, ClustersFor((entries + 2) * kDirectoryEntrySize, bytesPerCluster));
}

using FolderPath = std::vector<std::string>;

// A folder being built: its entries in order, and the folder's first cluster.
struct Folder {
    std::vector<DirectoryEntry> entries;
    std::uint32_t firstCluster = 0;  // 0 for the root
    // Path of the parent folder, used to fill this folder's ".." entry.
    FolderPath parent;
};

}  // namespace

SpaceUse SpaceFor(std::span<const FileShape> files, std::uint32_t bytesPerCluster, bool withLabel) {
    SpaceUse use;
    std::map<FolderPath, std::uint64_t> entries;  // entries per folder below the root
    // The root directory has a fixed area outside the clusters, so it is measured in entries,
    // starting with one for a label.
    use.rootEntries = withLabel ? 1 : 0;
    auto addEntry = [&](const FolderPath& folder) {
        if (folder.empty()) {
            ++use.rootEntries;
        } else {
            ++entries[folder];
        }
    };
    for (const FileShape& f : files) {
        // Each folder on the way that is new takes an entry in its parent.
        for (std::size_t depth = 1; depth <= f.folders.size(); ++depth) {
            const FolderPath folder(f.folders.begin(), f.folders.begin() + depth);
            // A folder path is new only when first seen. It is put in the map before its parent
            // gets the entry, and for depth 1 the parent is the root.
            if (entries.count(folder) == 0) {
                entries[folder] = 0;
                addEntry(FolderPath(folder.begin(), folder.end() - 1));
            }
        }
        addEntry(f.folders);
        use.clusters += ClustersFor(f.size, bytesPerCluster);
    }
    // Adds every subfolder's clusters from its entry count; the root takes none.
    for (const auto& [folder, count] : entries)
        use.clusters += FolderClusters(count, bytesPerCluster);
    return use;
}

bool Fits(const SpaceUse& use, const VolumeLayout& layout) {
    // Both limits must hold: rootEntries is the capacity of the fixed root area and clusterCount
    // that of the data area.
    return use.rootEntries <= layout.rootEntries && use.clusters <= layout.clusterCount;
}

result::Result<std::vector<std::uint8_t>> WriteFatImage(const FloppyFormat& format,
                                                        const std::vector<FileToWrite>& files,
                                                        const ImageOptions& options) {
    const auto layoutOr = ComputeLayout(format.bpb);
    if (!layoutOr) return result::Error(layoutOr.error());
    const VolumeLayout& layout = *layoutOr;

    std::vector<FileShape> shapes;
    for (const FileToWrite& f : files) shapes.push_back({f.folders, f.data.size()});
    // The check runs before any cluster is taken and counts folders and files the way the
    // allocation below takes them, so a set that does not fit returns an error and no image.
    if (!Fits(SpaceFor(shapes, layout.bytesPerCluster, !options.label.empty()), layout))
        return result::Error("the files do not fit on a " + std::string(format.name) + " disk");

    // Zero-filled: unused clusters stay zero, and the zero slot after a directory's last entry
    // ends that directory.
    std::vector<std::uint8_t> image(format.bytes, 0);
    FatTable table = FatTable::Formatted(layout, format.bpb.media);
    std::uint32_t nextCluster = kFirstCluster;
    // Takes `count` consecutive clusters, chained; returns the first (0 for none).
    auto allocate = [&](std::uint64_t count) -> std::uint32_t {
        if (count == 0) return 0;
        const std::uint32_t first = nextCluster;
        for (std::uint64_t k = 0; k < count; ++k, ++nextCluster) {
            table.SetEntry(nextCluster, k + 1 == count ? table.EndOfChain() : nextCluster + 1);
        }
        return first;
    };
    auto name = [](const std::string& text) -> result::Result<ShortName> {
        // StoredName gives the padded 11-byte form, and a name it cannot convert stops the whole
        // image.
        if (const auto stored = StoredName(text)) return *stored;
        return result::Error("'" + text + "' is not a DOS 8.3 name");
    };

    // The folders first (each keeps its clusters), so that every entry knows where it points.
    std::map<FolderPath, Folder> folders;
    folders[{}] = Folder{};
    std::map<FolderPath, std::uint64_t> entryCount;
    for (const FileShape& s : shapes) {
        for (std::size_t depth = 1; depth <= s.folders.size(); ++depth) {
            const FolderPath folder(s.folders.begin(), s.folders.begin() + depth);
            // emplace succeeds only for a folder not yet seen, so each folder adds one entry to
            // its parent exactly once. Top-level folders add nothing, because the root needs no
            // clusters.
            if (entryCount.emplace(folder, 0).second) {
                if (depth > 1) ++entryCount[FolderPath(folder.begin(), folder.end() - 1)];
            }
        }
        // The file's own entry in its folder; files in the root are not counted here.
        if (!s.folders.empty()) ++entryCount[s.folders];
    }
    if (!options.label.empty()) {
        DirectoryEntry label;
        label.name.fill(' ');
        // A label longer than 11 characters is cut, and a shorter one keeps the space padding.
        const std::size_t n = std::min<std::size_t>(options.label.size(), 11);
        std::copy_n(options.label.begin(), n, label.name.begin());
        label.attributes = kAttrVolume;
        label.time = options.time;
        label.date = options.date;
        // Pushed before any file, so the label is the root's first entry.
        folders[{}].entries.push_back(label);
    }
    // std::map iterates in path order, so folder clusters come first, in that order, before any
    // file cluster. Every path here is non-empty, so end() - 1 is valid.
    for (const auto& [path, count] : entryCount) {
        Folder folder;
        folder.firstCluster = allocate(FolderClusters(count, layout.bytesPerCluster));
        folder.parent = FolderPath(path.begin(), path.end() - 1);
        folders[path] = folder;
    }
    // Entries in the order the files come, each folder's entry where it is first needed.
    std::map<FolderPath, bool> entered;
    for (const FileToWrite& f : files) {
        for (std::size_t depth = 1; depth <= f.folders.size(); ++depth) {
            const FolderPath path(f.folders.begin(), f.folders.begin() + depth);
            // A folder's entry goes into its parent when the first file under it is reached, so
            // entries keep the order of the files.
            if (entered[path]) continue;
            entered[path] = true;
            const auto stored = name(path.back());
            if (!stored) return result::Error(stored.error());
            DirectoryEntry entry;
            entry.name = *stored;
            entry.attributes = kAttrDirectory;
            entry.time = options.time;
            entry.date = options.date;
            // The folder's clusters were allocated in the loop above, so the entry can point to
            // them now.
            entry.firstCluster = static_cast<std::uint16_t>(folders[path].firstCluster);
            folders[FolderPath(path.begin(), path.end() - 1)].entries.push_back(entry);
        }
        const auto stored = name(f.name);
        if (!stored) return result::Error(stored.error());
        DirectoryEntry entry;
        entry.name = *stored;
        entry.attributes = f.attributes;
        entry.time = f.time;
        entry.date = f.date;
        entry.size = static_cast<std::uint32_t>(f.data.size());
        const std::uint32_t first = allocate(ClustersFor(f.data.size(), layout.bytesPerCluster));
        entry.firstCluster = static_cast<std::uint16_t>(first);
        // Because allocate hands out consecutive clusters, the whole file is one copy from its
        // first cluster's offset. An empty file has first cluster 0, and nothing is copied.
        if (first != 0) {
            std::memcpy(image.data() + layout.ClusterOffset(first), f.data.data(), f.data.size());
        }
        folders[f.folders].entries.push_back(entry);
    }

    // The directories' bytes.
    for (auto& [path, folder] : folders) {
        std::vector<DirectoryEntry> entries;
        // Only subfolders get "." and ".."; the root directory has neither.
        if (!path.empty()) {
            DirectoryEntry self;
            self.name = *StoredName(".");
            self.attributes = kAttrDirectory;
            self.time = options.time;
            self.date = options.date;
            self.firstCluster = static_cast<std::uint16_t>(folder.firstCluster);
            DirectoryEntry parent = self;
            parent.name = *StoredName("..");
            // For a top-level folder the parent is the root, whose firstCluster is 0, the
            // kRootDirectory value a reader expects in "..".
            parent.firstCluster = static_cast<std::uint16_t>(folders[folder.parent].firstCluster);
            entries = {self, parent};
        }
        entries.insert(entries.end(), folder.entries.begin(), folder.entries.end());
        const std::uint64_t at =
            path.empty() ? layout.rootOffset : layout.ClusterOffset(folder.firstCluster);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto bytes = EncodeDirectoryEntry(entries[i]);
            std::memcpy(image.data() + at + i * kDirectoryEntrySize, bytes.data(), bytes.size());
        }
    }

    BootSector boot;
    boot.bpb = format.bpb;
    ExtendedBootRecord extended;
    extended.volumeId = options.volumeId;
    // The boot record gets the same cut or padded label as the root's label entry.
    if (!options.label.empty()) {
        extended.volumeLabel.fill(' ');
        std::copy_n(options.label.begin(), std::min<std::size_t>(options.label.size(), 11),
                    extended.volumeLabel.begin());
    }
    boot.extended = extended;
    const auto bootBytes = EncodeBootSector(boot);
    std::memcpy(image.data(), bootBytes.data(), bootBytes.size());
    // Every FAT copy gets the same table, laid one after another from fatOffset, with each copy
    // limited to fatBytes.
    for (std::uint32_t copy = 0; copy < layout.fatCount; ++copy) {
        std::memcpy(image.data() + layout.fatOffset + std::uint64_t{copy} * layout.fatBytes,
                    table.bytes().data(),
                    std::min<std::size_t>(table.bytes().size(), layout.fatBytes));
    }
    return image;
}

}  // namespace fat
