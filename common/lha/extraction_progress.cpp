/*
 * Maps each fatal archive fault to its fixed message text.
 */
#include "common/lha/extraction_progress.h"

namespace lha {

std::string_view FaultText(ArchiveFault fault) {
    switch (fault) {
        case ArchiveFault::HeaderSum:
            return "Header sum error";
        case ArchiveFault::CantRead:
            return "Can't read";
        case ArchiveFault::UnableToWrite:
            return "Unable to write";
        case ArchiveFault::BadTable:
            return "Bad table";
    }
    // Only a value outside the four enumerators gets here; it reads as a bad table.
    return "Bad table";
}

}  // namespace lha
