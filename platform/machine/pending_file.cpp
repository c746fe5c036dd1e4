#include "platform/machine/pending_file.h"

#include <random>
#include <utility>

#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/dos_path.h"

namespace dos {
namespace {

// Tries before giving up on a folder: each name is one of 2^35, so meeting only taken names
// this often means something other than chance.
constexpr int kNameTries = 64;

std::string RandomName(std::random_device& random) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string name = "~";
    unsigned bits = random();
    for (int i = 0; i < 7; ++i, bits >>= 5) name += kDigits[bits & 31u];
    return name + ".$$$";
}

}  // namespace

PendingFile PendingFile::Beside(std::string_view destination) {
    PendingFile pending;
    const auto full = ParseFullPath(destination);
    if (!full || full->names.empty()) {
        if (full) SetLastError(Error::kAccessDenied);
        return pending;
    }
    const std::string folder = full->Parent().Text();
    const std::string separator = folder.ends_with('\\') ? "" : "\\";
    std::random_device random;
    for (int i = 0; i < kNameTries; ++i) {
        std::string path = folder + separator + RandomName(random);
        File file(CreateNewFile(path));
        if (file) {
            pending.file_ = std::move(file);
            pending.path_ = std::move(path);
            pending.destination_ = full->Text();
            return pending;
        }
        if (LastError() != Error::kFileExists) break;
    }
    return pending;
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::exchange(other.path_, {})),
      destination_(std::exchange(other.destination_, {})) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        file_ = std::move(other.file_);
        path_ = std::exchange(other.path_, {});
        destination_ = std::exchange(other.destination_, {});
    }
    return *this;
}

bool PendingFile::Replace() {
    if (!file_) return Fail(Error::kInvalidHandle);
    const bool written = Commit(file_.handle()) && file_.Reset();
    if (written && ReplaceFile(path_, destination_)) {
        path_.clear();
        return true;
    }
    const Error error = LastError();
    Discard();
    SetLastError(error);
    return false;
}

void PendingFile::Discard() {
    file_.Reset();
    if (!path_.empty()) Remove(std::exchange(path_, {}));
}

}  // namespace dos
