/*
 * Gives each choosing line of the script new text when it names a cut archive but lacks some of
 * its later pieces. Checks each resulting line against the installer's length limit.
 */
#include "tools/mkdisks/piece_names.h"

namespace mkdisks {

std::vector<ProfileSetting> PieceNameSettings(const ScriptNames& script,
                                              const std::vector<SplitArchive>& archives,
                                              std::vector<std::string>& problems) {
    std::vector<ProfileSetting> settings;
    for (const ChoosingLine& line : script.lines) {
        ChoosingLine grown = line;
        for (const SplitArchive& archive : archives) {
            // The archive is looked for in the unchanged line, while pieces are checked against
            // the growing line. A piece name already present is then never added twice, even when
            // two archives share it.
            if (!LineNames(line, archive.name)) continue;
            for (const std::string& piece : archive.laterPieces) {
                if (!LineNames(grown, piece)) grown.value += grown.separator + piece;
            }
        }
        if (grown.value == line.value) continue;
        if (grown.value.size() > kChoosingLineLimit) {
            problems.push_back(line.key +
                               ": with the names of the pieces of the archives it names "
                               "the line would be longer than " +
                               std::to_string(kChoosingLineLimit) +
                               " characters; name the archive in a line of its own");
            continue;
        }
        settings.push_back({"InstallOptions", line.key, grown.value});
    }
    return settings;
}

}  // namespace mkdisks
