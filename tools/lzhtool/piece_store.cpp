/*
 * Provides two PieceStore kinds: HostStore reads host files through pread and keeps one descriptor
 * open, and ImageStore reads files from a FAT image and caches each opened file by name. StoreFor
 * splits an "IMAGE::PATH" argument into a store and a name, and DiskStore turns each `--disk`
 * argument into a store rooted at that disk. Each store can find a piece next to another one or
 * under a folder path, and FindOnDisk retries that path with leading components dropped. Identity
 * gives a key under which two spellings of one file compare equal.
 */
#include "tools/lzhtool/piece_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/fat/fat_image.h"

namespace lzhtool {
namespace {

namespace fs = std::filesystem;

// Split at its first occurrence: the image path ends before it and the name inside the image
// follows.
constexpr std::string_view kImageSeparator = "::";

// Each char is passed through unsigned char because tolower on a negative char is undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A file descriptor that closes itself.
class FileHandle {
  public:
    // A failed open leaves -1, which ok() reports and the destructor leaves alone.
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

// The entry of `folder` called `name`: the exact name, else the one entry whose name matches it
// without regard to case (disks copied to a host keep DOS names in any case).
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name, bool directory) {
    // Errors land in `error` and only make `wanted` false or the iteration empty; nothing throws.
    std::error_code error;
    const auto wanted = [&](const fs::path& path) {
        return directory ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
    };
    // The exact name is tried first; only when it is missing is the folder scanned, and the first
    // case-insensitive match in directory order is returned, e.g. "data.1" finds "DATA.1".
    if (wanted(folder / name)) return folder / name;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (wanted(entry.path()) && Lower(entry.path().filename().string()) == Lower(name))
            return entry.path();
    }
    return std::nullopt;
}

// Host files; for a disk of a set copied to a folder, `root` is that folder.
class HostStore final : public PieceStore {
  public:
    explicit HostStore(fs::path root = {}) : root_(std::move(root)) {}

