#include "installer/engine/archive_messages.h"

#include "installer/state/ids.h"

namespace installer {

unsigned MemberProblemStringId(archive::MemberProblem problem) {
    switch (problem) {
        case archive::MemberProblem::CannotOpen:
            return kStrCannotOpen;
        case archive::MemberProblem::UnknownMethod:
            return kStrUnknownMethod;
        case archive::MemberProblem::CrcError:
            return kStrCrcError;
        case archive::MemberProblem::CannotOpenArchive:
            return kStrCannotOpenArchive;
    }
    return kStrCannotOpen;
}

}  // namespace installer
