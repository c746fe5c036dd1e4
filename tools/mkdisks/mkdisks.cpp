/*
 * Turns the command line into a finished disk set. RunMkdisks handles --help first, then parses
 * options, and either only checks the script against the product (CheckOnly) or goes on. In the
 * full run it resolves the capacity, reads the product, and plans the disks over and over, filling
 * the script each time, until the filled script's size stops changing. Then it writes everything
 * into a staging folder beside OUTPUT. Write goes through the plan one disk at a time and gets
 * each placed file's bytes from FileBytes, which keeps one item's file in a cache. It prints a
 * report line for each file and either writes the file into a disk folder or gathers the files for
 * one FAT image per disk.
 */
#include "tools/mkdisks/mkdisks.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <tuple>

#include "common/fat/boot_sector.h"
#include "common/fat/fat_image_writer.h"
#include "common/fat/volume_layout.h"
#include "common/lha/lha_member_header.h"
#include "common/volume/volume_header.h"
#include "tools/common/host_file.h"
#include "tools/common/temporary_file.h"
#include "tools/mkdisks/disk_plan.h"
#include "tools/mkdisks/piece_names.h"
#include "tools/mkdisks/product_items.h"
#include "tools/mkdisks/profile_text.h"
#include "tools/mkdisks/script_check.h"

