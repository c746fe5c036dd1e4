/*
 * Implements ByteSource over an owned byte vector and over an open host file, each refusing any
 * read not wholly inside the size fixed at creation. FileSource measures the file once and hands
 * the open stream to HostFile, so bytes beyond that size are never read.
 */
#include "common/fat/byte_source.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fat {
namespace {

// Offset is tested first and count compared with the room left, so offset + count is never formed
// and cannot wrap: offset 10, count 5, size 12 fails as 5 > 2.
bool Inside(std::uint64_t offset, std::size_t count, std::uint64_t size) {
    return offset <= size && count <= size - offset;
}

class Memory final : public ByteSource {
  public:
    explicit Memory(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
    std::uint64_t Size() const override { return data_.size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (!Inside(offset, out.size(), data_.size())) return false;
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
    }

  private:
    std::vector<std::uint8_t> data_;
};

class HostFile final : public ByteSource {
  public:
    HostFile(std::ifstream file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (!Inside(offset, out.size(), size_)) return false;
        // Resets the eof and fail bits a previous short read may have left, since seekg does not
        // move a stream whose failbit is set.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return file_.gcount() == static_cast<std::streamsize>(out.size());
    }

  private:
    std::ifstream file_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> data) {
    return std::make_unique<Memory>(std::move(data));
}

result::Result<std::unique_ptr<ByteSource>> FileSource(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return result::Error(path.string() + ": no such image file");
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    std::ifstream file(path, std::ios::binary);
    if (ec || !file) return result::Error(path.string() + ": cannot be read");
    return std::make_unique<HostFile>(std::move(file), size);
}

}  // namespace fat
