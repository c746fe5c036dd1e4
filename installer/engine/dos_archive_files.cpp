#include "installer/engine/dos_archive_files.h"

#include <limits>

#include "platform/machine/attributes.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/pending_file.h"

namespace installer::engine {

namespace {

class DosSource : public lha::ArchiveSource {
  public:
    explicit DosSource(dos::File file) : file_(std::move(file)) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        const long got = dos::Read(file_.handle(), into.data(), into.size());
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    bool Seek(std::uint64_t position) override {
        if (position > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
        const auto length = dos::FileLength(file_.handle());
        // DOS lets a seek run past the end; the reader must learn that nothing is there.
        if (!length || static_cast<std::uint64_t>(*length) < position) return false;
        return dos::Seek(file_.handle(), static_cast<long>(position), 0) >= 0;
    }

  private:
    dos::File file_;
};

// The member is written beside its name and takes the name only when finished whole.
class DosOutput : public lha::OutputFile {
  public:
    explicit DosOutput(dos::PendingFile file) : file_(std::move(file)) {}
    std::size_t Write(std::span<const std::uint8_t> bytes) override {
        const long written = dos::Write(file_.handle(), bytes.data(), bytes.size());
        return written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    void SetDosDateTime(std::uint16_t time, std::uint16_t date) override {
        dos::SetFileTime(file_.handle(), dos::DosTime{date, time});
    }
    bool Finish(bool keep) override {
        if (keep) return file_.Replace();
        file_.Discard();
        return true;
    }

  private:
    dos::PendingFile file_;
};

}  // namespace

std::unique_ptr<lha::ArchiveSource> DosArchiveFiles::OpenArchive(const std::string& path) {
    dos::File file = dos::File::OpenExisting(path, dos::kOpenRead);
    if (!file) return nullptr;
    return std::make_unique<DosSource>(std::move(file));
}

bool DosArchiveFiles::ExistsNormalFile(const std::string& path) {
    dos::FindRecord found;
    return dos::FindFirst(path, found, dos::kAttrNormal);
}

void DosArchiveFiles::ClearReadOnly(const std::string& path) {
    if (const auto attributes = dos::GetFileAttr(path))
        dos::SetFileAttr(path, *attributes & ~dos::kAttrReadOnly);
}

std::unique_ptr<lha::OutputFile> DosArchiveFiles::CreateOutput(const std::string& path) {
    // Only a normal file (read-only cleared) is replaced: not a hidden or system file, nor a
    // directory, which a directory search for normal files does not show.
    if (const auto attributes = dos::GetFileAttr(path);
        attributes && (*attributes & (dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory |
                                      dos::kAttrReadOnly)) != 0)
        return nullptr;
    dos::PendingFile file = dos::PendingFile::Unnamed(path);
    if (!file) return nullptr;
    return std::make_unique<DosOutput>(std::move(file));
}

}  // namespace installer::engine
