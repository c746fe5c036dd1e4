// What the archive reader tells its caller while it works: which member it is at, how far it has
// come, and what went wrong. The installer shows it with its dialog controls and message boxes
// (mapping the outcomes to its own string ids and caption), the archive tool on the terminal.
// Every call has a default that does nothing, so a caller implements only what it shows.
#pragma once

#include <string>
#include <string_view>

#include "common/lha/lha_member_header.h"

namespace lha {

// A member the reader could not handle; it goes on with the next one.
enum class MemberProblem {
    CannotOpen,         // the output file cannot be made (argument: the member name)
    UnknownMethod,      // no decoder for the member's method (no argument)
    CrcError,           // the data written does not match the stored CRC (no argument)
    CannotOpenArchive,  // the archive itself cannot be opened (argument: the archive path)
};

// A fault that leaves nothing sound to read after it: the rest of the archive is abandoned.
enum class ArchiveFault {
    HeaderSum,      // a member header with a wrong checksum, or cut short
    CantRead,       // the archive ends inside a member or one of its extended headers
    UnableToWrite,  // an output file took fewer bytes than written (disk full)
    BadTable,       // the decoder's code tables are inconsistent
};

// The fault as the LHA tools have always named it: "Header sum error", "Can't read",
// "Unable to write", "Bad table".
std::string_view FaultText(ArchiveFault fault);

class ExtractionProgress {
  public:
    virtual ~ExtractionProgress() = default;

    // A member header has been read; the member is about to be handled.
    virtual void BeginMember(const LhaMemberHeader& /*member*/) {}
    // The output path of the member being written.
    virtual void ShowOutputName(const std::string& /*outputPath*/) {}
    // The current member's progress, 0 to 100.
    virtual void SetPercent(unsigned /*percent*/) {}
    // Before each chunk of a member's data is produced (kChunkSize bytes, the last one fewer),
    // and once after the last: where an interactive caller keeps its display alive.
    virtual void ChunkStarting() {}
    virtual void DataDone() {}

    virtual void MemberFailed(MemberProblem /*problem*/, const std::string& /*argument*/) {}
    // A fatal fault. A caller may end the program here; when it returns, the reader abandons
    // the archive at once.
    virtual void ArchiveFailed(ArchiveFault /*fault*/) {}
};

}  // namespace lha
