// The text of an edit control with its lines. A line ends at "\r\n" (or a lone "\n"); offsets
// count bytes of the whole text, line breaks included, as the edit messages do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EditBuffer {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Replaces [start, end) with `insert`; offsets are clamped to the text.
    void Replace(int start, int end, std::string_view insert);

    int Size() const { return static_cast<int>(text_.size()); }
    int LineCount() const { return static_cast<int>(starts_.size()); }
    // Offset of the first character of `line`; -1 when there is no such line.
    int LineIndex(int line) const;
    // Length of `line` without its line break.
    int LineLength(int line) const;
    int LineFromChar(int offset) const;
    std::string_view Line(int line) const;
    // The length of the line break at `offset` (2 for "\r\n", 1 for "\n", 0 otherwise).
    int BreakAt(int offset) const;
    // The length of the line break that ends just before `offset`.
    int BreakBefore(int offset) const;

  private:
    void Index();

    std::string text_;
    std::vector<int> starts_{0};
};

}  // namespace platform
