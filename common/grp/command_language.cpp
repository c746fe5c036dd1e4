/*
 * Parses and builds Program Manager command strings. Parser walks the text once with a single
 * position, reading each bracketed command's name and then its parenthesised arguments through
 * Argument, which trims unquoted blanks. The first malformed spot stops the whole parse and
 * reports its 1-based position. The builders go the other way, passing each text through Arg so
 * that ParseCommands would give it back as one argument.
 */
#include "common/grp/command_language.h"

#include <cctype>

namespace grp {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One argument while it is read: blanks before it are not taken, blanks after it are cut unless
// quotes protected them.
class Argument {
  public:
    // Unquoted blanks before the first character are dropped. kept_ moves past every quoted or
    // non-blank character, so Take cuts only unquoted trailing blanks: '  a b  ' becomes 'a b'.
    void Add(char c, bool quoted) {
        if (!quoted && Blank(c) && text_.empty()) return;
        text_.push_back(c);
        if (quoted || !Blank(c)) kept_ = text_.size();
    }
    // Called at each quote, so blanks just before a closing quote survive, and a pair of quotes
    // with nothing between them still yields an empty argument.
    void Protect() { kept_ = text_.size(); }
    std::string Take() {
        text_.resize(kept_);
        std::string done = std::move(text_);
        text_.clear();
        kept_ = 0;
        return done;
    }

  private:
    std::string text_;
    std::size_t kept_ = 0;
};

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    result::Result<std::vector<Command>> Run() {
        std::vector<Command> commands;
        // Blanks between and around commands are allowed; anything else outside a command ends the
        // parse.
        for (SkipBlanks(); pos_ < text_.size(); SkipBlanks()) {
            if (text_[pos_] != '[') return Fail("a command must begin with '['");
            ++pos_;
            auto command = ReadCommand();
            if (!command) return result::Error(std::move(command).error());
            commands.push_back(std::move(*command));
        }
        return commands;
    }

  private:
    result::Error<> Fail(const std::string& why) const {
        // pos_ counts from 0, while the message counts from 1.
        return result::Error(why + " at position " + std::to_string(pos_ + 1));
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && Blank(text_[pos_])) ++pos_;
    }

    result::Result<Command> ReadCommand() {
        Command command;
        SkipBlanks();
        // A name is letters, digits and underscores, and blanks may stand on either side of it.
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            command.name.push_back(text_[pos_++]);
        if (command.name.empty()) return Fail("a command has no name");
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            if (auto read = ReadArguments(command.arguments); !read)
                return result::Error(std::move(read).error());
            SkipBlanks();
        }
        if (pos_ >= text_.size() || text_[pos_] != ']')
            return Fail("the command " + command.name + " does not end with ']'");
        ++pos_;
        return command;
    }

    // Reads up to the closing parenthesis. Parentheses that pair up inside an argument belong
    // to it ("Read me (English)").
    result::Result<void> ReadArguments(std::vector<std::string>& arguments) {
        Argument current;
        bool quoted = false;
        // any records whether the current argument has quoted or non-blank content, so '[Name( )]'
        // gives no arguments while '[Name(,)]' gives two empty ones.
        bool any = false;
        int depth = 0;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"') {
                quoted = !quoted;
                current.Protect();
                any = true;
                continue;
            }
            if (!quoted) {
                // Only an unquoted ')' at depth 0 closes the list. The last argument is kept if it
                // had content or a comma came before it.
                if (c == ')' && depth == 0) {
                    ++pos_;
                    if (any || !arguments.empty()) arguments.push_back(current.Take());
                    return {};
                }
                if (c == ',' && depth == 0) {
                    arguments.push_back(current.Take());
                    any = false;
                    continue;
                }
                if (c == '(') ++depth;
                // A ')' that closes an inner '(' stays part of the argument.
                if (c == ')') --depth;
                if (c == ']' || c == '[') return Fail("an unquoted bracket inside the arguments");
            }
            current.Add(c, quoted);
            if (quoted || !Blank(c)) any = true;
        }
        return Fail(quoted ? "a quote is not closed" : "the arguments do not end with ')'");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// An argument as it must be written to come back unchanged: in double quotes when it holds a
// comma, a bracket, a parenthesis that does not pair up, or blanks at either end.
std::string Arg(std::string_view text) {
    // 'Read me (English)' has balanced parentheses and goes out bare. 'a)b' drives depth below
    // zero and ' Tools' has a leading blank, so both are quoted.
    bool protect = !text.empty() && (Blank(text.front()) || Blank(text.back()));
    int depth = 0;
    for (const char c : text) {
        if (c == ',' || c == '[' || c == ']') protect = true;
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) protect = true;
    }
    if (depth != 0) protect = true;
    return protect ? "\"" + std::string(text) + "\"" : std::string(text);
}

}  // namespace

result::Result<std::vector<Command>> ParseCommands(std::string_view text) {
    return Parser(text).Run();
}

std::string CreateGroupCommand(std::string_view group) {
    return "[CreateGroup(" + Arg(group) + ")]";
}

std::string AddItemCommand(std::string_view commandLine, std::string_view title,
                           std::optional<ItemIcon> icon, int x, int y,
                           std::string_view workingDirectory) {
    // Without an icon, the file and index fields are both left empty, giving the ',,' of the
    // icon-less format.
    const std::string iconPart =
        icon ? Arg(icon->file) + "," + std::to_string(icon->index) : std::string(",");
    return "[AddItem(" + Arg(commandLine) + "," + Arg(title) + "," + iconPart + "," +
           std::to_string(x) + "," + std::to_string(y) + "," + Arg(workingDirectory) + ")]";
}

std::string ShowGroupCommand(std::string_view group, int show) {
    return "[ShowGroup(" + Arg(group) + "," + std::to_string(show) + ")]";
}

}  // namespace grp
