#include "platform/machine/group_store.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "common/killpoint/kill_point.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"

namespace platform::progman {

namespace {

constexpr char kIniName[] = "PROGMAN.INI";

// The number of a key "GroupN", or nothing.
std::optional<int> GroupNumber(std::string_view key) {
    if (key.size() < 6 || key.size() > 10) return std::nullopt;
    if (!codepage::AnsiEqualNoCase(key.substr(0, 5), "GROUP")) return std::nullopt;
    int n = 0;
    for (char c : key.substr(5)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

std::vector<int> ParseOrder(std::string_view text) {
    std::vector<int> order;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        try {
            order.push_back(std::stoi(word));
        } catch (const std::exception&) {
        }
    }
    return order;
}

std::string JoinOrder(const std::vector<int>& order) {
    std::string text;
    for (int n : order) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

std::optional<std::filesystem::path> HostPathOf(std::string_view dosPath) {
    const auto resolved = dos::Resolve(dosPath);
    if (!resolved || resolved->IsRoot()) return std::nullopt;
    return resolved->host;
}

// Gives `copy` the permissions and the DOS attributes (hidden, system, archive) of `original`;
// nothing when there is no original yet.
void TakeModeOf(const std::filesystem::path& original, const std::filesystem::path& copy) {
    std::error_code ec;
    const auto status = std::filesystem::status(original, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return;
    std::filesystem::permissions(copy, status.permissions(), ec);
    const unsigned kept =
        dos::HostAttributes(original) & (dos::kAttrHidden | dos::kAttrSystem | dos::kAttrArchive);
    if (kept != 0) dos::SetHostAttributes(copy, kept);
}

}  // namespace

// Removes the temporaries of `target` that a program killed while writing it left beside it
// (".NAME.PID.new"). Only called with the Windows folder locked, so none is another's at work.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) ||
            !name.ends_with(".new"))
            continue;
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (pid.find_first_not_of("0123456789") == std::string::npos)
            leftovers.push_back(entry.path());
    }
    for (const auto& path : leftovers) {
        killpoint::Reached();
        std::filesystem::remove(path, ec);
    }
}

bool ReplaceHostFile(const std::filesystem::path& target, std::string_view bytes) {
    RemoveLeftoverTemporaries(target);
    // A dot name is no DOS name: the programs on the machine never see the half-written file.
    std::filesystem::path temporary =
        target.parent_path() /
        ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".new");
    {
        killpoint::Reached();
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        killpoint::Reached();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    TakeModeOf(target, temporary);
    std::error_code ec;
    killpoint::Reached();
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ReadDosFile(std::string_view dosPath, std::size_t limit) {
    const auto resolved = dos::Resolve(dosPath);
    if (!resolved || !resolved->exists) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolved->host, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(resolved->host, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(resolved->host, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

std::optional<GroupStore> GroupStore::Open(std::string& error, OpenFailure* failure) {
    OpenFailure ignored = OpenFailure::kNone;
    OpenFailure& why = failure != nullptr ? *failure : ignored;
    why = OpenFailure::kNoWindowsFolder;
    const std::string windows = CurrentMachine().windowsDirectory;
    const auto folder = dos::Resolve(windows);
    std::error_code ec;
    if (!folder || !folder->exists || !std::filesystem::is_directory(folder->host, ec)) {
        error = "the machine has no Windows folder " + windows;
        return std::nullopt;
    }
    // The lock is on the Windows folder itself: no lock file appears on the machine's drive.
    auto lock = std::make_unique<HostLock>(folder->host, HostLock::Wait::kYes);
    if (!lock->Held()) {
        error = "the Windows folder " + windows + " cannot be locked";
        return std::nullopt;
    }
    const auto ini = dos::Resolve(windows + "\\" + kIniName);
    GroupStore store(std::move(lock), windows, ini ? ini->host : folder->host / kIniName);
    // Groups written over a file that could not be read would lose the groups it lists.
    if (!store.ini_.ReadError().empty()) {
        error = windows + "\\" + kIniName + " cannot be read: " + store.ini_.ReadError();
        why = OpenFailure::kUnreadableIni;
        return std::nullopt;
    }
    why = OpenFailure::kNone;
    return store;
}

GroupStore::GroupStore(std::unique_ptr<HostLock> lock, std::string windowsDirectory,
                       std::filesystem::path iniHost)
    : lock_(std::move(lock)),
      windowsDirectory_(std::move(windowsDirectory)),
      iniHost_(std::move(iniHost)),
      ini_(profile::ProfileFile::Load(iniHost_)) {}

std::vector<GroupEntry> GroupStore::Groups() const {
    std::vector<GroupEntry> all;
    for (const auto& [key, value] : ini_.Entries("Groups")) {
        const auto n = GroupNumber(key);
        if (!n || value.empty()) continue;
        if (std::any_of(all.begin(), all.end(),
                        [&](const GroupEntry& e) { return e.number == *n; }))
            continue;
        all.push_back({*n, value});
    }
    std::vector<GroupEntry> ordered;
    for (int n : ParseOrder(ini_.Get("Settings", "Order").value_or(""))) {
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const GroupEntry& e) { return e.number == n; });
        if (it == all.end()) continue;
        ordered.push_back(*it);
        all.erase(it);
    }
    ordered.insert(ordered.end(), all.begin(), all.end());
    return ordered;
}

std::optional<grp::Group> GroupStore::Read(std::string_view dosPath, std::string& error) const {
    // Group files are small: the format's offsets reach 64 KiB, the tags a little beyond.
    const auto bytes = ReadDosFile(dosPath, 1u << 20);
    if (!bytes) {
        error = "cannot read " + std::string(dosPath);
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto group = grp::ReadGroupFile({data, bytes->size()}, error);
    if (!group) error = std::string(dosPath) + ": " + error;
    return group;
}

bool GroupStore::Unlocked(std::string_view dosPath, std::string& error) const {
    const auto host = HostPathOf(dosPath);
    if (host && dos::IsReadOnlyFile(*host)) {
        error = "the group file " + std::string(dosPath) + " is read-only: the group is locked";
        return false;
    }
    return true;
}

bool GroupStore::ListUnlocked(std::string& error) const {
    if (dos::IsReadOnlyFile(iniHost_)) {
        error = windowsDirectory_ + "\\" + kIniName + " is read-only: no group is added or removed";
        return false;
    }
    return true;
}

bool GroupStore::Write(std::string_view dosPath, const grp::Group& group, std::string& error) {
    if (!Unlocked(dosPath, error)) return false;
    const auto bytes = grp::WriteGroupFile(group);
    if (!bytes) {
        error = "the group " + group.name + " would not fit a group file";
        return false;
    }
    const auto host = HostPathOf(dosPath);
    if (!host ||
        !ReplaceHostFile(*host, {reinterpret_cast<const char*>(bytes->data()), bytes->size()})) {
        error = "cannot write " + std::string(dosPath);
        return false;
    }
    return true;
}

std::string GroupStore::NewGroupFilePath(std::string_view groupName,
                                         std::string_view wanted) const {
    std::set<std::string> taken;
    for (const GroupEntry& e : Groups()) taken.insert(codepage::AnsiUpper(e.path));
    // A name is free when no file has it, or when the file is a group of this name that
    // PROGMAN.INI does not list: what a run killed after writing the group file and before
    // adding its entry leaves, and is made again now.
    const auto free = [&](const std::string& path) {
        const auto resolved = dos::Resolve(path);
        if (!resolved || taken.contains(codepage::AnsiUpper(path))) return false;
        if (!resolved->exists) return true;
        std::string error;
        const auto group = Read(path, error);
        return group && group->name == groupName;
    };
    // Whatever directory the name comes with, a new group file lies in the Windows folder.
    const dos::PathParts parts = dos::SplitPath(wanted);
    if (const auto name = dos::NormalizeName(parts.name + parts.ext)) {
        const std::string path = windowsDirectory_ + "\\" + *name;
        if (free(path)) return path;
    }
    std::string base;
    for (char c : codepage::AnsiUpper(groupName))
        if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 8) base += c;
    if (base.empty()) base = "GROUP";
    for (int n = 0; n < 10000; ++n) {
        std::string name = base;
        if (n > 0) {
            const std::string digits = std::to_string(n);
            name = base.substr(0, std::min(base.size(), 8 - digits.size())) + digits;
        }
        const std::string path = windowsDirectory_ + "\\" + name + ".GRP";
        if (free(path)) return path;
    }
    return windowsDirectory_ + "\\GROUP.GRP";
}

bool GroupStore::AddEntry(std::string_view dosPath, std::string& error) {
    std::set<int> used;
    for (const auto& [key, value] : ini_.Entries("Groups"))
        if (const auto n = GroupNumber(key)) used.insert(*n);
    int number = 1;
    while (used.contains(number)) ++number;
    std::vector<int> order = ParseOrder(ini_.Get("Settings", "Order").value_or(""));
    std::erase(order, number);
    order.push_back(number);
    ini_.Set("Groups", "Group" + std::to_string(number), dosPath);
    ini_.Set("Settings", "Order", JoinOrder(order));
    return SaveIni(error);
}

bool GroupStore::RemoveEntry(const GroupEntry& entry, std::string& error) {
    if (!ListUnlocked(error) || !Unlocked(entry.path, error)) return false;
    ini_.RemoveKey("Groups", "Group" + std::to_string(entry.number));
    std::vector<int> order = ParseOrder(ini_.Get("Settings", "Order").value_or(""));
    std::erase(order, entry.number);
    ini_.Set("Settings", "Order", JoinOrder(order));
    if (!SaveIni(error)) return false;
    // The entry goes first: a Windows that finds an entry without its file complains, a file
    // without an entry is merely left over.
    if (const auto host = HostPathOf(entry.path)) {
        std::error_code ignored;
        killpoint::Reached();
        std::filesystem::remove(*host, ignored);
    }
    return true;
}

bool GroupStore::SaveIni(std::string& error) {
    if (!ListUnlocked(error)) return false;
    if (!ReplaceHostFile(iniHost_, ini_.Text())) {
        error = "cannot write " + windowsDirectory_ + "\\" + kIniName;
        return false;
    }
    return true;
}

}  // namespace platform::progman
