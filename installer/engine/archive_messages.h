// How the installer shows the archive reader's outcomes: a member it could not handle as a text
// of the installer's string table, a fatal fault in a message box with its own caption and the
// fault's text (lha::FaultText).
#pragma once

#include "common/lha/extraction_progress.h"

namespace installer::engine {

inline constexpr char kLhaErrorCaption[] = "LHA-Error";

// The string id (German; the English text is id + kEnglishOffset) of the problem's message. Its
// text takes the argument the reader passes (the member name, or the archive path) in its %s.
unsigned MemberProblemStringId(lha::MemberProblem problem);

}  // namespace installer::engine
