/*
 * Renders a finished InstallPlan as a readable text report or as a JSON document. The text walks
 * fixed sections in order: directories, each disk's files with their reasons and members, joins,
 * configuration changes, the Program Manager group, follow-up programs, messages, errors and the
 * final verdict. The JSON is built from small string helpers: Field pairs a name with ready JSON,
 * Object joins fields and skips empty ones, and Array renders a vector through a callback. ANSI
 * text is converted with the codepage helpers, through AnsiToUtf8 for the text report and
 * JsonString for JSON strings.
 */
#include "installer/engine/plan_report.h"

#include <algorithm>
#include <functional>

#include "platform/base/codepage.h"

namespace installer::engine {

namespace {

// Strings in the plan are ANSI; the text report converts each one as it writes it.
std::string Utf8(std::string_view ansi) {
    return codepage::AnsiToUtf8(ansi);
}

std::string KindName(PlacementKind kind) {
    switch (kind) {
        case PlacementKind::Copy:
            return "copy";
        case PlacementKind::UnpackVolume:
            return "archive";
        case PlacementKind::CollectPiece:
            return "piece";
    }
    // Reached only for a value outside the listed kinds; the same holds for the fallbacks of
    // RuleName and ReasonText.
    return "copy";
}

std::string RuleName(PlacementRule rule) {
    switch (rule) {
        case PlacementRule::Script:
            return "script";
        case PlacementRule::Option:
            return "option";
        case PlacementRule::FixedList:
            return "fixed";
        case PlacementRule::Every:
            return "every";
        case PlacementRule::Installer:
            return "installer";
    }
    return "every";
}

// An option reason names the option and line numbers together with the titles that
// PlanEffects::Place looked up.
std::string ReasonText(const PlannedFile& file) {
    switch (file.reason.rule) {
        case PlacementRule::Script:
            return "the setup script";
        case PlacementRule::Option:
            return "option " + std::to_string(file.reason.option) + " \"" + file.optionTitle +
                   "\", line " + std::to_string(file.reason.line) + " \"" + file.lineTitle + "\"";
        case PlacementRule::FixedList:
            return "the fixed File list";
        case PlacementRule::Every:
            return "every file (no options)";
        case PlacementRule::Installer:
            return "the installer itself";
    }
    return "";
}

// Modes 0 and 2 have fixed texts. Any other value, such as 1, is read as asked first and then
// reviewed file by file.
std::string ChangeModeText(int mode) {
    if (mode == 0) return "AskForIniChange=0: no changes are made";
    if (mode == 2) return "AskForIniChange=2: made without asking";
    return "AskForIniChange=" + std::to_string(mode) + ": asked, then each file reviewed";
}

// The highest disk number among the files. It is 0 when the plan has no files, and the per-disk
// loops then write no disk.
unsigned LastDisk(const InstallPlan& plan) {
    unsigned last = 0;
    for (const PlannedFile& file : plan.files) last = std::max(last, file.disk);
    return last;
}

// Members are indented six spaces, below the line of the file or join they belong to.
void TextMembers(std::string& out, const std::vector<PlannedOutput>& members) {
    for (const PlannedOutput& member : members)
        out += "      " + Utf8(member.path) + "  " + std::to_string(member.size) + " bytes\n";
}

// An empty list stays on the heading's line, for example "Errors: none". Otherwise each entry gets
// its own line, indented two spaces.
void TextList(std::string& out, const char* heading, const std::vector<std::string>& lines) {
    out += heading;
    if (lines.empty()) out += " none";
    out += "\n";
    for (const std::string& line : lines) out += "  " + Utf8(line) + "\n";
}

// JSON: the members of an object, joined with `between` (a comma, and a line break where the
// document is laid out for reading).
std::string Object(std::initializer_list<std::string> members, const std::string& between = ",") {
    std::string out = "{";
    for (const std::string& member : members) {
        // Empty members are skipped, so an optional field is left out by passing an empty string:
        // {a, "", b} gives {a,b}.
        if (member.empty()) continue;
        // The separator goes before every member but the first; whether anything follows the
        // opening brace tells which member is first.
        if (out.size() > 1) out += between;
        out += member;
    }
    return out + "}";
}

// The name is written as given, and json must already be valid JSON.
std::string Field(const char* name, const std::string& json) {
    return "\"" + std::string(name) + "\":" + json;
}

std::string Text(const std::string& ansi) {
    return codepage::JsonString(ansi);
}

// The elements of an array, each after `before` (a line break and an indent, or nothing).
template <class T>
std::string Array(const std::vector<T>& items, const std::function<std::string(const T&)>& one,
                  const std::string& before = "") {
    std::string out = "[";
    // The comma comes before `before`, so with "\n  " two items give "[\n  x,\n  y]". With no
    // `before` the array stays on one line.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + before + one(items[i]);
    return out + "]";
}

std::string JsonMembers(const std::vector<PlannedOutput>& members) {
    return Array<PlannedOutput>(members, [](const PlannedOutput& m) {
        return Object({Field("path", Text(m.path)), Field("size", std::to_string(m.size))});
    });
}

std::string JsonTexts(const std::vector<std::string>& texts) {
    return Array<std::string>(texts, [](const std::string& t) { return Text(t); });
}

std::string JsonFile(const PlannedFile& file) {
    const PlacementReason& r = file.reason;
    // Only option reasons carry numbers and titles; every other rule gives just its name.
    const std::string reason =
        r.rule == PlacementRule::Option
            ? Object({Field("rule", Text("option")), Field("option", std::to_string(r.option)),
                      Field("line", std::to_string(r.line)),
                      Field("optionTitle", Text(file.optionTitle)),
                      Field("lineTitle", Text(file.lineTitle))})
            : Object({Field("rule", Text(RuleName(r.rule)))});
    // removedAtEnd is written as a bare JSON literal. The members field appears only for volume
    // files; for other kinds the empty string drops it.
    return Object(
        {Field("source", Text(file.source)), Field("size", std::to_string(file.size)),
         Field("kind", Text(KindName(file.kind))), Field("destination", Text(file.destination)),
         Field("reason", reason), Field("removedAtEnd", file.removedAtEnd ? "true" : "false"),
         file.kind == PlacementKind::UnpackVolume ? Field("members", JsonMembers(file.members))
                                                  : std::string()});
}

}  // namespace

std::string PlanText(const InstallPlan& plan) {
    std::string out = "Plan of the installation into " + Utf8(plan.targetDirectory) + "\n";
    TextList(out, "Directories made:", plan.directories);
    // Disks are listed in number order, and each one rescans all files, so the files within a disk
    // keep their order in the plan.
    for (unsigned disk = 1; disk <= LastDisk(plan); ++disk) {
        out += "Disk " + std::to_string(disk) + ":\n";
        for (const PlannedFile& file : plan.files) {
            if (file.disk != disk) continue;
            out += "  " + Utf8(file.source) + " (" + std::to_string(file.size) + " bytes, " +
                   KindName(file.kind) + ") -> " + Utf8(file.destination) + "\n      for " +
                   Utf8(ReasonText(file));
            // A piece always belongs to a join, so its removal at the end is not mentioned
            // separately.
            if (file.kind == PlacementKind::CollectPiece) out += "; joined after the last disk";
            if (file.removedAtEnd && file.kind != PlacementKind::CollectPiece)
                out += "; removed at the end";
            out += "\n";
            // Only volume files have members, so for copies and pieces this adds nothing.
            TextMembers(out, file.members);
        }
    }
    out += "Joins:";
    out += plan.joins.empty() ? " none\n" : "\n";
    for (const PlannedJoin& join : plan.joins) {
        std::string pieces;
        for (const std::string& piece : join.pieces)
            pieces += (pieces.empty() ? "" : " + ") + piece;
        out +=
            "  " + Utf8(join.archive) + " = " + Utf8(pieces) + " -> " + Utf8(join.directory) + "\n";
        TextMembers(out, join.members);
    }
    out += "Configuration changes (" + ChangeModeText(plan.changeMode) + "):";
    out += plan.changes.empty() ? " none\n" : "\n";
    for (const PlannedChange& change : plan.changes) {
        out += "  " + Utf8(change.file) + " (" + Utf8(change.path) + "):\n";
        for (const std::string& line : change.lines) out += "    + " + Utf8(line) + "\n";
    }
    out += "Program Manager group";
    // The group name is shown only when the group has items.
    out += plan.groupItems.empty() ? ": none\n" : " \"" + Utf8(plan.groupName) + "\":\n";
    for (const PlannedGroupItem& item : plan.groupItems) {
        out += "  \"" + Utf8(item.title) + "\": " + Utf8(item.commandLine);
        if (!item.workingDirectory.empty())
            out += " (working directory " + Utf8(item.workingDirectory) + ")";
        if (!item.iconFile.empty())
            out += " (icon " + Utf8(item.iconFile) + ", " + std::to_string(item.iconIndex) + ")";
        out += "\n";
    }
    std::vector<std::string> programs;
    for (const PlannedProgram& program : plan.programs)
        programs.push_back((program.phase == 1 ? "before: " : "after: ") + program.commandLine);
    TextList(out, "Follow-up programs:", programs);
    TextList(out, "Messages the run shows:", plan.messages);
    TextList(out, "Errors:", plan.errors);
    // The report ends with whether the plan is complete.
    out +=
        plan.complete ? "The run installs everything.\n" : "The run does not install everything.\n";
    return out;
}

std::string PlanJson(const InstallPlan& plan) {
    std::vector<std::string> disks;
    for (unsigned disk = 1; disk <= LastDisk(plan); ++disk) {
        // Each disk's files are copied out in plan order and rendered as one object string, ahead
        // of the disks array.
        std::vector<PlannedFile> files;
        std::copy_if(plan.files.begin(), plan.files.end(), std::back_inserter(files),
                     [disk](const PlannedFile& file) { return file.disk == disk; });
        disks.push_back(Object({Field("disk", std::to_string(disk)),
                                Field("files", Array<PlannedFile>(files, JsonFile, "\n   "))}));
    }
    // Joins, changes and group items put each element on its own line; programs stay on one line.
    const std::string joins = Array<PlannedJoin>(
        plan.joins,
        [](const PlannedJoin& join) {
            return Object({Field("archive", Text(join.archive)),
                           Field("pieces", JsonTexts(join.pieces)),
                           Field("directory", Text(join.directory)),
                           Field("members", JsonMembers(join.members))});
        },
        "\n  ");
    const std::string changes = Array<PlannedChange>(
        plan.changes,
        [](const PlannedChange& c) {
            return Object({Field("file", Text(c.file)), Field("path", Text(c.path)),
                           Field("lines", JsonTexts(c.lines))});
        },
        "\n   ");
    const std::string items = Array<PlannedGroupItem>(
        plan.groupItems,
        [](const PlannedGroupItem& i) {
            return Object({Field("title", Text(i.title)), Field("commandLine", Text(i.commandLine)),
                           Field("workingDirectory", Text(i.workingDirectory)),
                           Field("iconFile", Text(i.iconFile)),
                           Field("iconIndex", std::to_string(i.iconIndex))});
        },
        "\n   ");
    const std::string programs = Array<PlannedProgram>(plan.programs, [](const PlannedProgram& p) {
        return Object(
            {Field("phase", std::to_string(p.phase)), Field("commandLine", Text(p.commandLine))});
    });
    // Top-level members are joined with ",\n ", so each starts a new line, and the document ends
    // in a line break. The disks were rendered already and pass through unchanged.
    return Object({Field("target", Text(plan.targetDirectory)),
                   Field("complete", plan.complete ? "true" : "false"),
                   Field("directories", JsonTexts(plan.directories)),
                   Field("disks", Array<std::string>(
                                      disks, [](const std::string& d) { return d; }, "\n  ")),
                   Field("joins", joins),
                   Field("changes", Object({Field("mode", std::to_string(plan.changeMode)),
                                            Field("files", changes)})),
                   Field("group",
                         Object({Field("name", Text(plan.groupName)), Field("items", items)})),
                   Field("programs", programs), Field("messages", JsonTexts(plan.messages)),
                   Field("errors", JsonTexts(plan.errors))},
                  ",\n ") +
           "\n";
}

}  // namespace installer::engine
