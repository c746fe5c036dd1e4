/*
 * Lays a product's files out over numbered disks. Planner opens disk 1 with its marker file, puts
 * each item flagged for the first disk there, then places the rest in order on the current disk,
 * opening a new disk when a file does not fit. Archives become whole volumes or a chain of equal
 * pieces. Every fit test goes through DiskSpace, either a FAT layout counted in clusters or a
 * plain byte budget. Problems are collected rather than stopping the run; any problem empties the
 * plan, and otherwise the install size is summed.
 */
#include "tools/mkdisks/disk_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/volume/piece_names.h"
#include "common/volume/volume_header.h"
#include "tools/common/dos_name.h"

namespace mkdisks {

namespace {

// Fits follows the FAT layout's space rules with clusters of bytesPerCluster. Unit makes each
// piece file a whole number of clusters.
class FatSpace : public DiskSpace {
  public:
    explicit FatSpace(const fat::VolumeLayout& layout) : layout_(layout) {}
    bool Fits(const std::vector<fat::FileShape>& files) const override {
        return fat::Fits(fat::SpaceFor(files, layout_.bytesPerCluster, true), layout_);
    }
    std::uint64_t Unit() const override { return layout_.bytesPerCluster; }

  private:
    fat::VolumeLayout layout_;
};

// Fits while the sizes add up to at most the byte budget. Folders cost nothing here and the unit
// is one byte.
class ByteSpace : public DiskSpace {
  public:
    explicit ByteSpace(std::uint64_t bytes) : bytes_(bytes) {}
    bool Fits(const std::vector<fat::FileShape>& files) const override {
        std::uint64_t total = 0;
        for (const auto& f : files) total += f.size;
        return total <= bytes_;
    }
    std::uint64_t Unit() const override { return 1; }

  private:
    std::uint64_t bytes_;
};

// Joins folder names with backslashes, so {"A","B"} gives "A\B". No folders gives ".".
std::string FolderText(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& f : folders) out += (out.empty() ? "" : "\\") + f;
    return out.empty() ? "." : out;
}

class Planner {
  public:
    Planner(const std::vector<PlanItem>& items, const DiskSpace& space,
            std::vector<std::string>& problems)
        : items_(items), space_(space), problems_(problems) {}

