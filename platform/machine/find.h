// Directory search with DOS wildcards and attribute masks. Normal, read-only and archive
// entries are always found; hidden, system and directory entries only when the mask holds their
// attribute. Names are reported in DOS form (capitals), in the order the host lists them; the
// entries "." and ".." of a subdirectory come first when directories are asked for, as on DOS.
// A search sees the folder as it was at FindFirst. The record carries its search, so a search
// stays valid however many others are started or abandoned meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

namespace dos {

struct FindRecord {
    BYTE attrib = 0;
    WORD wr_time = 0;
    WORD wr_date = 0;
    DWORD size = 0;
    char name[13] = {};

    // The search FindNext continues; owned by the layer.
    std::string searchPattern;
    unsigned searchAttributes = 0;
    std::uint32_t searchPosition = 0;
    WORD search = 0;
};

// Finds the first entry matching `pattern` (a DOS path whose last name may hold wildcards).
// False with the last error kNoMoreFiles (nothing matches), kPathNotFound or kInvalidDrive.
bool FindFirst(std::string_view pattern, FindRecord& record, unsigned attributes);
// The next entry of the search `record` came from; false with kNoMoreFiles at the end.
bool FindNext(FindRecord& record);

}  // namespace dos
