// Which of the display's faces a font handle or a font request stands for.
#pragma once

#include <string_view>

#include "platform/base/handles.h"
#include "platform/gdi/font/font_face.h"

namespace gdi {

// The face of a font; the System face for a null or unknown handle.
const FontFace& FaceOf(HFONT font);

// The face a request names: "Helv" (also "MS Sans Serif", "Helvetica", "Arial"), "Courier" (also
// "Courier New"), and the System face for "System" and for every name the display lacks, as the
// font mapper fell back on it. The display has one size of each face.
const FontFace& MatchFace(std::string_view faceName);

}  // namespace gdi
