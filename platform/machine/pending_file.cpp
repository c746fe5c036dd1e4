#include "platform/machine/pending_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/killpoint/kill_point.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/find.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine_state.h"

namespace dos {
namespace {

// Tries before giving up on a folder: each name is one of 2^35, so meeting only taken names
// this often means something other than chance.
constexpr int kNameTries = 64;

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";

std::string RandomName() {
    std::string name = "~";
    // The system's generator, without a state of our own to set up for each file.
    std::uint64_t bits = 0;
    ::arc4random_buf(&bits, sizeof bits);
    for (int i = 0; i < 7; ++i, bits >>= 5) name += kDigits[bits & 31u];
    return name + ".$$$";
}

// A name RandomName makes.
bool IsTemporaryName(std::string_view name) {
    if (name.size() != 12 || name[0] != '~' || !name.ends_with(".$$$")) return false;
    return name.substr(1, 7).find_first_not_of(kDigits) == std::string_view::npos;
}

// Removes the temporaries a program killed while writing left in `folder` (a DOS path ending
// in a backslash), so that a second run leaves nothing behind. Once per folder and machine, the
// first time a file is written there: none of this program's own temporaries is there yet, and
// no other program works on the machine at the same time (each holds the machine's lock).
void RemoveLeftovers(const std::string& folder) {
    if (!platform::CurrentMachineSession().sweptFolders.insert(folder).second) return;
    std::vector<std::string> names;
    FindRecord record;
    for (bool found = FindFirst(folder + "~???????.$$$", record, kAttrNormal); found;
         found = FindNext(record)) {
        if (IsTemporaryName(record.name)) names.emplace_back(record.name);
    }
    for (const std::string& name : names) Remove(folder + name);
}

// Tries fresh names in `folder` (ending in a backslash) with `make` until it takes one; the
// name, or nothing (the last error set) when `make` fails for another reason than a taken name.
template <class Make>
std::string FreshName(const std::string& folder, Make make) {
    for (int i = 0; i < kNameTries; ++i) {
        std::string path = folder + RandomName();
        if (make(path)) return path;
        if (LastError() != Error::kFileExists) break;
    }
    return {};
}

}  // namespace

PendingFile PendingFile::Beside(std::string_view destination) {
    PendingFile pending;
    if (!pending.Aim(destination)) return pending;
    pending.path_ = FreshName(pending.folder_, [&](const std::string& path) {
        pending.file_ = File(CreateNewFile(path));
        return static_cast<bool>(pending.file_);
    });
    return pending;
}

PendingFile PendingFile::Unnamed(std::string_view destination) {
    PendingFile pending;
    if (!pending.Aim(destination)) return pending;
    pending.file_ = File(CreateUnnamedFile(pending.folder_));
    if (!pending.file_ && LastError() == Error::kInvalidFunction) return Beside(destination);
    return pending;
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::exchange(other.path_, {})),
      folder_(std::exchange(other.folder_, {})),
      destination_(std::exchange(other.destination_, {})) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        file_ = std::move(other.file_);
        path_ = std::exchange(other.path_, {});
        folder_ = std::exchange(other.folder_, {});
        destination_ = std::exchange(other.destination_, {});
    }
    return *this;
}

bool PendingFile::Aim(std::string_view destination) {
    const auto full = ParseFullPath(destination);
    if (!full || full->names.empty()) {
        if (full) SetLastError(Error::kAccessDenied);
        return false;
    }
    folder_ = full->Parent().Text();
    if (!folder_.ends_with('\\')) folder_ += '\\';
    destination_ = full->Text();
    RemoveLeftovers(folder_);
    return true;
}

bool PendingFile::TakeName() {
    if (!path_.empty()) return true;
    path_ = FreshName(folder_,
                      [&](const std::string& path) { return LinkNewFile(file_.handle(), path); });
    return !path_.empty();
}

bool PendingFile::Replace() {
    if (!file_) return Fail(Error::kInvalidHandle);
    // A free name takes the file as it stands: nothing was there to lose, so it needs no write
    // through to the disk, which is most of the cost of placing many small new files. Only a
    // file that takes the place of another is written through first.
    const bool placed = path_.empty() ? LinkNewFile(file_.handle(), destination_)
                                      : MoveToFreeName(path_, destination_);
    if (placed) {
        path_.clear();
        if (file_.Reset()) return true;
        // Not closed cleanly: the new file may be incomplete; the name is freed again.
        const Error error = LastError();
        Remove(destination_);
        return Fail(error);
    }
    // The destination is there: the file replaces it from a name of its own beside it.
    if (LastError() != Error::kFileExists || !TakeName()) {
        const Error error = LastError();
        Discard();
        return Fail(error);
    }
    return Finish(&ReplaceFile);
}

bool PendingFile::PlaceNew() {
    if (!file_) return Fail(Error::kInvalidHandle);
    if (!TakeName()) {
        const Error error = LastError();
        Discard();
        return Fail(error);
    }
    // Written through all the same: what is placed this way (a backup) holds the user's bytes.
    return Finish(&MoveToFreeName);
}

bool PendingFile::Finish(bool (*place)(std::string_view, std::string_view)) {
    if (!file_) return Fail(Error::kInvalidHandle);
    const bool written = Commit(file_.handle()) && file_.Reset();
    if (written && place(path_, destination_)) {
        path_.clear();
        return true;
    }
    const Error error = LastError();
    Discard();
    SetLastError(error);
    return false;
}

void PendingFile::TakeModeOfDestination() {
    const auto original = Resolve(destination_);
    const auto copy = Resolve(path_);
    if (!original || !copy || !original->exists || original->OnImage() || copy->OnImage()) return;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(original->host, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return;
    std::filesystem::permissions(copy->host, status.permissions(), ec);
    const unsigned kept =
        HostAttributes(original->host) & (kAttrHidden | kAttrSystem | kAttrArchive);
    if (kept != 0) SetHostAttributes(copy->host, kept);
}

void PendingFile::Discard() {
    file_.Reset();
    if (!path_.empty()) Remove(std::exchange(path_, {}));
}

bool ReplaceWholeFile(std::string_view destination, std::string_view bytes) {
    PendingFile file = PendingFile::Beside(destination);
    if (!file) return false;
    if (Write(file.handle(), bytes.data(), bytes.size()) != static_cast<long>(bytes.size()))
        return Fail(Error::kWriteFault);
    file.TakeModeOfDestination();
    return file.Replace();
}

}  // namespace dos
