#include "tools/lzhtool/archive_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "common/volume/volume_header.h"

namespace lzhtool {

namespace fs = std::filesystem;

namespace {

// A file descriptor that closes itself.
class FileHandle {
  public:
    explicit FileHandle(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Disks copied to a host keep DOS names in any case: a piece is found by its exact name, else
// by the one name in the folder that matches it without regard to case.
std::optional<fs::path> FindPiece(const fs::path& folder, const std::string& name) {
    const fs::path exact = folder / name;
    std::error_code error;
    if (fs::is_regular_file(exact, error)) return exact;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            Lower(entry.path().filename().string()) == Lower(name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

struct Probe {
    std::uint64_t size = 0;
    bool isVolume = false;
    volume::VolumeHeader header{};
};

Probe ProbeFile(const fs::path& path) {
    FileHandle file(path);
    if (!file.ok()) throw std::runtime_error("cannot open " + path.string());
    std::error_code error;
    Probe probe;
    probe.size = fs::file_size(path, error);
    if (error) throw std::runtime_error("cannot read " + path.string());
    std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0) throw std::runtime_error("cannot read " + path.string());
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got == bytes.size() && volume::BeginsWithSignature(bytes)) {
        probe.isVolume = true;
        probe.header = volume::DecodeVolumeHeader(bytes);
    }
    return probe;
}

class ChainSource : public archive::ArchiveSource {
  public:
    explicit ChainSource(std::vector<ArchivePiece> pieces) : pieces_(std::move(pieces)) {}

    std::size_t Read(std::span<std::uint8_t> into) override {
        std::size_t done = 0;
        while (done < into.size() && index_ < pieces_.size()) {
            const ArchivePiece& piece = pieces_[index_];
            if (offset_ >= piece.payloadSize || !OpenCurrent()) {
                NextPiece();
                continue;
            }
            const std::size_t want = static_cast<std::size_t>(
                std::min<std::uint64_t>(into.size() - done, piece.payloadSize - offset_));
            const ssize_t n = ::pread(file_->fd(), into.data() + done, want,
                                      static_cast<off_t>(piece.payloadOffset + offset_));
            if (n <= 0) {
                // A piece that shrank since it was inspected ends the archive early.
                index_ = pieces_.size();
                break;
            }
            offset_ += static_cast<std::uint64_t>(n);
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    bool Seek(std::uint64_t position) override {
        std::uint64_t start = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            if (position < start + pieces_[i].payloadSize ||
                (i + 1 == pieces_.size() && position == start + pieces_[i].payloadSize)) {
                if (i != index_) file_.reset();
                index_ = i;
                offset_ = position - start;
                return true;
            }
            start += pieces_[i].payloadSize;
        }
        return position == 0 && pieces_.empty();
    }

  private:
    bool OpenCurrent() {
        if (!file_) file_ = std::make_unique<FileHandle>(pieces_[index_].path);
        return file_->ok();
    }
    void NextPiece() {
        ++index_;
        offset_ = 0;
        file_.reset();
    }

    std::vector<ArchivePiece> pieces_;
    std::size_t index_ = 0;
    std::uint64_t offset_ = 0;
    std::unique_ptr<FileHandle> file_;
};

}  // namespace

ArchiveLayout InspectArchive(const fs::path& path) {
    const Probe first = ProbeFile(path);
    ArchiveLayout layout;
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
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::set<fs::path> seen = {fs::weakly_canonical(path)};
    std::string next = first.header.NextName();
    while (!next.empty()) {
        if (layout.pieces.size() >= kMaxPieces) {
            throw std::runtime_error("split archive " + path.string() + " has more than " +
                                     std::to_string(kMaxPieces) + " pieces");
        }
        const auto found = FindPiece(folder, next);
        if (!found) {
            throw std::runtime_error("piece " + next + " of split archive " + path.string() +
                                     " is missing in " + folder.string());
        }
        if (!seen.insert(fs::weakly_canonical(*found)).second) {
            throw std::runtime_error("split archive " + path.string() + " loops back to piece " +
                                     found->filename().string());
        }
        const Probe piece = ProbeFile(*found);
        if (!piece.isVolume || !piece.header.IsSplit()) {
            throw std::runtime_error(found->string() + " is not a piece of a split archive");
        }
        layout.pieces.push_back(
            {*found, volume::kVolumeHeaderSize, piece.size - volume::kVolumeHeaderSize});
        next = piece.header.NextName();
    }
    return layout;
}

std::unique_ptr<archive::ArchiveSource> OpenArchiveStream(const ArchiveLayout& layout) {
    return std::make_unique<ChainSource>(layout.pieces);
}

}  // namespace lzhtool
