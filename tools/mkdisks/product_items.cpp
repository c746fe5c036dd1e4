/*
 * Reads the script and the product folder into two parallel lists: `items`, which the planner
 * uses, and `sources`, which say where each item's bytes come from. The set `targetPaths` collects
 * every path the installation would create. The script is always item 0. Walk then goes
 * depth-first through the folders, files before subfolders, each sorted by name. A packed folder's
 * files become one in-memory archive item in that folder's place. Files the installer reads from
 * its own folder, when missing from the product's top folder, are then added from the script's
 * folder. Faults are gathered into `problems` rather than stopping the reading.
 */
#include "tools/mkdisks/product_items.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <tuple>

#include "common/lha/archive_writer.h"
#include "common/lha/lha_member_header.h"
#include "common/volume/volume_header.h"
#include "tools/common/dos_name.h"
#include "tools/common/host_file.h"
#include "tools/mkdisks/archive_members.h"

namespace mkdisks {

namespace fs = std::filesystem;

namespace {

// The name the script takes on disk 1, which is why the product's top folder may not hold a file
// of that name.
constexpr char kScriptName[] = "INSTALL.INI";

// Expects an upper-cased name. The length test keeps a bare ".LZH" from counting as an archive.
bool IsArchiveName(const std::string& upper) {
    return upper.size() > 4 && (upper.ends_with(".LZH") || upper.ends_with(".LHA"));
}

// Gathers the archive writer's output in memory, as the bytes of the packed item.
class VectorSink : public lha::ByteSink {
  public:
    bool Write(std::span<const std::uint8_t> bytes) override {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return true;
    }
    std::vector<std::uint8_t> bytes_;
};

// A path below the target: the folders and the name joined with backslashes.
std::string TargetPath(const std::vector<std::string>& folders, const std::string& name) {
    std::string path;
    for (const auto& f : folders) path += f + "\\";
    return path + tools::DosUpper(name);
}

// Keeps references to the pack requests, the script's names and the problem list, so it must not
// outlive them. ReadProduct uses it only as a temporary.
class ProductReader {
  public:
    ProductReader(const fs::path& root, const std::vector<PackRequest>& packs,
                  const ScriptNames& names, std::vector<std::string>& problems)
        : root_(root), packs_(packs), names_(names), problems_(problems) {}

    void Walk(const fs::path& folder, const std::vector<std::string>& components,
              Product& product) {
        std::error_code error;
        std::vector<fs::directory_entry> files;
        std::vector<fs::directory_entry> folders;
        // Stops at the first error, which is then reported for the whole folder.
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_directory(error)) {
                folders.push_back(*it);
            } else if (it->is_regular_file(error)) {
                files.push_back(*it);
            } else {
                problems_.push_back(it->path().string() + ": neither a file nor a folder");
            }
        }
        if (error) problems_.push_back(folder.string() + ": cannot read (" + error.message() + ")");
        // Compares filenames as paths, not as upper-cased DOS names.
        auto byName = [](const auto& a, const auto& b) {
            return a.path().filename() < b.path().filename();
        };
        std::sort(files.begin(), files.end(), byName);
        std::sort(folders.begin(), folders.end(), byName);

        // The packed archive is pushed before the folder's files are walked, so it takes their
        // place in the order. Its files still enter `targetPaths`, but they become no items of
        // their own.
        const PackRequest* pack = PackFor(components);
        if (pack != nullptr) {
            if (files.empty()) problems_.push_back(pack->folder + ": no files to pack");
            AddPacked(*pack, files, components, product);
        }
        for (const auto& f : files) {
            const std::string name = f.path().filename().string();
            if (!CheckName(name, f.path())) continue;
            const std::string upper = tools::DosUpper(name);
            if (components.empty() && upper == kScriptName) {
                problems_.push_back(f.path().string() +
                                    ": the setup script is given apart; the product folder "
                                    "must not hold an INSTALL.INI of its own");
                continue;
            }
            // A prefix test: any top-level name beginning with DISKNO. is refused.
            if (components.empty() && upper.rfind("DISKNO.", 0) == 0) {
                problems_.push_back(f.path().string() + ": the disk markers are made here");
                continue;
            }
            product.targetPaths.insert(TargetPath(components, upper));
            if (pack != nullptr) continue;  // inside the packed archive
            PlanItem item;
            item.folders = components;
            item.name = upper;
            item.size = fs::file_size(f.path(), error);
            // Only top-folder files can go on disk 1 beside the script.
            item.firstDisk = components.empty() && names_.firstDisk.count(upper) != 0;
            item.counted = names_.notCounted.count(upper) == 0;
            if (IsArchiveName(upper)) {
                item.kind = PlanItem::Kind::Archive;
                std::vector<std::uint8_t> head;
                // The whole archive is read to check its signature. Its member names are recorded
                // under the archive's folder, where the installer unpacks it.
                if (tools::ReadWholeFile(f.path(), head) && volume::BeginsWithSignature(head)) {
                    problems_.push_back(f.path().string() +
                                        ": already an installation volume; give the bare archive");
                } else if (const auto members = ArchiveMemberNames(head)) {
                    for (const auto& m : *members)
                        product.targetPaths.insert(TargetPath(components, m));
                }
                // An archive that goes on the first disk stays a plain file and is never wrapped
                // or cut.
                if (item.firstDisk) item.kind = PlanItem::Kind::Plain;
            }
            product.items.push_back(item);
            // Each item gets a matching entry in `sources`: a file on disk, not held in memory.
            product.sources.push_back({f.path(), {}, false});
        }
        for (const auto& d : folders) {
            const std::string name = d.path().filename().string();
            if (!CheckName(name, d.path())) continue;
            std::vector<std::string> inner = components;
            inner.push_back(tools::DosUpper(name));
            Walk(d.path(), inner, product);
        }
    }

