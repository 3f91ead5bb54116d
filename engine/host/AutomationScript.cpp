/*
 * Parses a script into checked commands, one line at a time, and stops at the first problem with
 * its line number. Each line is split into tokens, its first token is looked up in a table of
 * command shapes, and the remaining ones are gathered and checked against the argument kinds
 * listed there. The same table supplies the usage text in errors and the list of command names, so
 * syntax is described in one place.
 */
#include "engine/host/AutomationScript.h"

#include "engine/host/AutomationPath.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/core.h>
#include <string_view>

namespace engine {
namespace {

// The kind decides which check CheckArg applies. Text has one more effect: as the last required
// argument it takes the rest of the line.
enum class Arg { Path, Count, Seconds, Number, Text, Word, ActiveWord, FocusWord };

// Arguments are matched by position, required ones first, so an optional argument can be given
// only when those before it are present.
struct CommandShape {
    const char* name;
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

// Built once on first use and never changed, so Parse can keep a pointer to an entry.
const std::vector<CommandShape>& Shapes() {
    static const std::vector<CommandShape> shapes = {
        {"wait-frames", {Arg::Count}, {}},
        {"wait-seconds", {Arg::Seconds}, {}},
        {"wait-quit", {Arg::Seconds}, {}},
        {"wait-until", {Arg::Path}, {Arg::ActiveWord, Arg::Seconds}},
        {"wait-scene", {Arg::Word}, {Arg::Seconds}},
        {"tap", {Arg::Path}, {}},
        {"tap-at", {Arg::Number, Arg::Number}, {}},
        {"press", {Arg::Path, Arg::Seconds}, {}},
        {"drag", {Arg::Path, Arg::Number, Arg::Number}, {Arg::Count}},
        {"drag-to", {Arg::Path, Arg::Path}, {Arg::Count}},
        {"type", {Arg::Text}, {}},
        {"compose", {Arg::Count, Arg::Count, Arg::Text}, {}},
        {"key", {Arg::Word}, {}},
        {"focus", {Arg::FocusWord}, {}},
        {"drop", {Arg::Text}, {}},
        {"close", {}, {}},
        {"pause", {}, {}},
        {"resume", {}, {}},
        {"expect-scene", {Arg::Word}, {}},
        {"expect-active", {Arg::Path}, {}},
        {"expect-inactive", {Arg::Path}, {}},
        {"expect-text", {Arg::Path, Arg::Text}, {}},
        {"expect-count", {Arg::Path, Arg::Count}, {}},
        {"scene", {}, {}},
        {"tree", {}, {Arg::Path}},
        {"prefs-get", {Arg::Word}, {}},
        {"store-get", {Arg::Word}, {}},
        {"screenshot", {Arg::Word}, {}},
        {"log", {Arg::Text}, {}},
        {"timing", {}, {}},
        {"quit", {}, {}},
    };
    return shapes;
}

// The start offset lets Parse cut raw text out of the line with its inner spacing intact, and
// quoted tells a whole quoted argument from bare words.
struct Token {
    std::string value;
    size_t start = 0; // offset in the line
    bool quoted = false;
};

// Splits a line into tokens; false with a sentence on an unclosed quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, size_t& contentEnd,
              std::string& error) {
    size_t i = 0;
    // contentEnd marks where the line's content stops, before a comment and trailing blanks. Parse
    // uses it as the end of rest-of-line text.
    contentEnd = line.size();
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a token would begin, so a '#' inside a word, as in a#b, stays part of
        // that word.
        if (c == '#') {
            contentEnd = i;
            break;
        }
        Token t;
        t.start = i;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size()) {
                    char e = line[i++];
                    t.value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    continue;
                }
                t.value += q;
            }
            if (!closed) {
                error = "a quoted argument is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.value += line[i++];
        }
        tokens.push_back(std::move(t));
    }
    // Without this trim, "log done  # note" would print the blanks before the comment as well.
    while (contentEnd > 0 && (line[contentEnd - 1] == ' ' || line[contentEnd - 1] == '\t' ||
                              line[contentEnd - 1] == '\r'))
        --contentEnd;
    return true;
}

bool CheckArg(Arg kind, const std::string& value, std::string& error) {
    switch (kind) {
    case Arg::Path: {
        // The parsed path is thrown away: only its validity matters here, and the command keeps
        // the argument as text.
        AutomationPath path;
        return AutomationPath::Parse(value, path, error);
    }
    case Arg::Count:
        if (!AutomationScript::Count(value)) {
            error = fmt::format("'{}' is not a whole number of 0 or more", value);
            return false;
        }
        return true;
    case Arg::Seconds: {
        auto n = AutomationScript::Number(value);
        if (!n || *n < 0) {
            error = fmt::format("'{}' is not a number of seconds", value);
            return false;
        }
        return true;
    }
    case Arg::Number:
        if (!AutomationScript::Number(value)) {
            error = fmt::format("'{}' is not a number", value);
            return false;
        }
        return true;
    case Arg::ActiveWord:
        if (value != "active" && value != "inactive") {
            error = fmt::format("'{}' should be active or inactive", value);
            return false;
        }
        return true;
    case Arg::FocusWord:
        if (value != "lost" && value != "gained") {
            error = fmt::format("'{}' should be lost or gained", value);
            return false;
        }
        return true;
    case Arg::Word:
        if (value.empty()) {
            error = "an argument is empty";
            return false;
        }
        return true;
    case Arg::Text:
        return true;
    }
    return true;
}

