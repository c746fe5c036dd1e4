/*
 * Checks that the pieces of a split archive join into one archive by walking its member headers
 * through the joined stream. ReadMemberAt decodes the header at a position, and CheckJoins steps
 * from member to member with it, using PieceAt to tell which piece a position lies in. Damage
 * inside one piece is left for reading to report; only faults that show where pieces meet become a
 * message: an end mark before the last piece, no header where the next member should begin in a
 * later piece, or a member running past the last piece.
 */
#include "tools/lzhtool/chain_joins.h"

#include <array>
#include <vector>

#include "tools/lzhtool/terminal_report.h"

namespace lzhtool {

namespace {

// The index of the piece that holds byte `position` of the joined archive (the last piece for
// its end).
std::size_t PieceAt(const ArchiveLayout& layout, std::uint64_t position) {
    // With payloads of 100 and 50, position 99 lies in index 0 and 120 in index 1; position 150,
    // the end, and anything beyond also give index 1.
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        start += layout.pieces[i].payloadSize;
        if (position < start) return i;
    }
    return layout.pieces.empty() ? 0 : layout.pieces.size() - 1;
}

std::string PieceText(const ArchiveLayout& layout, std::size_t index) {
    const ArchivePiece& piece = layout.pieces[index];
    return "piece " + std::to_string(index + 1) + " (" +
           layout.stores[piece.store]->Shown(piece.name) + ")";
}

// "piece 2 (…)" or "pieces 2 (…) to 3 (…)".
std::string PiecesText(const ArchiveLayout& layout, std::size_t from, std::size_t to) {
    if (from == to) return PieceText(layout, from);
    // substr(6) drops the leading "piece " of each text, so the two read as "pieces 2 (…) to 3
    // (…)".
    return "pieces " + PieceText(layout, from).substr(6) + " to " + PieceText(layout, to).substr(6);
}

}  // namespace

std::optional<MemberAt> ReadMemberAt(lha::ArchiveSource& source, std::uint64_t position) {
    std::array<std::uint8_t, lha::kLevel3PrefixSize> prefix{};
    if (!source.Seek(position)) return std::nullopt;
    // The first read takes up to a level-3 prefix to learn the header's length; near the end of
    // the archive fewer bytes do, as long as the shorter prefix is there.
    const std::size_t got = source.Read(prefix);
    if (got < lha::kHeaderPrefixSize) return std::nullopt;
    const auto length = lha::HeaderLength(std::span(prefix).first(got));
    if (!length) return std::nullopt;
    std::vector<std::uint8_t> bytes(*length);
    // Seeks again because the first read moved past the prefix, then reads the whole header.
    if (!source.Seek(position) || source.Read(bytes) != bytes.size()) return std::nullopt;
    auto header = lha::DecodeMemberHeader(bytes);
    if (!header) return std::nullopt;
    return MemberAt{*length, *std::move(header)};
}

std::optional<std::string> CheckJoins(const ArchiveLayout& layout, const std::string& chain) {
    std::uint64_t total = 0;
    for (const ArchivePiece& piece : layout.pieces) total += piece.payloadSize;
    const auto stream = OpenArchiveStream(layout);
    const std::string joins = "the pieces of " + chain + " do not join into one archive: ";

    std::uint64_t position = 0;
    std::uint64_t memberStart = 0;  // where the member before `position` began
    std::string memberName;
    for (;;) {
        // Reaching the exact end without an end mark is no join fault; it is left to the reading.
        if (position == total) return std::nullopt;  // an archive without its end mark
        std::array<std::uint8_t, 1> mark{};
        if (!stream->Seek(position) || stream->Read(mark) != 1) return std::nullopt;
        const std::size_t here = PieceAt(layout, position);
        if (mark[0] == 0) {
            // The end mark: every piece after the one that holds it is no part of the archive.
            if (here + 1 == layout.pieces.size()) return std::nullopt;
            return joins + "the archive ends in " + PieceText(layout, here) + ", and " +
                   PiecesText(layout, here + 1, layout.pieces.size() - 1) +
                   " after it belong to another chain";
        }
        const auto member = ReadMemberAt(*stream, position);
        const std::size_t began = PieceAt(layout, memberStart);
        if (!member) {
            // Within the piece where the member before began, this is damage of that piece.
            if (position == 0 || here == began) return std::nullopt;
            return joins + "after the member " + memberName + ", which begins in " +
                   PieceText(layout, began) + ", " + PieceText(layout, here) +
                   " holds no member header where the next one should begin; " +
                   PiecesText(layout, began + 1, here) +
                   " may be of another chain or another disk set, or not whole";
        }
        // With pieces totalling 150 bytes, a member at 120 whose End is 170 needs bytes no piece
        // holds.
        if (member->End(position) > total) {
            return joins + "the member " + DisplayName(member->header.Name) + " that begins in " +
                   PieceText(layout, here) + " runs past the end of " +
                   PieceText(layout, layout.pieces.size() - 1) +
                   ", the last piece: a piece after it is missing or of another chain";
        }
        memberStart = position;
        memberName = DisplayName(member->header.Name);
        // The walk moves on to where this member ends, where the next header or the end mark
        // should be.
        position = member->End(position);
    }
}

}  // namespace lzhtool
