/*
 * Works out which files make up an archive given on the command line and presents their archive
 * bytes as one stream. InspectArchive opens a store for the argument and one for each further
 * disk, then probes the first file: without the volume signature the whole file is a bare archive,
 * a volume that is not split is one piece after its header, and a split volume must be a first
 * piece, whose chain FollowChain follows through the next names in the headers before CheckJoins
 * checks that the pieces join. OpenArchiveStream hands the pieces and the shared stores to a
 * ChainSource, which reads the payloads back to back.
 */
#include "tools/lzhtool/archive_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "common/volume/piece_names.h"
#include "common/volume/volume_header.h"
#include "tools/lzhtool/chain_joins.h"

namespace lzhtool {

namespace {

namespace fs = std::filesystem;

// What the start of a file shows: its size, and the decoded volume header when it begins with the
// volume signature.
struct Probe {
    std::uint64_t size = 0;
    bool isVolume = false;
    volume::VolumeHeader header{};
};

Probe ProbeFile(PieceStore& store, const std::string& name) {
    Probe probe;
    probe.size = store.Size(name);
    std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
    const std::size_t got = store.ReadAt(name, 0, bytes);
    // A short read is an error only for a file at least a header long; a smaller one, such as a
    // 10-byte file, is simply no volume.
    if (got < bytes.size() && probe.size >= bytes.size())
        throw std::runtime_error("cannot read " + store.Shown(name));
    if (got == bytes.size() && volume::BeginsWithSignature(bytes)) {
        probe.isVolume = true;
        probe.header = volume::DecodeVolumeHeader(bytes);
    }
    return probe;
}

class ChainSource : public lha::ArchiveSource {
  public:
    ChainSource(std::vector<ArchivePiece> pieces, std::vector<std::shared_ptr<PieceStore>> stores)
        : pieces_(std::move(pieces)), stores_(std::move(stores)) {}

    // Reads across piece boundaries from the current piece and offset, stepping past pieces that
    // are used up or empty. With payloads of 100 and 50 bytes and the position at 90, a read of 20
    // takes 10 bytes from the first piece and 10 from the second; fewer bytes than asked means the
    // archive has ended.
    std::size_t Read(std::span<std::uint8_t> into) override {
        std::size_t done = 0;
        while (done < into.size() && index_ < pieces_.size()) {
            const ArchivePiece& piece = pieces_[index_];
            if (offset_ >= piece.payloadSize) {
                ++index_;
                offset_ = 0;
                continue;
            }
            const std::size_t want = static_cast<std::size_t>(
                std::min<std::uint64_t>(into.size() - done, piece.payloadSize - offset_));
            const std::size_t n = stores_[piece.store]->ReadAt(
                piece.name, piece.payloadOffset + offset_, into.subspan(done, want));
            if (n == 0) {
                // A piece that shrank since it was inspected, or a damaged one, ends the
                // archive early.
                index_ = pieces_.size();
                break;
            }
            offset_ += n;
            done += n;
        }
        return done;
    }

    // Finds the piece holding a byte of the joined payloads. The very end is accepted only at the
    // last piece: with payloads of 100 and 50, 100 goes to the second piece at offset 0, 150 to
    // its end, and 151 fails. A zero-size piece is never chosen, and with no pieces only 0 is
    // valid.
    bool Seek(std::uint64_t position) override {
        std::uint64_t start = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (position < start + pieces_[i].payloadSize ||
                (i + 1 == pieces_.size() && position == start + pieces_[i].payloadSize)) {
                index_ = i;
                offset_ = position - start;
                return true;
            }
            start += pieces_[i].payloadSize;
        }
        return position == 0 && pieces_.empty();
    }

