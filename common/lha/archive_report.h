// What the archive reader shows while it works, implemented by its caller: the installer with
// its dialog controls and message boxes, the archive tool on the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/lha/lha_member_header.h"

namespace archive {

// The string-table texts the reader shows for single members; the value is the text's id.
enum class MemberMessage : std::uint16_t {
    CannotOpen = 16,         // with the member name
    UnknownMethod = 32,      // no argument
    CrcError = 33,           // no argument
    CannotOpenArchive = 34,  // with the archive path
};

// The fixed texts of a fatal archive error.
inline constexpr std::string_view kHeaderSumError = "Header sum error";
inline constexpr std::string_view kCantRead = "Can't read";
inline constexpr std::string_view kUnableToWrite = "Unable to write";
inline constexpr std::string_view kBadTable = "Bad table";

class ArchiveReport {
  public:
    virtual ~ArchiveReport() = default;

    // A member header has been read; the member is about to be handled.
    virtual void BeginMember(const LhaMemberHeader& /*member*/) {}
    // The output path of the member being written (the installer shortens it for display).
    virtual void ShowOutputName(const std::string& outputPath) = 0;
    // The current file's progress, 0 to 100.
    virtual void SetPercent(unsigned percent) = 0;
    // Moves the decompression lamp on by one blink phase.
    virtual void MoveLamp() = 0;
    virtual void PumpMessages() = 0;

    // The setting that decides whether to ask before replacing a file. Read anew for every
    // file, since an answer to the question may switch it off.
    virtual bool AskForOverwrite() = 0;
    // The overwrite question for a member: true writes it, false skips it. The member supplies
    // the new file's size and date.
    virtual bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                              const LhaMemberHeader& member) = 0;
    // Set by the cancel answer of the overwrite question; ends the extraction after the member.
    virtual bool StopRequested() = 0;

    virtual void ReportMemberError(MemberMessage message, const std::string& argument) = 0;
    // A fatal archive error. The installer ends the program here; a caller that returns lets
    // the reader abandon the archive at once.
    virtual void ReportFatal(std::string_view message) = 0;
};

}  // namespace archive
