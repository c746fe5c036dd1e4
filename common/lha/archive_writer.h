// Writes an LHA archive member by member into a byte sink: each member compressed with -lh5-,
// or stored with -lh0- when compression would not shrink it, behind its header.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/lha/lh5_encoder.h"
#include "common/lha/member_header_writer.h"

namespace lha {

// Where the archive's bytes go; false when they could not all be written.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

enum class AddResult { Added, NameTooLong, TooLarge, WriteFailed };

class ArchiveWriter {
  public:
    ArchiveWriter(ByteSink& sink, HeaderLevel level, EncoderSettings settings = {})
        : sink_(sink), level_(level), settings_(settings) {}

    // Adds a member with `data`; the member's method, sizes and CRC are set here (its names,
    // time and attribute are the caller's). `compress` false stores it.
    AddResult Add(NewMember member, std::span<const std::uint8_t> data, bool compress = true);
    // The end byte; nothing may be added after it.
    bool Finish();

    // What the last Add wrote, for the caller's report.
    const NewMember& LastMember() const { return last_; }

  private:
    ByteSink& sink_;
    HeaderLevel level_;
    EncoderSettings settings_;
    NewMember last_;
};

}  // namespace lha
