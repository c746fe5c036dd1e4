#include "installer/engine/archive_messages.h"

namespace installer {

unsigned MemberProblemStringId(archive::MemberProblem problem) {
    switch (problem) {
        case archive::MemberProblem::CannotOpen:
            return 16;
        case archive::MemberProblem::UnknownMethod:
            return 32;
        case archive::MemberProblem::CrcError:
            return 33;
        case archive::MemberProblem::CannotOpenArchive:
            return 34;
    }
    return 16;
}

}  // namespace installer