// Builds the line shown on a wrong argument count, with optional arguments in brackets: "drag PATH
// NUMBER NUMBER [N]".
std::string Usage(const CommandShape& shape) {
    auto word = [](Arg a) -> const char* {
        switch (a) {
        case Arg::Path:
            return "PATH";
        case Arg::Count:
            return "N";
        case Arg::Seconds:
            return "SECONDS";
        case Arg::Number:
            return "NUMBER";
        case Arg::Text:
            return "TEXT";
        case Arg::Word:
            return "NAME";
        case Arg::ActiveWord:
            return "active|inactive";
        case Arg::FocusWord:
            return "lost|gained";
        }
        return "?";
    };
    std::string out = shape.name;
    for (Arg a : shape.required)
        out += std::string(" ") + word(a);
    for (Arg a : shape.optional)
        out += std::string(" [") + word(a) + "]";
    return out;
}

} // namespace

// The empty string needs its own test, because strtod consumes nothing and the end check would
// then accept it as 0.
std::optional<double> AutomationScript::Number(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // strtod sets errno on a range error but never clears it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text has to be consumed, so "5s" is refused; isfinite turns away "inf" and "nan",
    // which strtod accepts.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::vector<std::string> AutomationScript::CommandNames() {
    std::vector<std::string> names;
    for (const CommandShape& s : Shapes())
        names.emplace_back(s.name);
    return names;
}

// Digits only, so signs and decimals are refused, and the limit of 12 characters keeps std::stoll
// from overflowing.
std::optional<long long> AutomationScript::Count(const std::string& text) {
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return std::stoll(text);
}

// errorLine and error are written only on failure; commands then still holds those from the lines
// before the bad one.
bool AutomationScript::Parse(const std::string& text, std::vector<AutomationCommand>& commands,
                             int& errorLine, std::string& error) {
    commands.clear();
    int lineNo = 0;
    size_t pos = 0;
    // A byte-order mark that some editors write is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        pos = 3;
    // A final newline leads to one extra empty line, which is skipped like any blank one. The last
    // line needs no newline.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++lineNo;
        pos = end + 1;

        std::vector<Token> tokens;
        size_t contentEnd = 0;
        std::string problem;
        if (!Tokenize(line, tokens, contentEnd, problem)) {
            errorLine = lineNo;
            error = problem;
            return false;
        }
        if (tokens.empty())
            continue;
        const std::string& name = tokens[0].value;
        const CommandShape* shape = nullptr;
        for (const CommandShape& s : Shapes())
            if (name == s.name)
                shape = &s;
        if (shape == nullptr) {
            errorLine = lineNo;
            error = fmt::format("there is no command '{}'", name);
            return false;
        }

        AutomationCommand cmd;
        cmd.line = lineNo;
        cmd.name = name;
        const size_t wanted = shape->required.size();
        // For expect-text two arguments are wanted, so the path is taken as a token and all that
        // follows becomes the text.
        const bool textLast = !shape->required.empty() && shape->required.back() == Arg::Text;
        for (size_t i = 1; i < tokens.size(); ++i) {
            // A single quoted token gives its unescaped value, possibly empty. Otherwise the raw
            // slice is used, quotes included: type "a" b sends "a" b with its quotes.
            if (textLast && cmd.args.size() == wanted - 1) {
                // The text is the rest of the line, or one quoted argument.
                if (tokens[i].quoted && i + 1 == tokens.size())
                    cmd.args.push_back(tokens[i].value);
                else
                    cmd.args.emplace_back(
                        line.substr(tokens[i].start, contentEnd - tokens[i].start));
                break;
            }
            cmd.args.push_back(tokens[i].value);
        }
        // "wait-until PATH 10" waits for active with a timeout.
        if (name == "wait-until" && cmd.args.size() == 2 && Number(cmd.args[1]))
            cmd.args.insert(cmd.args.begin() + 1, "active");
        // Has to come before the loop below, which indexes the shape's lists by argument position.
        if (cmd.args.size() < wanted || cmd.args.size() > wanted + shape->optional.size()) {
            errorLine = lineNo;
            error = fmt::format("{} wants: {}", name, Usage(*shape));
            return false;
        }
        for (size_t i = 0; i < cmd.args.size(); ++i) {
            // For "drag-to A B 20", wanted is 2, so argument 2 is checked as optional[0], a count.
            // This mapping is why the "active" left out of wait-until had to be filled in first:
            // the timeout would otherwise be checked as the active word.
            Arg kind = i < wanted ? shape->required[i] : shape->optional[i - wanted];
            if (!CheckArg(kind, cmd.args[i], problem)) {
                errorLine = lineNo;
                error = fmt::format("{}: {}", name, problem);
                return false;
            }
        }
        commands.push_back(std::move(cmd));
    }
    return true;
}

} // namespace engine
