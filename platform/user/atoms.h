// The global atom table: case-insensitive strings named by 16-bit atoms, with reference counts.
// DDE conversations name their application and topic with atoms.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

ATOM GlobalAddAtom(std::string_view name);
ATOM GlobalFindAtom(std::string_view name);
// Drops one reference; the atom is gone when the last one is dropped. Returns 0 on success and
// the atom itself when it was not in the table, as the original call does.
ATOM GlobalDeleteAtom(ATOM atom);
// Copies the atom's name into `buffer` (at most size - 1 characters and a terminating zero) and
// returns the number of characters copied; 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);
