/*
 * Keeps the process's global atom table in the user state, as a map from atom numbers to a name
 * and a reference count. Adding a name that is already present reuses its atom and raises its
 * count. Deleting drops one reference.
 */
#include "platform/user/atoms.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/base/codepage.h"
#include "platform/user/user_state.h"

namespace {

using platform::AtomTable;
using platform::kFirstAtom;

AtomTable& Table() {
    return platform::ProcessUserState().atoms;
}

bool SameName(std::string_view a, std::string_view b) {
    return codepage::AnsiEqualNoCase(a, b);
}

}  // namespace

// A linear, case-insensitive scan, so "Topic" and "TOPIC" find the same atom; 0 means the name is
// not in the table.
ATOM GlobalFindAtom(std::string_view name) {
    for (const auto& [atom, entry] : Table().entries)
        if (SameName(entry.name, name)) return atom;
    return 0;
}

ATOM GlobalAddAtom(std::string_view name) {
    // Empty names and names over 255 characters get no atom (0).
    if (name.empty() || name.size() > 255) return 0;
    AtomTable& table = Table();
    if (ATOM existing = GlobalFindAtom(name)) {
        ++table.entries[existing].references;
        return existing;
    }
    for (unsigned tries = 0; tries < 0x4000; ++tries) {
        const ATOM candidate = table.next;
        // The counter wraps from 0xFFFF back to kFirstAtom and skips numbers in use; after 0x4000
        // taken numbers in a row the call gives up with 0.
        table.next = table.next == 0xFFFF ? kFirstAtom : static_cast<ATOM>(table.next + 1);
        if (!table.entries.contains(candidate)) {
            table.entries[candidate] = platform::AtomEntry{std::string(name), 1};
            return candidate;
        }
    }
    return 0;
}

ATOM GlobalDeleteAtom(ATOM atom) {
    AtomTable& table = Table();
    auto it = table.entries.find(atom);
    if (it == table.entries.end()) return atom;
    if (--it->second.references == 0) table.entries.erase(it);
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size) {
    const auto it = Table().entries.find(atom);
    if (it == Table().entries.end() || size <= 0) return 0;
    // A longer name is cut to size - 1 characters.
    const std::size_t n = std::min(it->second.name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->second.name.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}
