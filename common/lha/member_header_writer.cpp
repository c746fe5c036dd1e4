#include "common/lha/member_header_writer.h"

#include <numeric>

#include "common/bytes/little_endian.h"
#include "common/lha/crc16.h"

namespace lha {

namespace {

constexpr std::uint8_t kFileNameExtension = 0x01;
constexpr std::uint8_t kDirectoryExtension = 0x02;
constexpr std::uint8_t kCommonExtension = 0x00;  // level 2: the header's CRC
constexpr std::size_t kLevel1FixedSize = 27;     // H = name length + 25, plus H and checksum
constexpr std::size_t kLevel2BaseSize = 26;
constexpr char kDirectorySeparator = '\xFF';

using byteorder::AppendLe16;
using byteorder::AppendLe32;

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Folders with 0xFF after each one, as LHA sends them.
std::string DirectoryField(const std::vector<std::string>& folders) {
    std::string field;
    for (const std::string& f : folders) field += f + kDirectorySeparator;
    return field;
}

// Method, sizes and time: positions 2 to 18 of every level.
void PutCommonFields(std::vector<std::uint8_t>& out, const NewMember& m, std::uint32_t packed,
                     bool unixTime) {
    out.insert(out.end(), m.method.begin(), m.method.end());
    AppendLe32(out, packed);
    AppendLe32(out, m.unpackedSize);
    if (unixTime) {
        AppendLe32(out, m.unixTime);
    } else {
        AppendLe16(out, m.dosTime);
        AppendLe16(out, m.dosDate);
    }
}

// H and the checksum of the bytes after the first two.
bool FinishLevel0Or1(std::vector<std::uint8_t>& h) {
    if (h.size() - 2 > 0xFF) return false;
    h[0] = static_cast<std::uint8_t>(h.size() - 2);
    h[1] = static_cast<std::uint8_t>(std::accumulate(h.begin() + 2, h.end(), 0u));
    return true;
}

// An extended header: its size (type, data and the next size field) is announced before it.
void PutExtension(std::vector<std::uint8_t>& out, std::uint8_t type, const std::string& data) {
    out.push_back(type);
    PutText(out, data);
}

std::optional<std::vector<std::uint8_t>> Level0(const NewMember& m) {
    std::string name;
    for (const std::string& f : m.folders) name += f + '\\';
    name += m.fileName;
    if (name.size() > 0xFF - 22) return std::nullopt;
    std::vector<std::uint8_t> h(2, 0);
    PutCommonFields(h, m, m.packedSize, false);
    h.push_back(m.attribute);
    h.push_back(0);
    h.push_back(static_cast<std::uint8_t>(name.size()));
    PutText(h, name);
    AppendLe16(h, m.crc);
    if (!FinishLevel0Or1(h)) return std::nullopt;
    return h;
}

std::optional<std::vector<std::uint8_t>> Level1(const NewMember& m) {
    if (m.fileName.size() + kLevel1FixedSize - 2 > 0xFF) return std::nullopt;
    const std::string directory = DirectoryField(m.folders);
    // The directory header: type, folders, next size (0).
    const std::size_t directorySize = m.folders.empty() ? 0 : directory.size() + 3;
    if (directorySize > 0xFFFF) return std::nullopt;
    std::vector<std::uint8_t> h(2, 0);
    PutCommonFields(h, m, static_cast<std::uint32_t>(m.packedSize + directorySize), false);
    h.push_back(m.attribute);
    h.push_back(1);
    h.push_back(static_cast<std::uint8_t>(m.fileName.size()));
    PutText(h, m.fileName);
    AppendLe16(h, m.crc);
    h.push_back(kMsDosOsId);
    AppendLe16(h, static_cast<std::uint16_t>(directorySize));
    if (!FinishLevel0Or1(h)) return std::nullopt;
    if (directorySize != 0) {
        PutExtension(h, kDirectoryExtension, directory);
        AppendLe16(h, 0);
    }
    return h;
}

std::optional<std::vector<std::uint8_t>> Level2(const NewMember& m) {
    struct Extension {
        std::uint8_t type;
        std::string data;
    };
    std::vector<Extension> extensions = {{kCommonExtension, std::string(2, '\0')},
                                         {kFileNameExtension, m.fileName}};
    if (!m.folders.empty()) extensions.push_back({kDirectoryExtension, DirectoryField(m.folders)});

    std::vector<std::uint8_t> h;
    AppendLe16(h, 0);  // the total size, filled in below
    PutCommonFields(h, m, m.packedSize, true);
    h.push_back(kArchiveAttribute);  // reserved at this level; LHA puts the archive bit here
    h.push_back(2);
    AppendLe16(h, m.crc);
    h.push_back(kMsDosOsId);
    for (const Extension& e : extensions) {
        const std::size_t size = e.data.size() + 3;
        if (size > 0xFFFF) return std::nullopt;
        AppendLe16(h, static_cast<std::uint16_t>(size));
        PutExtension(h, e.type, e.data);
    }
    AppendLe16(h, 0);
    // A total size whose low byte is 0 would read as the end of the archive: one padding byte.
    if ((h.size() & 0xFF) == 0) h.push_back(0);
    if (h.size() > 0xFFFF) return std::nullopt;
    byteorder::PutLe16(h, 0, static_cast<std::uint16_t>(h.size()));
    // The header CRC covers the whole header with its own field zero.
    const std::uint16_t crc = Crc16(0, h.data(), h.size());
    byteorder::PutLe16(h, kLevel2BaseSize + 1, crc);
    return h;
}

}  // namespace

std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* bytes, std::size_t count) {
    static const lha::Crc16Slices slices = lha::BuildCrc16Slices(lha::BuildCrc16Table());
    return lha::UpdateCrc16(slices, crc, std::span<const std::uint8_t>(bytes, count));
}

std::optional<std::vector<std::uint8_t>> EncodeMemberHeader(const NewMember& member,
                                                            HeaderLevel level) {
    switch (level) {
        case HeaderLevel::Level0:
            return Level0(member);
        case HeaderLevel::Level1:
            return Level1(member);
        case HeaderLevel::Level2:
            return Level2(member);
    }
    return std::nullopt;
}

}  // namespace lha
