// The installer's side of the archive reader: the member names in the current-file field, the
// current-file bar, the decompression lamp, the overwrite question for members, and the reader's
// messages with their captions. A fatal archive error ends the program with status 1.
#pragma once

#include <string>

#include "installer/engine/run_context.h"

namespace installer::engine {

// Unpacks the archive at `archivePath` into `destinationDir`. `bareArchive` false: a whole-archive
// volume whose 25-byte header is skipped; true: an archive joined from pieces.
void ExtractArchive(RunContext& run, const std::string& archivePath,
                    const std::string& destinationDir, bool bareArchive);

}  // namespace installer::engine