  private:
    bool CheckName(const std::string& name, const fs::path& path) {
        const std::string problem = tools::DosNameProblem(name);
        if (problem.empty()) return true;
        problems_.push_back(path.string() + ": '" + name + "' is not a DOS name: " + problem);
        return false;
    }

    // Matches the upper-cased, normalized --pack folder against the components joined with '/'.
    // "sub/data" matches {"SUB","DATA"}, and "." or "" matches the top folder.
    const PackRequest* PackFor(const std::vector<std::string>& components) const {
        std::string rel;
        for (const auto& c : components) rel += (rel.empty() ? "" : "/") + c;
        if (rel.empty()) rel = ".";
        for (const PackRequest& p : packs_) {
            if (tools::DosUpper(fs::path(p.folder).lexically_normal().generic_string()) == rel ||
                (rel == "." && (p.folder == "." || p.folder.empty()))) {
                return &p;
            }
        }
        return nullptr;
    }

    void AddPacked(const PackRequest& pack, const std::vector<fs::directory_entry>& files,
                   const std::vector<std::string>& components, Product& product) {
        VectorSink sink;
        lha::ArchiveWriter writer(sink, lha::HeaderLevel::Level1);
        std::vector<std::uint8_t> data;
        for (const auto& f : files) {
            const std::string name = f.path().filename().string();
            if (!tools::IsDosName(name)) continue;  // reported with the plain files
            struct stat info {};
            if (!tools::ReadWholeFile(f.path(), data) || ::stat(f.path().c_str(), &info) != 0) {
                problems_.push_back(f.path().string() + ": cannot read");
                continue;
            }
            lha::NewMember member;
            member.fileName = tools::DosUpper(name);
            const auto when = static_cast<std::uint32_t>(std::max<std::time_t>(info.st_mtime, 0));
            std::tie(member.dosTime, member.dosDate) = lha::UnixTimeToDos(when);
            member.unixTime = when;
            if (writer.Add(member, data) != lha::AddResult::Added) {
                problems_.push_back(f.path().string() + ": cannot be packed");
            }
        }
        // The archive is finished and added even when nothing was packed; the empty folder has
        // already been reported.
        writer.Finish();
        PlanItem item;
        item.kind = PlanItem::Kind::Archive;
        item.folders = components;
        item.name = tools::DosUpper(pack.archive);
        item.size = sink.bytes_.size();
        product.items.push_back(item);
        // Held in memory, so FileBytes never reads it back from disk.
        product.sources.push_back({{}, std::move(sink.bytes_), true});
    }

    fs::path root_;
    const std::vector<PackRequest>& packs_;
    const ScriptNames& names_;
    std::vector<std::string>& problems_;
};

// The files the installer reads from its own folder that the product's top folder lacks, taken
// from the script's folder when they lie there: they go onto disk 1 beside INSTALL.INI.
void AddFilesBesideScript(const fs::path& script, Product& product) {
    // Wanted are the script's first-disk names that the top folder lacks, apart from INSTALL.INI
    // itself. Each name is removed once found, so it is added only once.
    std::set<std::string> wanted = product.script.firstDisk;
    for (const PlanItem& item : product.items) {
        if (item.folders.empty()) wanted.erase(item.name);
    }
    wanted.erase(kScriptName);
    std::error_code error;
    const fs::path folder = fs::absolute(script, error).parent_path();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string upper = tools::DosUpper(name);
        if (!tools::IsDosName(name) || wanted.count(upper) == 0 || !it->is_regular_file(error) ||
            fs::equivalent(it->path(), script, error)) {
            continue;
        }
        wanted.erase(upper);
        PlanItem item;
        item.name = upper;
        item.size = fs::file_size(it->path(), error);
        item.firstDisk = true;
        item.counted = product.script.notCounted.count(upper) == 0;
        product.items.push_back(item);
        product.sources.push_back({it->path(), {}, false, true});
    }
}

}  // namespace

Product ReadProduct(const fs::path& folder, const fs::path& script,
                    const std::vector<PackRequest>& packs, std::vector<std::string>& problems) {
    Product product;
    std::vector<std::uint8_t> scriptBytes;
    // Reading goes on with empty script bytes, so that the product's faults are reported as well.
    if (!tools::ReadWholeFile(script, scriptBytes)) {
        problems.push_back(script.string() + ": cannot read the setup script");
    }
    product.script = ReadScriptNames(std::string(scriptBytes.begin(), scriptBytes.end()));
    PlanItem scriptItem;
    scriptItem.name = kScriptName;
    scriptItem.size = scriptBytes.size();
    scriptItem.firstDisk = true;
    product.items.push_back(scriptItem);
    product.sources.push_back({script, std::move(scriptBytes), true});
    product.scriptItem = 0;

    // Each pack request is checked for a DOS archive name and an existing folder.
    for (const PackRequest& p : packs) {
        const std::string problem = tools::DosNameProblem(p.archive);
        if (!problem.empty()) problems.push_back(p.archive + ": not a DOS name: " + problem);
        std::error_code error;
        if (!fs::is_directory(folder / p.folder, error)) {
            problems.push_back(p.folder + ": no such folder in the product");
        }
    }
    std::error_code error;
    // Without the folder, only the script item is returned.
    if (!fs::is_directory(folder, error)) {
        problems.push_back(folder.string() + ": no such folder");
        return product;
    }
    ProductReader(folder, packs, product.script, problems).Walk(folder, {}, product);
    // Runs after the walk, so that names already present in the top folder are not taken from
    // beside the script.
    AddFilesBesideScript(script, product);
    return product;
}

}  // namespace mkdisks