namespace mkdisks {

namespace fs = std::filesystem;

namespace {

// Writes `bytes` under a temporary name beside `path` and gives it the name when complete, so
// that a kill or a full disk never leaves a part-written file or image under its name. A failure
// names the file as `shown`, its place in the output.
bool WriteWhole(const fs::path& path, const fs::path& shown, std::span<const std::uint8_t> bytes,
                std::ostream& err) {
    // Write is tried only on an open file and Commit only after a complete write; in every failing
    // case the message takes its text from the file object.
    tools::TemporaryFile file(path);
    if (file.IsOpen() && file.Write(bytes) && file.Commit()) return true;
    err << "mkdisks: cannot write " << shown.string() << ": " << file.Error() << '\n';
    return false;
}

// Printed for --help and, after a blank line, after any argument error.
constexpr char kUsage[] =
    "usage: mkdisks [--size SIZE] [--images] [--pack FOLDER[=NAME]] [--label TEXT]\n"
    "               PRODUCT SCRIPT OUTPUT\n"
    "       mkdisks --check [--pack FOLDER[=NAME]] PRODUCT SCRIPT\n"
    "\n"
    "Builds a set of installation disks from the folder PRODUCT (the files as they are to be\n"
    "installed) and the setup script SCRIPT, into the new or empty folder OUTPUT.\n"
    "\n"
    "First the script is checked against the product. Refused: a file the script names that the\n"
    "product does not hold (the options' and the File list's files, the group's files and icon,\n"
    "and BitmapName, WavDateiName, VideoName, Hilfedatei, the menus' files and the follow-up\n"
    "programs when the run uses them), each reported with its key. The files the installer reads\n"
    "from its own folder are taken from the product's top folder, else from beside SCRIPT.\n"
    "Reported as a warning: a product file that no option line and no File entry names when the\n"
    "script installs by options (it would never be installed).\n"
    "\n"
    "Disk 1 carries the script as INSTALL.INI and the files it names that the installer reads\n"
    "from its own folder; every disk N carries the marker DISKNO.N. Then the product's files\n"
    "follow in order (a folder's files before its subfolders, by name). A file ending in .LZH or\n"
    ".LHA is an LHA archive: it goes on a disk as a whole-archive volume, which the installer\n"
    "unpacks into the folder where it lies, or, when it is too large for the room left, as a\n"
    "chain of volumes over the following disks, joined and unpacked after the last disk. The\n"
    "script's AnzahlDisks, Installgroesse and, for chains, [ArcDateien] are filled in, and the\n"
    "option lines and File list that name a chained archive get the names of its other pieces;\n"
    "the rest stays as written.\n"
    "\n"
    "Options:\n"
    "  --size SIZE             disk capacity: 360K, 720K, 1.2M, 1.44M (default), 2.88M, or a\n"
    "                          number of bytes (folders only, unless it is one of those sizes)\n"
    "  --images                write raw FAT12 floppy images DISK1.IMG, DISK2.IMG, ... instead\n"
    "                          of the folders DISK1, DISK2, ...\n"
    "  --pack FOLDER[=NAME]    pack the files of the product folder FOLDER (not its subfolders)\n"
    "                          into the archive NAME (default: FOLDER's name + .LZH) with\n"
    "                          -lh5-, in FOLDER's place; '.' is the product folder itself\n"
    "  --label TEXT            the images' volume label (default DISKn), at most 11 characters\n"
    "  --check                 only check the script against the product; nothing is written\n"
    "  --help                  show this text\n"
    "\n"
    "Nothing is written when the script names a file the product lacks, a file does not fit any\n"
    "disk, a name is not a DOS 8.3 name, or an archive would need more than 1001 volumes.\n"
    "Exit status: 0 done (or checked), 1 writing failed, 2 refused (the reasons on standard\n"
    "error).\n";

// `positional` holds PRODUCT, SCRIPT and, when not checking, OUTPUT. `size` stays text until
// ParseCapacity resolves it.
struct Options {
    std::string size = "1.44M";
    bool images = false;
    bool check = false;
    std::vector<PackRequest> packs;
    std::string label;
    std::vector<std::string> positional;
};

// Options may come before or after the positional arguments, because the count of positionals is
// checked only after every argument has been read.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances `i` past the value, so the value is never read again as an option or a
        // positional.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < args.size()) return args[++i];
            err << "mkdisks: " << a << " needs a value\n";
            return std::nullopt;
        };
        if (a == "--images") {
            o.images = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--size" || a == "--pack" || a == "--label") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (a == "--size") o.size = *v;
            if (a == "--label") o.label = *v;
            if (a == "--pack") {
                const std::size_t eq = v->find('=');
                // The text is cut at the first '=': "SRC=A.LZH" gives folder SRC and archive
                // A.LZH. Without '=', substr(0, npos) takes the whole text as the folder and the
                // archive stays empty.
                PackRequest p{v->substr(0, eq), eq == std::string::npos ? "" : v->substr(eq + 1)};
                if (p.archive.empty()) {
                    const std::string name = fs::path(p.folder).lexically_normal().filename();
                    // "--pack DATA" yields DATA.LZH, but "--pack ." normalizes to the filename "."
                    // and must be given a name.
                    if (name.empty() || name == ".") {
                        err << "mkdisks: --pack " << *v << " needs a name: --pack .=NAME.LZH\n";
                        return std::nullopt;
                    }
                    p.archive = name + ".LZH";
                }
                o.packs.push_back(p);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            err << "mkdisks: unknown option " << a << '\n';
            return std::nullopt;
        } else {
            o.positional.push_back(a);
        }
    }
    if (o.check && o.positional.size() != 2) {
        err << "mkdisks: --check takes PRODUCT and SCRIPT\n";
        return std::nullopt;
    }
    if (!o.check && o.positional.size() != 3) {
        err << "mkdisks: give PRODUCT, SCRIPT and OUTPUT\n";
        return std::nullopt;
    }
    return o;
}

// `format` is null for a plain byte count, and `layout` is set only together with a format. `name`
// is the text shown in the report.
struct Capacity {
    const fat::FloppyFormat* format = nullptr;
    std::optional<fat::VolumeLayout> layout;
    std::uint64_t bytes = 0;
    std::string name;
};

