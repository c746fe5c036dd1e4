// The command line: VOLSPLIT Infilename Outfilename [-vXXXX]
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace volsplit {

struct SplitRequest {
    std::string input;
    std::string output;
    // Payload bytes per volume: the -v size minus the 25 header bytes; 0 for one whole volume.
    std::int32_t cutSize = 0;
};

struct ShowUsage {
    bool asked = false;  // --help: the usage text is the answer, not an error
};

using ParsedArguments = std::variant<SplitRequest, ShowUsage>;

// `args` excludes the program name.
ParsedArguments ParseArguments(std::span<const std::string> args);

}  // namespace volsplit
