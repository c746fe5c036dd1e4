// The archive reader's file services over the machine's DOS files: the archive read through a
// DOS handle, outputs created through DOS handles with their time set before the close.
#pragma once

#include <memory>
#include <string>

#include "common/lha/archive_files.h"

namespace installer::engine {

class DosArchiveFiles : public lha::ArchiveFiles {
  public:
    std::unique_ptr<lha::ArchiveSource> OpenArchive(const std::string& path) override;
    bool ExistsNormalFile(const std::string& path) override;
    void ClearReadOnly(const std::string& path) override;
    std::unique_ptr<lha::OutputFile> CreateOutput(const std::string& path) override;
};

}  // namespace installer::engine