  private:
    std::vector<ArchivePiece> pieces_;
    std::vector<std::shared_ptr<PieceStore>> stores_;
    // The piece being read and the offset within its payload, as Read and Seek leave them.
    std::size_t index_ = 0;
    std::uint64_t offset_ = 0;
};

// The last name of a path, host or DOS.
std::string LastName(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The disk a file given on the command line lies on: the image of IMAGE::PATH, else the folder.
std::string DiskOf(const std::string& argument) {
    // disk.img::GAMES\X.LZH gives disk.img, sets/a/X.LZH gives sets/a, and a bare X.LZH the
    // current folder.
    const std::size_t separator = argument.find("::");
    if (separator != std::string::npos) return argument.substr(0, separator);
    const std::string folder = fs::path(argument).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The place in its chain of a split volume that is a later piece: named as one by the rule of
// the piece names, and its payload does not begin with a member header as a first piece's does.
std::optional<std::size_t> LaterPlace(const ArchiveLayout& layout) {
    const auto place = volume::PiecePlace(LastName(layout.pieces.front().name));
    if (!place) return std::nullopt;
    // The name alone can mislead, so the piece is read by itself as a whole volume: if a member
    // header decodes at its payload's start, it is a first piece after all.
    ArchiveLayout alone{ArchiveLayout::Kind::WholeVolume, {layout.pieces.front()}, layout.stores};
    if (ReadMemberAt(*OpenArchiveStream(alone), 0)) return std::nullopt;
    return place;
}

std::string LaterPieceMessage(const std::string& argument, const std::string& name,
                              std::size_t place) {
    const std::string base = volume::PieceBase(LastName(name));
    return argument + " is piece " + std::to_string(place) +
           " of a chain (a split archive), not an archive of its own: to read it whole, give the "
           "chain's first piece (a " +
           base + ".* whose extension is no number, such as " + base +
           ".LZH, on this disk or an earlier one) and each disk after that one with --disk, in "
           "the order of the set, up to " +
           DiskOf(argument);
}

// Follows the chain from its first piece through the names in the volume headers: beside the
// piece before, else on the next disk given, in the same folder (or its root).
void FollowChain(ArchiveLayout& layout, const std::string& argument,
                 const std::vector<std::string>& disks, std::string next) {
    // Each piece found is recorded by its store index and the store's identity for the name, so
    // reaching the same file again is caught as a loop.
    std::set<std::string> seen;
    const auto identity = [&](std::size_t store, const std::string& name) {
        return std::to_string(store) + ":" + layout.stores[store]->Identity(name);
    };
    seen.insert(identity(0, layout.pieces.front().name));
    while (!next.empty()) {
        const ArchivePiece& before = layout.pieces.back();
        PieceStore& store = *layout.stores[before.store];
        const std::string wanted = "piece " + next + " of split archive " + argument +
                                   " (its piece " + std::to_string(layout.pieces.size() + 1) + ")";
        // Checked before each further piece is looked for, so a chain holds at most kMaxPieces.
        if (layout.pieces.size() >= kMaxPieces) {
            throw std::runtime_error("split archive " + argument + " has more than " +
                                     std::to_string(kMaxPieces) + " pieces");
        }
        if (!volume::IsPlainPieceName(next)) {
            throw std::runtime_error(store.Shown(before.name) + " names its next piece \"" + next +
                                     "\", which is no plain DOS file name");
        }
        // A step may move on to the next store only, never skip one; stores[k] is disks[k-1]
        // because stores[0] holds the argument, and a piece found on a later disk instead means
        // the disks were given out of order.
        std::size_t where = before.store;
        auto found = store.FindSibling(before.name, next);
        if (!found && where + 1 < layout.stores.size()) {
            const auto folder = store.DiskFolder(before.name);
            found = layout.stores[++where]->FindOnDisk(folder, next);
            for (std::size_t later = where + 1; !found && later < layout.stores.size(); ++later) {
                if (layout.stores[later]->FindOnDisk(folder, next)) {
                    throw std::runtime_error(wanted + " is not on " + disks[where - 1] +
                                             ", the next disk given, but on " + disks[later - 1] +
                                             ": give the disks in the order of the set");
                }
            }
            if (!found) {
                throw std::runtime_error(wanted + " is missing: it is neither beside " +
                                         store.Shown(before.name) + " nor on " + disks[where - 1] +
                                         ", the next disk given (a disk of another set?)");
            }
        } else if (!found) {
            throw std::runtime_error(
                wanted + " is missing beside " + store.Shown(before.name) +
                (disks.empty() ? "; if it lies on the next disk of the set, name that disk with "
                                 "--disk IMAGE"
                               : ", and no disk after it was given; name the disk that holds it "
                                 "with --disk IMAGE"));
        }
        if (!seen.insert(identity(where, *found)).second) {
            throw std::runtime_error("split archive " + argument + " loops back to piece " + next);
        }
        PieceStore& holder = *layout.stores[where];
        const Probe piece = ProbeFile(holder, *found);
        // Every later piece must itself be a split volume; its payload follows its volume header,
        // and its header names the piece after it, an empty name ending the chain.
        if (!piece.isVolume || !piece.header.IsSplit()) {
            throw std::runtime_error(holder.Shown(*found) + " is not a piece of a split archive");
        }
        layout.pieces.push_back(
            {where, *found, volume::kVolumeHeaderSize, piece.size - volume::kVolumeHeaderSize});
        next = piece.header.NextName();
    }
}

}  // namespace

ArchiveLayout InspectArchive(const std::string& argument, const std::vector<std::string>& disks) {
    std::string path;
    ArchiveLayout layout;
    // StoreFor also sets path to the file's name within that store.
    layout.stores.push_back(StoreFor(argument, path));
    for (const std::string& disk : disks) layout.stores.push_back(DiskStore(disk));
    PieceStore& store = *layout.stores.front();
    const Probe first = ProbeFile(store, path);
    // An empty file is refused before any kind is chosen.
    if (first.size == 0) throw std::runtime_error(store.Shown(path) + " is empty: no archive");
    if (!first.isVolume) {
        // No volume signature: the whole file is the archive.
        layout.pieces.push_back({0, path, 0, first.size});
        return layout;
    }
    layout.pieces.push_back(
        {0, path, volume::kVolumeHeaderSize, first.size - volume::kVolumeHeaderSize});
    if (!first.header.IsSplit()) {
        layout.kind = ArchiveLayout::Kind::WholeVolume;
        return layout;
    }

    layout.kind = ArchiveLayout::Kind::SplitChain;
    // A later piece given as the argument is refused before any chain is followed, with a message
    // naming the first piece to give.
    if (const auto place = LaterPlace(layout))
        throw std::runtime_error(LaterPieceMessage(argument, path, *place));
    FollowChain(layout, argument, disks, first.header.NextName());
    if (const auto problem = CheckJoins(layout, argument)) throw std::runtime_error(*problem);
    return layout;
}

std::unique_ptr<lha::ArchiveSource> OpenArchiveStream(const ArchiveLayout& layout) {
    // The pieces and the store pointers are copied into the stream, so it stays usable once the
    // layout is gone.
    return std::make_unique<ChainSource>(layout.pieces, layout.stores);
}

}  // namespace lzhtool
