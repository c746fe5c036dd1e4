// Test helper: runs the standard tools (mtools, dosfstools) in a folder to make disk images, so
// that readers are tried on what the rest of the world writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fat::testing_tools {

class ImageTools {
  public:
    explicit ImageTools(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // Runs a shell command in the folder (mtools told not to fuss about geometry), expects it
    // to succeed and gives back what it printed.
    std::string Run(const std::string& command) const {
        const std::filesystem::path out = dir_ / ".tool_output";
        const std::string line = "cd '" + dir_.string() + "' && MTOOLS_SKIP_CHECK=1 " + command +
                                 " > '" + out.string() + "' 2>&1";
        const int status = std::system(line.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(status, 0) << command << "\n" << text.str();
        return text.str();
    }
    void Write(const std::string& name, const std::string& data) const {
        std::ofstream(dir_ / name, std::ios::binary) << data;
    }
    // The free bytes mdir reports for the image (it groups digits with blanks).
    std::uint64_t FreeBytes(const std::string& image) const {
        const std::string listing = Run("mdir -i '" + image + "' ::");
        const auto at = listing.find(" bytes free");
        EXPECT_NE(at, std::string::npos) << listing;
        if (at == std::string::npos) return 0;
        std::string number;
        for (std::size_t i = listing.rfind('\n', at) + 1; i < at; ++i)
            if (listing[i] >= '0' && listing[i] <= '9') number += listing[i];
        return std::stoull(number);
    }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace fat::testing_tools