std::optional<Capacity> ParseCapacity(const std::string& text, bool images, std::ostream& err) {
    Capacity c;
    // A known size name is tried first. Only text made entirely of digits is then read as a byte
    // count, and a count that FloppyFormatBySize recognizes is treated as that format.
    c.format = fat::FloppyFormatByName(text);
    if (c.format == nullptr && !text.empty() &&
        text.find_first_not_of("0123456789") == std::string::npos) {
        c.bytes = std::stoull(text);
        c.format = fat::FloppyFormatBySize(c.bytes);
    }
    if (c.format != nullptr) {
        const auto layout = fat::ComputeLayout(c.format->bpb);
        if (!layout) {
            err << "mkdisks: " << layout.error() << '\n';
            return std::nullopt;
        }
        c.layout = *layout;
        c.bytes = c.format->bytes;
        c.name = std::string(c.format->name);
        return c;
    }
    // `bytes` is still 0 both for text that is neither a size name nor all digits and for the text
    // "0"; both are refused here.
    if (c.bytes == 0) {
        err << "mkdisks: unknown disk size " << text
            << " (360K, 720K, 1.2M, 1.44M, 2.88M or a number of bytes)\n";
        return std::nullopt;
    }
    // An image needs a floppy format, because Write hands *capacity.format to WriteFatImage.
    if (images) {
        err << "mkdisks: images need a standard floppy size (360K, 720K, 1.2M, 1.44M, 2.88M)\n";
        return std::nullopt;
    }
    c.name = std::to_string(c.bytes) + " bytes";
    return c;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    // Puts the separator before every part except when `out` is still empty; {"A","B"} with ","
    // gives "A,B".
    for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

std::string ScriptText(const Product& product) {
    // The script item's bytes are always held in memory, since ReadProduct stores them there.
    const auto& bytes = product.sources[product.scriptItem].bytes;
    return std::string(bytes.begin(), bytes.end());
}

// The script with the numbers of the plan in it, and the names of the cut archives' pieces in
// the lines that choose the archives.
std::string FilledScript(const std::string& script, const ScriptNames& names, const DiskPlan& plan,
                         std::vector<std::string>& problems) {
    std::vector<ProfileSetting> settings = {
        {"Installation", "AnzahlDisks", std::to_string(plan.disks.size())},
        {"Installation", "Installgroesse", std::to_string(plan.installSize)},
    };
    // The section is also rewritten when the script already has AnzahlArchive, so that with
    // nothing cut it gets a count of 0 and empty lists.
    if (!plan.splitArchives.empty() || ProfileValue(script, "ArcDateien", "AnzahlArchive")) {
        std::vector<std::string> archives;
        std::vector<std::string> folders;
        for (const SplitArchive& a : plan.splitArchives) {
            archives.push_back(a.name);
            // The target directory itself is an empty entry: the installer refuses ".".
            folders.push_back(a.folder == "." ? "" : a.folder);
        }
        settings.push_back({"ArcDateien", "AnzahlArchive", std::to_string(archives.size())});
        settings.push_back({"ArcDateien", "Archivdateinamen", Joined(archives, ",")});
        settings.push_back({"ArcDateien", "PfadFuerArchive", Joined(folders, ",")});
    }
    // Adds the later piece names to the option lines and the File list that name a cut archive. A
    // line that would grow too long adds a problem instead.
    for (auto& setting : PieceNameSettings(names, plan.splitArchives, problems))
        settings.push_back(std::move(setting));
    return SetProfileValues(script, settings);
}

// Falls back to the current time for an empty path or a failed stat. A negative time is raised to
// 0 before the 32-bit cast.
std::pair<std::uint16_t, std::uint16_t> DosStamp(const fs::path& path) {
    struct stat info {};
    std::time_t when = std::time(nullptr);
    if (!path.empty() && ::stat(path.c_str(), &info) == 0) when = info.st_mtime;
    return lha::UnixTimeToDos(static_cast<std::uint32_t>(std::max<std::time_t>(when, 0)));
}

// The bytes of one placed file.
bool FileBytes(const PlacedFile& f, const Product& product, std::vector<std::uint8_t>& cache,
               std::size_t& cachedItem, std::vector<std::uint8_t>& out) {
    // A marker is an empty file. For an item that is not in memory, its whole file is read once
    // into `cache`, so the next pieces of the same archive reuse it without reading it again.
    out.clear();
    if (f.kind == PlacedFile::Kind::Marker) return true;
    const ItemSource& source = product.sources[f.item];
    const std::vector<std::uint8_t>* bytes = &source.bytes;
    if (!source.inMemory) {
        if (cachedItem != f.item) {
            if (!tools::ReadWholeFile(source.file, cache)) return false;
            cachedItem = f.item;
        }
        bytes = &cache;
    }
    if (f.kind == PlacedFile::Kind::Plain) {
        out = *bytes;
        return true;
    }
    // A volume is its header followed by the slice [offset, offset+length) of the archive; offset
    // 2000 with length 1000 carries bytes 2000 to 2999.
    const auto header = volume::EncodeVolumeHeader(f.kind == PlacedFile::Kind::WholeVolume
                                                       ? volume::VolumeHeader::Whole()
                                                       : volume::VolumeHeader::Piece(f.nextName));
    out.assign(header.begin(), header.end());
    if (f.offset + f.length > bytes->size()) return false;  // the file changed meanwhile
    out.insert(out.end(), bytes->begin() + static_cast<std::ptrdiff_t>(f.offset),
               bytes->begin() + static_cast<std::ptrdiff_t>(f.offset + f.length));
    return true;
}

std::string Describe(const PlacedFile& f, const DiskPlan& plan, std::size_t scriptItem) {
    switch (f.kind) {
        case PlacedFile::Kind::Marker:
            return "disk marker";
        case PlacedFile::Kind::Plain:
            return f.item == scriptItem ? "setup script" : "file";
        case PlacedFile::Kind::WholeVolume:
            return "archive, whole volume";
        case PlacedFile::Kind::Piece:
            for (const SplitArchive& a : plan.splitArchives) {
                if (a.item == f.item) {
                    // The volume number comes from the offset: with pieceSize 1000, offset 2000
                    // gives volume 3. A piece that matches no split archive falls through to the
                    // empty string.
                    return "archive " + a.name + ", volume " +
                           std::to_string(f.offset / a.pieceSize + 1) + " of " +
                           std::to_string(a.pieces);
                }
            }
    }
    return {};
}

// Writes the disks into the folder `output`; `shownOutput` is the name the report gives it.
int Write(const Options& options, const Capacity& capacity, const DiskPlan& plan,
          const Product& product, const fs::path& output, const fs::path& shownOutput,
          std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::vector<std::uint8_t> cache;
    // SIZE_MAX matches no item index, so the first file read always loads the cache.
    std::size_t cachedItem = SIZE_MAX;
    std::vector<std::uint8_t> bytes;
    // One timestamp, taken once, serves every marker and every image's volume label.
    const auto [nowTime, nowDate] = DosStamp({});
    for (std::size_t d = 0; d < plan.disks.size(); ++d) {
        const std::string diskName = "DISK" + std::to_string(d + 1);
        std::vector<fat::FileToWrite> imageFiles;
        const fs::path folder = output / diskName;
        // The error code is not checked; a folder that could not be made shows up as a failed
        // write below.
        if (!options.images) fs::create_directories(folder, error);
        std::uint64_t used = 0;
        out << "Disk " << d + 1 << " (" << capacity.name << "):\n";
        for (const PlacedFile& f : plan.disks[d]) {
            if (!FileBytes(f, product, cache, cachedItem, bytes)) {
                err << "mkdisks: cannot read " << product.sources[f.item].file.string() << '\n';
                return kWriteFailed;
            }
            // Only plain files keep their source's time. Volumes pass an empty path, so DosStamp
            // gives them the current time.
            const fs::path source =
                f.kind == PlacedFile::Kind::Plain ? product.sources[f.item].file : fs::path();
            const auto [time, date] =
                f.kind == PlacedFile::Kind::Marker ? std::pair{nowTime, nowDate} : DosStamp(source);
            // Folders {"SUB"} with the name A.EXE are shown as SUB\A.EXE.
            const std::string shown =
                Joined(f.folders, "\\") + (f.folders.empty() ? "" : "\\") + f.name;
            char line[160];
            std::snprintf(line, sizeof line, "  %-28s %9zu  ", shown.c_str(), bytes.size());
            out << line << Describe(f, plan, product.scriptItem) << '\n';
            used += bytes.size();
            if (options.images) {
                // 0x20 is the FAT archive attribute. With images nothing is written per file; the
                // whole disk is written after the loop.
                imageFiles.push_back({f.folders, f.name, bytes, time, date, 0x20});
                continue;
            }
            fs::path target = folder;
            for (const auto& part : f.folders) target /= part;
            fs::create_directories(target, error);
            target /= f.name;
            // `target` lies in the staging folder, so the message maps it back under the name the
            // user gave.
            if (!WriteWhole(target, shownOutput / target.lexically_relative(output), bytes, err))
                return kWriteFailed;
            // Copies the source's modification time, ignoring errors on both the read and the set.
            if (!source.empty())
                fs::last_write_time(target, fs::last_write_time(source, error), error);
        }
        if (options.images) {
            const std::string label = options.label.empty() ? diskName : options.label;
            // The volume serial grows by one from disk to disk, using the disk index.
            const auto image = fat::WriteFatImage(
                *capacity.format, imageFiles,
                {label, static_cast<std::uint32_t>(0x14000000u + d), nowTime, nowDate});
            const fs::path path = output / (diskName + ".IMG");
            if (!image) {
                err << "mkdisks: " << (shownOutput / path.lexically_relative(output)).string()
                    << ": " << image.error() << '\n';
                return kWriteFailed;
            }
            if (!WriteWhole(path, shownOutput / path.lexically_relative(output), *image, err))
                return kWriteFailed;
        }
        out << "  " << plan.disks[d].size() << " file(s), " << used << " bytes\n";
    }
    // A summary of the numbers that were filled into the script.
    out << "AnzahlDisks=" << plan.disks.size() << ", Installgroesse=" << plan.installSize << '\n';
    for (const SplitArchive& a : plan.splitArchives) {
        out << "[ArcDateien] " << a.name << ": " << a.pieces << " volumes of " << a.pieceSize
            << " bytes, unpacked into " << a.folder << '\n';
    }
    out << "Written to " << shownOutput.string() << (options.images ? " (images)" : " (folders)")
        << '\n';
    return kDone;
}

// Prints the reasons and "nothing written"; the status of a refusal.
int Refuse(const std::vector<std::string>& problems, std::ostream& err) {
    for (const auto& p : problems) err << "mkdisks: " << p << '\n';
    err << "mkdisks: nothing written\n";
    return kRefused;
}

void Warn(const std::vector<std::string>& warnings, std::ostream& err) {
    for (const auto& w : warnings) err << "mkdisks: warning: " << w << '\n';
}

// --check: the script against the product, nothing planned or written.
int CheckOnly(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    const Product product =
        ReadProduct(options.positional[0], options.positional[1], options.packs, problems);
    CheckScriptAgainstProduct(product, problems, warnings);
    Warn(warnings, err);
    for (const auto& p : problems) err << "mkdisks: " << p << '\n';
    if (!problems.empty()) return kRefused;
    out << "The script names only files of the product";
    if (!warnings.empty()) out << "; " << warnings.size() << " product file(s) never installed";
    out << ".\n";
    return kDone;
}

}  // namespace

