// Archives and installation volumes for test disks: stored (-lh0-) level-1 LHA archives, which is
// all a run needs to see members pass through the reader, whole-archive volumes and the pieces of
// a split archive, and bytes that are not all alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/lha/crc16.h"
#include "common/volume/volume_header.h"

namespace testkit {

struct Member {
    std::string name;
    std::string bytes;
    std::uint16_t time = 0x70EF;  // 14:07:30
    std::uint16_t date = 0x1C65;  // 5 March 1994
};

// A bare LHA archive of stored members with level-1 headers, ended by a zero byte.
inline std::string StoredArchive(const std::vector<Member>& members) {
    const lha::Crc16Lookup table = lha::BuildCrc16Table();
    std::string out;
    const auto put16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&](std::string& s, std::uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    for (const Member& m : members) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(m.bytes.data());
        const std::uint16_t crc = lha::UpdateCrc16(table, 0, {data, m.bytes.size()});
        std::string h = "-lh0-";
        put32(h, static_cast<std::uint32_t>(m.bytes.size()));
        put32(h, static_cast<std::uint32_t>(m.bytes.size()));
        put16(h, m.time);
        put16(h, m.date);
        h += '\x20';
        h += '\x01';
        h += static_cast<char>(m.name.size());
        h += m.name;
        put16(h, crc);
        h += 'M';
        put16(h, 0);
        unsigned sum = 0;
        for (const char c : h) sum += static_cast<unsigned char>(c);
        out += static_cast<char>(h.size());
        out += static_cast<char>(sum & 0xFF);
        out += h;
        out += m.bytes;
    }
    out += '\0';
    return out;
}

inline std::string HeaderBytes(const volume::VolumeHeader& header) {
    const volume::EncodedHeader bytes = volume::EncodeVolumeHeader(header);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A whole-archive volume of `archive`.
inline std::string WholeVolume(const std::string& archive) {
    return HeaderBytes(volume::VolumeHeader::Whole()) + archive;
}

// One piece of a split archive: `payload` with a header naming `next` ("" for the last piece).
// A name may fill the whole field, 13 characters without a terminating zero, as a hostile disk
// can.
inline std::string Piece(const std::string& payload, std::string_view next) {
    volume::VolumeHeader header = volume::VolumeHeader::Piece("");
    std::copy_n(next.begin(), std::min(next.size(), header.NextVolumeName.size()),
                header.NextVolumeName.begin());
    return HeaderBytes(header) + payload;
}

// Bytes that are not all alike, so that a piece in the wrong place shows.
inline std::string Pattern(std::size_t size, unsigned seed = 1) {
    std::string bytes(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

}  // namespace testkit
