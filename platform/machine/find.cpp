#include "platform/machine/find.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/machine/attributes.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/host_path.h"
#include "platform/machine/image_drive.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

using Entry = FoundEntry;

// The table keeps the listings of searches in progress. Beyond this many, the one used longest
// ago is dropped; its record then lists the folder again when asked for more.
constexpr std::size_t kMaxSearches = 64;

Searches& Table() {
    return platform::ProcessMachineState().searches;
}

std::optional<Entry> Describe(std::string name, const fs::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return std::nullopt;
    Entry entry{std::move(name), static_cast<BYTE>(HostAttributes(host)), ToDosTime(st.st_mtime),
                0};
    if (S_ISREG(st.st_mode))
        entry.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<DWORD>(st.st_size);
    return entry;
}

constexpr std::uint32_t kExhausted = 0xFFFFFFFF;

// A name pattern that can match one name only.
bool IsPlainName(std::string_view pattern) {
    return pattern != "." && pattern != ".." &&
           pattern.find_first_of("?*") == std::string_view::npos;
}

// A search on a disk image: its entries as stored, "." and ".." included. The volume label is
// found by a search for the label alone and by no other.
std::optional<std::vector<Entry>> ListOnImage(const Resolved& folder,
                                              const std::string& namePattern, unsigned attributes) {
    auto listed = ListImageDirectory(folder);
    if (!listed) return std::nullopt;
    const unsigned hiddenKinds = kAttrHidden | kAttrSystem | kAttrDirectory;
    const bool labels = attributes == kAttrVolume;
    std::vector<Entry> entries;
    for (ImageListEntry& entry : *listed) {
        if (((entry.attributes & kAttrVolume) != 0) != labels) continue;
        if ((entry.attributes & hiddenKinds & ~attributes) != 0) continue;
        if (!MatchPattern(namePattern, entry.name)) continue;
        entries.push_back(Entry{std::move(entry.name), static_cast<BYTE>(entry.attributes),
                                entry.time, entry.size});
    }
    return entries;
}

// The entries a search finds, or nothing with the last error set.
std::optional<std::vector<Entry>> List(std::string_view pattern, unsigned attributes,
                                       std::string& fullPattern) {
    const auto full = ParseFullPath(pattern, true);
    if (!full) return std::nullopt;
    if (full->names.empty()) {
        SetLastError(Error::kNoMoreFiles);
        return std::nullopt;
    }
    const auto folder = Resolve(full->Parent());
    if (!folder) return std::nullopt;
    if (folder->OnImage()) {
        fullPattern = full->Text();
        return ListOnImage(*folder, full->names.back(), attributes);
    }
    std::error_code ec;
    if (!folder->exists || !(folder->knownFolder || fs::is_directory(folder->host, ec))) {
        SetLastError(Error::kPathNotFound);
        return std::nullopt;
    }
    fullPattern = full->Text();
    const std::string& namePattern = full->names.back();
    const unsigned hiddenKinds = kAttrHidden | kAttrSystem | kAttrDirectory;
    const bool floppy = platform::CurrentMachine().IsFloppy(full->drive);
    std::vector<Entry> entries;
    auto consider = [&](std::string name, const fs::path& host) {
        if (!MatchPattern(namePattern, name)) return;
        struct stat link {};
        if (floppy && name != "." && name != ".." && ::lstat(host.c_str(), &link) == 0 &&
            S_ISLNK(link.st_mode))
            return;
        auto entry = Describe(std::move(name), host);
        if (!entry || (entry->attrib & hiddenKinds & ~attributes) != 0) return;
        entries.push_back(std::move(*entry));
    };
    if (!folder->IsRoot()) {
        consider(".", folder->host);
        consider("..", folder->host.parent_path());
    }
    // A search for the volume label alone finds nothing: the drives have no labels.
    if (attributes == kAttrVolume) return entries;
    if (IsPlainName(namePattern)) {
        // One name without wildcards: looked up, not searched for in the whole folder.
        const auto host = FindInFolder(folder->host, namePattern, folder->root);
        if (host && StaysInside(*host, folder->root)) consider(namePattern, *host);
        return entries;
    }
    for (const FolderEntry& entry : ListFolder(folder->host, folder->root))
        consider(entry.name, entry.host);
    return entries;
}

void Fill(FindRecord& record, const Entry& entry) {
    record.attrib = entry.attrib;
    record.wr_time = entry.time.time;
    record.wr_date = entry.time.date;
    record.size = entry.size;
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, entry.name.data(),
                std::min(entry.name.size(), sizeof record.name - 1));
}

// Delivers the entry at the record's position from `entries`, and keeps the rest of the search
// in the table while there is a rest.
bool Deliver(std::vector<Entry> entries, FindRecord& record) {
    Searches& table = Table();
    if (record.searchPosition >= entries.size()) {
        record.searchPosition = kExhausted;
        return Fail(Error::kNoMoreFiles);
    }
    Fill(record, entries[record.searchPosition++]);
    if (record.searchPosition == entries.size()) {
        record.searchPosition = kExhausted;
        return true;
    }
    if (table.open.size() >= kMaxSearches) {
        auto oldest = table.open.begin();
        for (auto it = table.open.begin(); it != table.open.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        table.open.erase(oldest);
    }
    do {
        table.lastId = static_cast<WORD>(table.lastId + 1);
    } while (table.lastId == 0 || table.open.count(table.lastId) != 0);
    record.search = table.lastId;
    table.open[record.search] = Search{std::move(entries), ++table.clock};
    return true;
}

}  // namespace

bool FindFirst(std::string_view pattern, FindRecord& record, unsigned attributes) {
    record.search = 0;
    record.searchAttributes = attributes;
    record.searchPosition = kExhausted;
    auto entries = List(pattern, attributes, record.searchPattern);
    if (!entries) return false;
    if (entries->empty()) return Fail(Error::kNoMoreFiles);
    record.searchPosition = 0;
    return Deliver(std::move(*entries), record);
}

bool FindNext(FindRecord& record) {
    if (record.searchPosition == kExhausted) return Fail(Error::kNoMoreFiles);
    Searches& table = Table();
    std::vector<Entry> entries;
    if (const auto found = table.open.find(record.search); found != table.open.end()) {
        entries = std::move(found->second.entries);
        table.open.erase(found);
    } else {
        // The search was dropped to make room: list the folder again and go on from the place
        // the record holds.
        std::string unused;
        auto listed = List(record.searchPattern, record.searchAttributes, unused);
        if (!listed) {
            record.searchPosition = kExhausted;
            return false;
        }
        entries = std::move(*listed);
    }
    record.search = 0;
    return Deliver(std::move(entries), record);
}

}  // namespace dos
