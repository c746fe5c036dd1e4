/*
 * Maps each problem the archive reader reports to the installer string id of its message; a value
 * outside the four enumerators falls through to the CannotOpen text.
 */
#include "installer/engine/archive_messages.h"

#include "installer/state/ids.h"

namespace installer::engine {

unsigned MemberProblemStringId(lha::MemberProblem problem) {
    switch (problem) {
        case lha::MemberProblem::CannotOpen:
            return kStrCannotOpen;
        case lha::MemberProblem::UnknownMethod:
            return kStrUnknownMethod;
        case lha::MemberProblem::CrcError:
            return kStrCrcError;
        case lha::MemberProblem::CannotOpenArchive:
            return kStrCannotOpenArchive;
    }
    return kStrCannotOpen;
}

}  // namespace installer::engine
