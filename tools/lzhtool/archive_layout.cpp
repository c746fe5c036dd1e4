#include "tools/lzhtool/archive_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "common/volume/volume_header.h"

namespace lzhtool {

namespace {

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
    ChainSource(std::vector<ArchivePiece> pieces, std::shared_ptr<PieceStore> store)
        : pieces_(std::move(pieces)), store_(std::move(store)) {}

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
            const std::size_t n =
                store_->ReadAt(piece.name, piece.payloadOffset + offset_, into.subspan(done, want));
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
    std::shared_ptr<PieceStore> store_;
    std::size_t index_ = 0;
    std::uint64_t offset_ = 0;
};

}  // namespace

ArchiveLayout InspectArchive(const std::string& argument) {
    std::string path;
    ArchiveLayout layout;
    layout.store = StoreFor(argument, path);
    PieceStore& store = *layout.store;
    const Probe first = ProbeFile(store, path);
    if (first.size == 0) throw std::runtime_error(store.Shown(path) + " is empty: no archive");
    if (!first.isVolume) {
        layout.pieces.push_back({path, 0, first.size});
        return layout;
    }
    layout.pieces.push_back(
        {path, volume::kVolumeHeaderSize, first.size - volume::kVolumeHeaderSize});
    if (!first.header.IsSplit()) {
        layout.kind = ArchiveLayout::Kind::WholeVolume;
        return layout;
    }

    layout.kind = ArchiveLayout::Kind::SplitChain;
    std::set<std::string> seen = {store.Identity(path)};
    std::string next = first.header.NextName();
    while (!next.empty()) {
        if (layout.pieces.size() >= kMaxPieces) {
            throw std::runtime_error("split archive " + argument + " has more than " +
                                     std::to_string(kMaxPieces) + " pieces");
        }
        const auto found = store.FindSibling(path, next);
        if (!found) {
            throw std::runtime_error("piece " + next + " of split archive " + argument +
                                     " is missing beside it");
        }
        if (!seen.insert(store.Identity(*found)).second) {
            throw std::runtime_error("split archive " + argument + " loops back to piece " + next);
        }
        const Probe piece = ProbeFile(store, *found);
        if (!piece.isVolume || !piece.header.IsSplit()) {
            throw std::runtime_error(store.Shown(*found) + " is not a piece of a split archive");
        }
        layout.pieces.push_back(
            {*found, volume::kVolumeHeaderSize, piece.size - volume::kVolumeHeaderSize});
        next = piece.header.NextName();
    }
    return layout;
}

std::unique_ptr<lha::ArchiveSource> OpenArchiveStream(const ArchiveLayout& layout) {
    return std::make_unique<ChainSource>(layout.pieces, layout.store);
}

}  // namespace lzhtool
