/*
 * Implements the in-memory file services for the reader's tests. MemoryFiles answers lookups from
 * its archives and files maps and its directories set, and appends each query or change to log in
 * call order. CreateOutput hands out a MemoryOutput that appends to the file's entry up to
 * writeLimit bytes. ReadFixture loads test archives from the source tree.
 */
#include "common/lha/tests/memory_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/lha/memory_source.h"

namespace lha::testing {

namespace {

class MemoryOutput : public OutputFile {
  public:
    MemoryOutput(MemoryFile& file, std::size_t limit) : file_(file), limit_(limit) {}
    std::size_t Write(std::span<const std::uint8_t> bytes) override {
        // Room is zero once the file holds the limit, and a short count is how a full disk shows.
        // With a limit of 10000 and 9000 bytes held, a write of 8192 stores 1000.
        const std::size_t room = limit_ > file_.data.size() ? limit_ - file_.data.size() : 0;
        const std::size_t n = std::min(room, bytes.size());
        file_.data.insert(file_.data.end(), bytes.begin(), bytes.begin() + n);
        return n;
    }
    void SetDosDateTime(std::uint16_t time, std::uint16_t date) override {
        file_.time = time;
        file_.date = date;
    }

  private:
    // Refers to the entry inside MemoryFiles::files; std::map keeps element addresses stable when
    // other entries are inserted.
    MemoryFile& file_;
    std::size_t limit_;
};

std::string Parent(const std::string& path) {
    // Only '\\' separates: "C:\\DEST\\a" gives "C:\\DEST". A name without one gives the empty
    // string, which counts as a directory only if the set holds "".
    const std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

Bytes ReadFixture(const std::string& name) {
    const std::string path = std::string(KIT_SOURCE_DIR) + "/common/lha/tests/fixtures/" + name;
    std::ifstream in(path, std::ios::binary);
    // Throws, so a missing fixture fails the test rather than passing an empty archive.
    if (!in) throw std::runtime_error("missing fixture " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<ArchiveSource> MemoryFiles::OpenArchive(const std::string& path) {
    const auto found = archives.find(path);
    if (found == archives.end()) return nullptr;
    return std::make_unique<MemorySource>(found->second);
}

bool MemoryFiles::ExistsNormalFile(const std::string& path) {
    log.push_back("exists:" + path);
    const auto found = files.find(path);
    // Hidden files count as absent.
    return found != files.end() && !found->second.hidden;
}

void MemoryFiles::ClearReadOnly(const std::string& path) {
    log.push_back("clear:" + path);
    if (const auto found = files.find(path); found != files.end()) found->second.readOnly = false;
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(const std::string& path) {
    log.push_back("create:" + path);
    // The path is logged even when creation is refused. The order is: parent directory, then
    // read-only or hidden refusal, then create or truncate.
    if (!directories.contains(Parent(path))) return nullptr;
    auto found = files.find(path);
    if (found != files.end() && (found->second.readOnly || found->second.hidden)) return nullptr;
    // operator[] adds an entry for a new path; an existing one is emptied so the writer starts
    // from zero.
    MemoryFile& file = files[path];
    file.data.clear();
    return std::make_unique<MemoryOutput>(file, writeLimit);
}

bool MemoryFiles::MakeDirectory(const std::string& path) {
    log.push_back("mkdir:" + path);
    // Makes one level only; the parent must already exist.
    if (!directories.contains(Parent(path))) return false;
    directories.insert(path);
    return true;
}

std::string MemoryFiles::Text(const std::string& path) const {
    const auto found = files.find(path);
    // "<missing>" tells an absent file apart from an empty one.
    if (found == files.end()) return "<missing>";
    return std::string(found->second.data.begin(), found->second.data.end());
}

}  // namespace lha::testing
