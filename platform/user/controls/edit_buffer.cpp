/*
 * Keeps the text together with starts_, the sorted offset where each line begins, and rebuilds
 * that table in full after every SetText or Replace, so the line queries are plain lookups.
 * LineFromChar finds a line by binary search over starts_. LineLength and Line take a line's
 * length from the next line's start minus its break.
 */
#include "platform/user/controls/edit_buffer.h"

#include <algorithm>

namespace platform {

void EditBuffer::SetText(std::string text) {
    text_ = std::move(text);
    Index();
}

void EditBuffer::Replace(int start, int end, std::string_view insert) {
    start = std::clamp(start, 0, Size());
    // The end is clamped to at least start, so a reversed range such as (5, 2) becomes an empty
    // range at 5 and `insert` goes in there.
    end = std::clamp(end, start, Size());
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), insert);
    Index();
}

void EditBuffer::Index() {
    // starts_ always begins with 0, so empty text still counts as one line. Each '\n' then starts
    // a line right after it: "a\r\nb" gives {0, 3}.
    starts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == '\n') starts_.push_back(static_cast<int>(i + 1));
}

int EditBuffer::LineIndex(int line) const {
    if (line < 0 || line >= LineCount()) return -1;
    return starts_[static_cast<std::size_t>(line)];
}

int EditBuffer::LineLength(int line) const {
    const int start = LineIndex(line);
    if (start < 0) return 0;
    // A line before the last ends one byte before the next start, on its '\n'. The last line has
    // no break and runs to Size.
    int end = line + 1 < LineCount() ? starts_[static_cast<std::size_t>(line) + 1] - 1 : Size();
    if (line + 1 < LineCount() && end > start && text_[static_cast<std::size_t>(end) - 1] == '\r')
        --end;
    return end - start;
}

int EditBuffer::LineFromChar(int offset) const {
    offset = std::clamp(offset, 0, Size());
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(it - starts_.begin()) - 1;
}

std::string_view EditBuffer::Line(int line) const {
    const int start = LineIndex(line);
    if (start < 0) return {};
    return std::string_view(text_).substr(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(LineLength(line)));
}

int EditBuffer::BreakAt(int offset) const {
    if (offset < 0 || offset >= Size()) return 0;
    const auto i = static_cast<std::size_t>(offset);
    if (text_[i] == '\n') return 1;
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') return 2;
    return 0;
}

int EditBuffer::BreakBefore(int offset) const {
    if (offset <= 0 || offset > Size()) return 0;
    const auto i = static_cast<std::size_t>(offset);
    if (text_[i - 1] != '\n') return 0;
    return (i >= 2 && text_[i - 2] == '\r') ? 2 : 1;
}

}  // namespace platform
