/*
 * Maps font requests and font handles to the display's fixed faces. CreateFontIndirect resolves
 * the requested name through MatchFace and stores the face's address in a FontObject. FaceOf reads
 * that address back, falling back on the System face.
 */
#include "platform/gdi/fonts.h"

#include <array>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace gdi {

const FontFace& FaceOf(HFONT font) {
    const FontObject* object = FindObject<FontObject>(font);
    return object ? *object->face : kSystemFace;
}

const FontFace& MatchFace(std::string_view faceName) {
    struct Alias {
        std::string_view name;
        const FontFace* face;
    };
    static const std::array<Alias, 6> kAliases = {{{"Helv", &kHelvFace},
                                                   {"MS Sans Serif", &kHelvFace},
                                                   {"Helvetica", &kHelvFace},
                                                   {"Arial", &kHelvFace},
                                                   {"Courier", &kCourierFace},
                                                   {"Courier New", &kCourierFace}}};
    // The match ignores case, so "arial" also gives Helv; an empty or unlisted name falls through
    // to System.
    for (const Alias& alias : kAliases)
        if (codepage::AnsiEqualNoCase(alias.name, faceName)) return *alias.face;
    return kSystemFace;
}

}  // namespace gdi

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) return HFONT{};
    // The name may fill all LF_FACESIZE bytes without a terminator, so the length is capped there.
    const std::size_t length = strnlen(font->lfFaceName, LF_FACESIZE);
    const gdi::FontFace& face = gdi::MatchFace(std::string_view(font->lfFaceName, length));
    // The face is one of the global faces, so its address outlives the LOGFONT.
    return HandleCast<HFONT>(gdi::AddObject(gdi::GdiObject{gdi::FontObject{&face}}));
}
