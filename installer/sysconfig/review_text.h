// The texts of a review as the two edit boxes hold them. An edit box takes and gives texts that
// end at a zero byte, but CONFIG.SYS, AUTOEXEC.BAT and INI files may hold zero bytes anywhere:
// in the boxes each zero byte stands as a control character the text does not use otherwise
// (one that typing cannot produce), and the accepted text gets its zero bytes back. So a text
// keeps its length through the review, and nothing after a zero byte is lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer::sysconfig {

// A character that occurs in none of `texts` and that typing into an edit box cannot produce;
// nothing when every such character is taken.
std::optional<char> ZeroStandIn(std::initializer_list<std::string_view> texts);

// `text` with each zero byte replaced by `standIn`.
std::string ShownWithStandIn(std::string_view text, char standIn);

// Turns each `standIn` of the `length` characters at `text` back into a zero byte.
void RestoreZeros(char* text, std::size_t length, char standIn);

}  // namespace installer::sysconfig