int RunMkdisks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is looked for before parsing, so --help anywhere wins even among bad arguments.
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return kDone;
        }
    }
    const auto options = ParseArgs(args, err);
    if (!options) {
        err << '\n' << kUsage;
        return kRefused;
    }
    if (options->check) return CheckOnly(*options, out, err);
    const auto capacity = ParseCapacity(options->size, options->images, err);
    if (!capacity) return kRefused;
    const fs::path output = options->positional[2];

    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::error_code error;
    // Problems are gathered rather than returned at once, so the output, label and product faults
    // are all reported together.
    if (fs::exists(output, error) &&
        (!fs::is_directory(output, error) || !fs::is_empty(output, error))) {
        problems.push_back(output.string() + ": exists and is not an empty folder");
    }
    if (!options->label.empty() && options->label.size() > 11) {
        problems.push_back("the label " + options->label + " is longer than 11 characters");
    }
    Product product =
        ReadProduct(options->positional[0], options->positional[1], options->packs, problems);
    CheckScriptAgainstProduct(product, problems, warnings);
    Warn(warnings, err);
    // A standard size is measured as a FAT disk with its own layout; a plain count is measured by
    // byte sizes alone.
    std::unique_ptr<DiskSpace> space =
        capacity->layout ? FatDiskSpace(*capacity->layout) : ByteDiskSpace(capacity->bytes);
    std::optional<DiskPlan> plan;
    if (problems.empty()) {
        // The script's size depends on the numbers written into it: plan until they agree.
        const std::string script = ScriptText(product);
        std::string filled = script;
        std::vector<std::string> fillProblems;
        // Planning uses the script's size, and the plan's numbers change that size. For example,
        // AnzahlDisks going from 9 to 10 adds a byte, which may push a file onto the next disk.
        // Each round plans with the last filled size, and the loop stops once filling gives the
        // same size again, within 8 rounds.
        for (int round = 0; round < 8; ++round) {
            product.items[product.scriptItem].size = filled.size();
            std::vector<std::string> planProblems;
            plan = PlanDisks(product.items, *space, planProblems);
            if (!plan) {
                // `problems` was empty on entry here, so a failed plan's reasons become the only
                // ones.
                problems = planProblems;
                break;
            }
            // Only the last round's fill problems count, since earlier rounds were made from an
            // outdated plan.
            fillProblems.clear();
            const std::string next = FilledScript(script, product.script, *plan, fillProblems);
            const bool stable = next.size() == filled.size();
            filled = next;
            if (stable) break;
        }
        if (plan) {
            // Disk 1 then carries the filled script instead of the one read from SCRIPT.
            product.sources[product.scriptItem].bytes.assign(filled.begin(), filled.end());
            problems.insert(problems.end(), fillProblems.begin(), fillProblems.end());
            // If the rounds ran out while the size was still changing, the last plan was made for
            // a different script size.
            if (filled.size() != product.items[product.scriptItem].size) {
                problems.push_back("the script's numbers do not settle; nothing written");
            }
        }
    }
    if (!problems.empty()) return Refuse(problems, err);
    // The set is built in a folder beside OUTPUT and takes its name only when complete: a kill or
    // an error leaves OUTPUT as it was (missing or empty), and the next run removes the folder.
    fs::path final = fs::absolute(output).lexically_normal();
    // For "out/" the normalized path has an empty filename; the parent path names the folder
    // itself.
    if (!final.has_filename()) final = final.parent_path();
    // The staging folder lives beside the final one, so its parent must exist first.
    fs::create_directories(final.parent_path(), error);
    tools::TemporaryFolder staging(final);
    if (!staging.IsOpen()) {
        err << "mkdisks: cannot write " << output.string() << ": " << staging.Error() << '\n';
        return kWriteFailed;
    }
    // Files are written under the staging path but reported under OUTPUT as given. On failure the
    // function returns before Commit.
    const int status = Write(*options, *capacity, *plan, product, staging.Path(), output, out, err);
    if (status != kDone) return status;
    if (!staging.Commit()) {
        err << "mkdisks: cannot write " << output.string() << ": " << staging.Error() << '\n';
        return kWriteFailed;
    }
    return kDone;
}

}  // namespace mkdisks
