// Small RIFF files for tests: an AVI file with its main header and a wave file, made in memory.
#pragma once

#include <cstdint>
#include <string>

namespace riff_test {

inline void PutDword(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutWord(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
inline std::string Chunk(const std::string& tag, const std::string& data) {
    std::string out = tag;
    PutDword(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    if (data.size() % 2) out += '\0';
    return out;
}

// An AVI file of `frames` frames of `width` x `height`, `microSecPerFrame` each, with a little
// movie data behind the header list.
inline std::string AviFile(std::uint32_t width, std::uint32_t height, std::uint32_t frames,
                           std::uint32_t microSecPerFrame) {
    std::string avih;
    PutDword(avih, microSecPerFrame);
    PutDword(avih, 0);       // max bytes per second
    PutDword(avih, 0);       // padding granularity
    PutDword(avih, 0x10);    // flags
    PutDword(avih, frames);  // total frames
    PutDword(avih, 0);       // initial frames
    PutDword(avih, 1);       // streams
    PutDword(avih, 0);       // suggested buffer size
    PutDword(avih, width);
    PutDword(avih, height);
    for (int i = 0; i < 4; ++i) PutDword(avih, 0);
    const std::string hdrl = Chunk("LIST", "hdrl" + Chunk("avih", avih));
    const std::string movi = Chunk("LIST", "movi" + Chunk("00db", std::string(16, 'x')));
    return Chunk("RIFF", "AVI " + Chunk("JUNK", "pad") + hdrl + movi);
}

// A PCM wave file with `dataBytes` bytes of samples.
inline std::string WaveFile(std::uint32_t samplesPerSec, std::uint16_t bits, std::uint16_t channels,
                            std::uint32_t dataBytes) {
    std::string fmt;
    PutWord(fmt, 1);  // PCM
    PutWord(fmt, channels);
    PutDword(fmt, samplesPerSec);
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    PutDword(fmt, samplesPerSec * block);
    PutWord(fmt, block);
    PutWord(fmt, bits);
    return Chunk("RIFF",
                 "WAVE" + Chunk("fmt ", fmt) + Chunk("data", std::string(dataBytes, '\x80')));
}

}  // namespace riff_test
