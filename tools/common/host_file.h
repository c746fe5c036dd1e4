// Reading a host file whole, as the tools that pack it need it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// Replaces `data` with the file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& data);

}  // namespace tools