    // The file is opened briefly as well, because file_size succeeds on a file that cannot be
    // read; either failure throws.
    std::uint64_t Size(const std::string& name) override {
        std::error_code error;
        const std::uint64_t size = fs::file_size(name, error);
        if (error || !FileHandle(name).ok()) throw std::runtime_error("cannot open " + name);
        return size;
    }
    // One descriptor is kept for the last name read, so a run of reads on one piece opens it once;
    // a new name replaces it. pread keeps no file position, and a read stops short at end of file
    // or on error, returning the bytes done (0 if the file would not open).
    std::size_t ReadAt(const std::string& name, std::uint64_t offset,
                       std::span<std::uint8_t> into) override {
        if (name != openName_) {
            file_ = std::make_unique<FileHandle>(name);
            openName_ = name;
        }
        std::size_t done = 0;
        while (file_->ok() && done < into.size()) {
            const ssize_t n = ::pread(file_->fd(), into.data() + done, into.size() - done,
                                      static_cast<off_t>(offset + done));
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
    std::optional<std::string> FindSibling(const std::string& name,
                                           const std::string& sibling) override {
        // A bare name has no parent path, so its siblings are looked for in ".".
        const fs::path path(name);
        const auto found =
            FindEntry(path.has_parent_path() ? path.parent_path() : fs::path("."), sibling, false);
        return found ? std::optional(found->string()) : std::nullopt;
    }
    // With no root the components of the absolute parent are kept from the top, e.g.
    // /mnt/a/SUB/DATA.LZH gives {"mnt","a","SUB"}; with root /mnt/disk2, /mnt/disk2/SUB/X gives
    // {"SUB"}. Empty and "." components are dropped.
    std::vector<std::string> DiskFolder(const std::string& name) override {
        std::vector<std::string> folder;
        const fs::path parent = fs::absolute(name).parent_path();
        for (const auto& part : root_.empty() ? parent.relative_path()
                                              : parent.lexically_relative(fs::absolute(root_))) {
            if (part != "." && !part.empty()) folder.push_back(part.string());
        }
        return folder;
    }
    std::optional<std::string> FindIn(const std::vector<std::string>& folder,
                                      const std::string& file) override {
        // Each folder component is matched case-insensitively as a directory below root_; once one
        // is missing the rest are skipped and nothing is found.
        std::optional<fs::path> place = root_;
        for (const std::string& part : folder) {
            if (place) place = FindEntry(*place, part, true);
        }
        const auto found = place ? FindEntry(*place, file, false) : std::nullopt;
        return found ? std::optional(found->string()) : std::nullopt;
    }
    std::string Identity(const std::string& name) override {
        // Resolves the existing part of the path, so a relative name and its absolute spelling
        // yield the same key.
        return fs::weakly_canonical(name).string();
    }
    std::string Shown(const std::string& name) override { return name; }

  private:
    fs::path root_;
    std::string openName_;
    std::unique_ptr<FileHandle> file_;
};

// The names on an image are DOS paths ("SUB\\DATA.LZH"; '/' is taken as '\\').
std::vector<std::string> DosNames(const std::string& path) {
    // Empty components are dropped: "\\SUB//DATA.LZH" gives {"SUB", "DATA.LZH"}.
    std::vector<std::string> names;
    std::string current;
    for (const char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

std::string JoinDos(const std::vector<std::string>& names) {
    std::string path;
    // {"SUB", "DATA.LZH"} gives "SUB\\DATA.LZH"; no names give an empty string.
    for (const std::string& name : names) path += (path.empty() ? "" : "\\") + name;
    return path;
}

class ImageStore final : public PieceStore {
  public:
    ImageStore(std::string imagePath, std::unique_ptr<fat::FatImage> image)
        : imagePath_(std::move(imagePath)), image_(std::move(image)) {}

    // A missing file throws from File rather than giving a size.
    std::uint64_t Size(const std::string& name) override { return File(name).entry.size; }
    std::size_t ReadAt(const std::string& name, std::uint64_t offset,
                       std::span<std::uint8_t> into) override {
        // A failed read on the image counts as no bytes read.
        return image_->ReadFile(File(name), offset, into).value_or(0);
    }
    std::optional<std::string> FindSibling(const std::string& name,
                                           const std::string& sibling) override {
        // The last component is swapped for the sibling, and the name returned carries the entry's
        // own name from the image, so "data.1" comes back as "DATA.1".
        std::vector<std::string> names = DosNames(name);
        names.back() = sibling;
        const auto entry = image_->Lookup(names);
        if (!entry || entry->IsDirectory()) return std::nullopt;
        names.back() = fat::DisplayName(entry->name);
        return JoinDos(names);
    }
    std::vector<std::string> DiskFolder(const std::string& name) override {
        std::vector<std::string> names = DosNames(name);
        // Only the file name is removed; the folder path stays as written in the name.
        if (!names.empty()) names.pop_back();
        return names;
    }
    std::optional<std::string> FindIn(const std::vector<std::string>& folder,
                                      const std::string& file) override {
        std::vector<std::string> names = folder;
        names.push_back(file);
        // The joined path already ends in `file`, so FindSibling replaces that component with
        // itself and only does the lookup and the name fix.
        return FindSibling(JoinDos(names), file);
    }
    std::string Identity(const std::string& name) override {
        // Separators are normalized and letters upper-cased, so "sub/data.lzh" and "SUB\\DATA.LZH"
        // share one key.
        std::string upper = JoinDos(DosNames(name));
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return upper;
    }
    std::string Shown(const std::string& name) override {
        return imagePath_ + std::string(kImageSeparator) + name;
    }

  private:
    // The file `name` opened on the image (its chain followed once).
    const fat::ImageFile& File(const std::string& name) {
        // The cache is keyed by the name exactly as given, so each spelling follows its cluster
        // chain once.
        const auto found = files_.find(name);
        if (found != files_.end()) return found->second;
        const auto entry = image_->Lookup(DosNames(name));
        // Damage and read faults are told apart from a plain missing name only to word the
        // message.
        const bool damaged = !entry && (entry.error() == fat::ImageError::kDamaged ||
                                        entry.error() == fat::ImageError::kReadFault);
        if (!entry || entry->IsDirectory() || entry->IsVolumeLabel())
            throw std::runtime_error(
                "cannot open " + Shown(name) +
                (damaged ? ": the disk image is damaged" : ": no such file on the disk image"));
        // Entries in a std::map do not move, so the reference returned stays valid for the store's
        // lifetime.
        return files_.emplace(name, image_->OpenFile(*entry)).first->second;
    }

    std::string imagePath_;
    std::unique_ptr<fat::FatImage> image_;
    std::map<std::string, fat::ImageFile> files_;
};

std::unique_ptr<ImageStore> OpenImage(const std::string& imagePath) {
    auto source = fat::FileSource(imagePath);
    // Both steps report failure as text, prefixed here with the image path and thrown.
    if (!source) throw std::runtime_error(imagePath + ": " + source.error());
    auto image = fat::FatImage::Open(*std::move(source));
    if (!image) throw std::runtime_error(imagePath + ": " + image.error());
    return std::make_unique<ImageStore>(imagePath, *std::move(image));
}

}  // namespace

std::optional<std::string> PieceStore::FindOnDisk(const std::vector<std::string>& folder,
                                                  const std::string& file) {
    // Tries the whole folder path, then drops one leading component at a time, ending at the disk
    // root: {"mnt","a","SUB"} tries mnt/a/SUB, a/SUB, SUB and then the root, so folders outside
    // the disk copy do not stop the search.
    for (std::size_t start = 0; start <= folder.size(); ++start) {
        const std::vector<std::string> tail(folder.begin() + static_cast<std::ptrdiff_t>(start),
                                            folder.end());
        if (auto found = FindIn(tail, file)) return found;
    }
    return std::nullopt;
}

std::unique_ptr<PieceStore> StoreFor(const std::string& argument, std::string& name) {
    const auto separator = argument.find(kImageSeparator);
    // Without "::" the argument is a host file, read relative to the current folder.
    if (separator == std::string::npos) {
        name = argument;
        return std::make_unique<HostStore>();
    }
    const std::string imagePath = argument.substr(0, separator);
    name = argument.substr(separator + kImageSeparator.size());
    auto store = OpenImage(imagePath);
    // The image is opened before the name is checked, so "disk.img::" and "disk.img::\\" fail here
    // only after the image itself was read.
    if (DosNames(name).empty()) throw std::runtime_error(argument + ": names no file on the image");
    return store;
}

std::unique_ptr<PieceStore> DiskStore(const std::string& argument) {
    std::error_code error;
    // A folder is taken as a disk copied to the host and becomes that store's root; anything else
    // must open as an image, or OpenImage throws.
    if (fs::is_directory(argument, error)) return std::make_unique<HostStore>(argument);
    return OpenImage(argument);
}

}  // namespace lzhtool
