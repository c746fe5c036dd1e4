// mkdisks: the disk-set builder. Takes a product folder and a setup script and writes a ready set
// of installation disks, as folders or as FAT12 floppy images, with the script's AnzahlDisks,
// Installgroesse and [ArcDateien] filled in from what was written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mkdisks {

inline constexpr int kDone = 0;
inline constexpr int kWriteFailed = 1;
inline constexpr int kRefused = 2;  // bad usage, or a problem found before anything was written

int RunMkdisks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mkdisks
