// The names of the pieces of a split archive. The first piece keeps the archive's name
// (DATA.LZH); the pieces after it are BASE.0, BASE.1, ... (DATA.0, DATA.1), BASE being the
// archive's name without its extension. Each piece's volume header names the next one, which is
// looked for beside it: on the same disk, or on the next disk of the set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace volume {

// `name` without its extension ("DATA.LZH" gives "DATA"; a name without a dot stays whole).
std::string PieceBase(std::string_view name);

// The name of the piece that follows the first by `k` places less one: BASE + "." + k
// (k from 0).
std::string FollowerName(std::string_view base, std::size_t k);

// The place in its chain (2 for BASE.0, 3 for BASE.1, ...) of a piece whose name follows the
// rule; nothing for a name whose extension is not a number (the first piece keeps its own).
std::optional<std::size_t> PiecePlace(std::string_view name);

// A name that a volume header may give as the next piece, and that an archive's first piece may
// have: a plain DOS file name of 1 to 12 characters, with no folder, drive or wildcard, not
// "." or "..". Anything else would lead a reader out of the folder of the pieces.
bool IsPlainPieceName(std::string_view name);

}  // namespace volume
