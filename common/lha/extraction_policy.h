// What the archive reader asks its caller before it acts: whether to ask before replacing a
// file, the question itself, and whether to stop. The installer asks its user (its overwrite
// dialog and setting); the archive tool replaces without asking (ReplaceWithoutAsking).
#pragma once

#include <string>

#include "common/lha/lha_member_header.h"

namespace lha {

class ExtractionPolicy {
  public:
    virtual ~ExtractionPolicy() = default;

    // Whether to ask before replacing an existing file. Asked anew for every file, since an
    // answer to the question may change it.
    virtual bool AskForOverwrite() = 0;
    // The question for a member whose output exists: true writes it, false skips it. The member
    // supplies the new file's size and date.
    virtual bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                              const LhaMemberHeader& member) = 0;
    // Asked after each member: true ends the extraction there.
    virtual bool StopRequested() = 0;
};

// Replaces existing files without a question and never stops early.
class ReplaceWithoutAsking final : public ExtractionPolicy {
  public:
    bool AskForOverwrite() override { return false; }
    bool AskOverwrite(const std::string&, const std::string&, const LhaMemberHeader&) override {
        return true;
    }
    bool StopRequested() override { return false; }
};

}  // namespace lha