    // First-disk items are placed before all others, so they claim disk 1 ahead of anything listed
    // before them.
    std::optional<DiskPlan> Run() {
        NewDisk();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].firstDisk) PlaceFirstDisk(i);
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].firstDisk) continue;
            if (items_[i].kind == PlanItem::Kind::Plain) {
                PlacePlain(i);
            } else {
                PlaceArchive(i);
            }
        }
        // Piece names can only be checked once every disk is laid out.
        CheckPieceNames();
        if (!problems_.empty()) return std::nullopt;
        // Markers and items not flagged as counted are left out of the install size. Volumes and
        // pieces add their headers through DiskSize.
        for (const auto& disk : plan_.disks) {
            for (const PlacedFile& f : disk) {
                if (f.kind != PlacedFile::Kind::Marker && items_[f.item].counted) {
                    plan_.installSize += f.DiskSize();
                }
            }
        }
        return std::move(plan_);
    }

  private:
    std::vector<fat::FileShape> Shapes(const std::vector<PlacedFile>& disk) const {
        std::vector<fat::FileShape> shapes;
        for (const PlacedFile& f : disk) shapes.push_back({f.folders, f.DiskSize()});
        return shapes;
    }
    bool FitsOn(const std::vector<PlacedFile>& disk, const std::vector<std::string>& folders,
                std::uint64_t size) const {
        auto shapes = Shapes(disk);
        shapes.push_back({folders, size});
        return space_.Fits(shapes);
    }
    // The largest file that still fits on `disk` in `folders` (0 when none does).
    std::uint64_t Room(const std::vector<PlacedFile>& disk,
                       const std::vector<std::string>& folders) const {
        // Binary search over sizes up to 2^40. mid rounds up, so low always moves when the range
        // is two wide, and low ends as the largest size FitsOn accepts. This relies on every size
        // below a fitting one also fitting.
        std::uint64_t low = 0;
        std::uint64_t high = std::uint64_t{1} << 40;
        if (!FitsOn(disk, folders, 0)) return 0;
        while (low < high) {
            const std::uint64_t mid = low + (high - low + 1) / 2;
            if (FitsOn(disk, folders, mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return low;
    }
    // A fresh disk holds only its marker DISKNO.n, so fit tests on a new disk count that marker.
    std::vector<PlacedFile> EmptyDisk(std::size_t number) const {
        return {PlacedFile{PlacedFile::Kind::Marker, 0, {}, MarkerName(number), 0, 0, {}}};
    }
    void NewDisk() { plan_.disks.push_back(EmptyDisk(plan_.disks.size() + 1)); }
    std::vector<PlacedFile>& Current() { return plan_.disks.back(); }

    // A whole item starts at offset 0 and has no follower name.
    PlacedFile Whole(std::size_t i, PlacedFile::Kind kind) const {
        const PlanItem& item = items_[i];
        return PlacedFile{kind, i, item.folders, item.name, 0, item.size, {}};
    }
    // The item's path for messages: "A\B\NAME", or just the name for an item in the root.
    std::string Where(const PlanItem& item) const {
        const std::string folder = FolderText(item.folders);
        return (folder == "." ? "" : folder + "\\") + item.name;
    }

    void PlaceFirstDisk(std::size_t i) {
        auto& first = plan_.disks.front();
        const PlacedFile f =
            Whole(i, items_[i].kind == PlanItem::Kind::Archive ? PlacedFile::Kind::WholeVolume
                                                               : PlacedFile::Kind::Plain);
        // Disk 1 is never extended: an item that cannot fit there is reported and left out.
        if (!FitsOn(first, f.folders, f.DiskSize())) {
            problems_.push_back(Where(items_[i]) + " (" + std::to_string(f.DiskSize()) +
                                " bytes) must lie on disk 1 and does not fit there");
            return;
        }
        first.push_back(f);
    }

    void PlacePlain(std::size_t i) {
        const PlacedFile f = Whole(i, PlacedFile::Kind::Plain);
        // For plain files length equals DiskSize. The file is first tried on an empty disk, so a
        // file too big for any disk is reported without opening a disk.
        if (!FitsOn(Current(), f.folders, f.length)) {
            if (!FitsOn(EmptyDisk(plan_.disks.size() + 1), f.folders, f.length)) {
                problems_.push_back(Where(items_[i]) + " (" + std::to_string(f.length) +
                                    " bytes) does not fit on any disk");
                return;
            }
            NewDisk();
        }
        Current().push_back(f);
    }

    void PlaceArchive(std::size_t i) {
        const PlanItem& item = items_[i];
        // A whole volume is the archive plus one volume header.
        const std::uint64_t volume = item.size + volume::kVolumeHeaderSize;
        if (FitsOn(Current(), item.folders, volume)) {
            Current().push_back(Whole(i, PlacedFile::Kind::WholeVolume));
            return;
        }
        const std::uint64_t unit = space_.Unit();
        // fresh is the largest file an empty next disk takes in these folders; room is what the
        // current disk still takes.
        const std::uint64_t fresh = Room(EmptyDisk(plan_.disks.size() + 1), item.folders);
        std::uint64_t room = Room(Current(), item.folders);
        // Pieces are all of one size: cut so that a few fill each following disk, or, when the
        // room left here is too small for that, begin the chain on the next disk.
        std::uint64_t perDisk = room == 0 ? 0 : (fresh + room - 1) / room;
        // perDisk is how many room-sized pieces a fresh disk holds, rounded up. With unit 1 and a
        // small minimum, fresh 1000 and room 300 give perDisk 4 and pieces of min(300, 250) = 250:
        // one fills the room here and four fill each later disk. Room 200 gives perDisk 5, so the
        // chain starts on a new disk, whole if the volume fits, else in pieces of fresh size.
        if (room < kMinPieceSize + volume::kVolumeHeaderSize || perDisk > 4) {
            NewDisk();
            if (volume <= fresh) {
                Current().push_back(Whole(i, PlacedFile::Kind::WholeVolume));
                return;
            }
            room = fresh;
            perDisk = 1;
        }
        // Rounded down to whole units. If that falls below the minimum piece file, the room itself
        // is used.
        std::uint64_t pieceFile = std::min(room, fresh / perDisk) / unit * unit;
        if (pieceFile < kMinPieceSize + volume::kVolumeHeaderSize) pieceFile = room;
        const std::uint64_t pieceSize = pieceFile - volume::kVolumeHeaderSize;
        // The piece count rounds up: size 2100 with pieceSize 1000 gives 3 pieces, the last of 100
        // bytes.
        const std::size_t pieces =
            static_cast<std::size_t>((item.size + pieceSize - 1) / pieceSize);
        // A piece below kMinPieceSize, or more than kMaxPieces pieces, is reported instead of
        // planned.
        if (pieceSize < kMinPieceSize || pieces > kMaxPieces) {
            problems_.push_back(Where(item) + " (" + std::to_string(item.size) +
                                " bytes) would need more than " + std::to_string(kMaxPieces) +
                                " volumes on these disks");
            return;
        }
        // The first piece keeps the archive's name and piece k>0 is FollowerName(base, k-1). Every
        // piece but the last names FollowerName(base, k) as its follower.
        const std::string base = volume::PieceBase(item.name);
        SplitArchive split{i, item.name, FolderText(item.folders), pieces, pieceSize, {}};
        for (std::size_t k = 0; k < pieces; ++k) {
            PlacedFile piece{PlacedFile::Kind::Piece,
                             i,
                             item.folders,
                             k == 0 ? item.name : volume::FollowerName(base, k - 1),
                             k * pieceSize,
                             std::min(pieceSize, item.size - k * pieceSize),
                             k + 1 < pieces ? volume::FollowerName(base, k) : std::string()};
            // A piece that does not fit the current disk starts a new one; pieces are never cut
            // further.
            if (!FitsOn(Current(), piece.folders, piece.DiskSize())) NewDisk();
            // laterPieces holds every piece name but the first, in chain order.
            if (k > 0) split.laterPieces.push_back(piece.name);
            Current().push_back(piece);
        }
        plan_.splitArchives.push_back(std::move(split));
    }

    // Every piece is copied into the target folder itself: the pieces of all split archives
    // and the files of the product's root must not share a name there.
    void CheckPieceNames() {
        // Root items claim their own capitalized names first.
        std::map<std::string, std::string> taken;  // name in capitals -> what has it
        for (const PlanItem& item : items_) {
            if (item.folders.empty()) taken[tools::DosUpper(item.name)] = Where(item);
        }
        for (const auto& disk : plan_.disks) {
            for (const PlacedFile& f : disk) {
                if (f.kind != PlacedFile::Kind::Piece) continue;
                const std::string owner = Where(items_[f.item]);
                const std::string what = "a piece of " + owner;
                // A clash is allowed when the earlier holder is the same archive or one of its
                // pieces, since the first piece shares the archive's name. Any other holder is a
                // problem.
                const auto [it, fresh] = taken.emplace(tools::DosUpper(f.name), what);
                if (!fresh && it->second != what && it->second != owner) {
                    problems_.push_back(f.name + ": " + what + " and " + it->second +
                                        " would meet in the target folder; rename one of them");
                }
            }
        }
    }

    const std::vector<PlanItem>& items_;
    const DiskSpace& space_;
    std::vector<std::string>& problems_;
    DiskPlan plan_;
};

}  // namespace

// Volumes and pieces carry a volume header on disk; plain files and markers take just their
// length.
std::uint64_t PlacedFile::DiskSize() const {
    return kind == Kind::WholeVolume || kind == Kind::Piece ? length + volume::kVolumeHeaderSize
                                                            : length;
}

std::unique_ptr<DiskSpace> FatDiskSpace(const fat::VolumeLayout& layout) {
    return std::make_unique<FatSpace>(layout);
}

std::unique_ptr<DiskSpace> ByteDiskSpace(std::uint64_t bytes) {
    return std::make_unique<ByteSpace>(bytes);
}

std::string MarkerName(std::size_t disk) {
    return "DISKNO." + std::to_string(disk);
}

// Returns nothing when problems holds any message after planning, including messages the caller
// put there beforehand.
std::optional<DiskPlan> PlanDisks(const std::vector<PlanItem>& items, const DiskSpace& space,
                                  std::vector<std::string>& problems) {
    return Planner(items, space, problems).Run();
}

}  // namespace mkdisks
