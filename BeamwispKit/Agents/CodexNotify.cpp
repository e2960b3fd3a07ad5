/*
 * Locates the top-level notify statement in a TOML text and replaces, inserts or removes it as
 * whole lines. Scanner goes through the lines once, carrying open strings, bracket depth and the
 * statement's first line from one line to the next, and stops at the first table header. connect
 * and disconnect each scan anew, edit the line list by the indexes found and join it with "\n"
 * again, so the scan and linesOf must split in the same way.
 */
#include "BeamwispKit/Agents/CodexNotify.hpp"

#include "BeamwispKit/Agents/AgentHookCommand.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/Text.hpp"

#include <cstdio>
#include <vector>

namespace beamwisp::CodexNotify {
namespace {

using Lines = std::vector<std::string>;

Lines linesOf(std::string_view text) {
    const auto pieces = splitKeepingEmpty(text, '\n');
    return Lines(pieces.begin(), pieces.end());
}

std::string_view withoutLeadingBlanks(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

bool isQuote(char c) { return c == '"' || c == '\''; }

// The key notify, bare or quoted, then blanks and "=": not "notify_x" or "notify.x".
bool isNotifyAssignment(std::string_view rest) {
    for (const std::string_view key : {"notify", "\"notify\"", "'notify'"}) {
        if (!rest.starts_with(key)) continue;
        const std::string_view after = withoutLeadingBlanks(rest.substr(key.size()));
        if (after.starts_with('=')) return true;
    }
    return false;
}

// The first quoted value after the first "=", a backslash after a double quote taking the next
// byte as it is (no escape is translated); absent when there is none or it never closes.
std::optional<std::string> firstQuotedValue(std::string_view statement) {
    const std::size_t equals = statement.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Starting at the "=" passes over a quoted key: in "notify" = ["a"] the value is a, not
    // notify.
    const std::size_t open = statement.find_first_of("\"'", equals);
    if (open == std::string_view::npos) return std::nullopt;
    const char quote = statement[open];
    std::string value;
    for (std::size_t i = open + 1; i < statement.size(); ++i) {
        const char c = statement[i];
        if (c == quote) return value;
        if (quote == '"' && c == '\\' && i + 1 < statement.size()) ++i;
        value += statement[i];
    }
    return std::nullopt;
}

std::string tomlQuote(std::string_view text) {
    std::string quoted = "\"";
    for (const char32_t scalar : Text::codePoints(text)) {
        switch (scalar) {
        case U'\t': quoted += "\\t"; break;
        case U'\n': quoted += "\\n"; break;
        case U'"': quoted += "\\\""; break;
        case U'\\': quoted += "\\\\"; break;
        default:
            if (scalar < 0x20 || scalar == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(scalar));
                quoted += escape;
            } else {
                quoted += Text::utf8(scalar);
            }
        }
    }
    return quoted + "\"";
}

// Follows quotes, brackets and multi-line strings across the lines of a file.
class Scanner {
public:
    Scan run(std::string_view text) {
        const auto lines = splitKeepingEmpty(text, '\n');
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (!examine(lines, index)) return m_result;
        }
        m_result.endsOpen = !m_openString.empty() || m_depth > 0;
        return m_result;
    }

private:
    // False once the first table header is found.
    bool examine(const std::vector<std::string_view>& lines, std::size_t index) {
        const std::string_view line = lines[index];
        // An open multi-line string is handled before anything else, because a "[" or a notify key
        // inside it is only text.
        if (!m_openString.empty()) {
            closeString(lines, index);
            return true;
        }
        const std::string_view rest = withoutLeadingBlanks(line);
        // Whether this line is part of a notify statement. At depth 0 it is when it opens one or
        // carries on from the line before; inside brackets only the latter counts, so a notify key
        // within another value is not taken.
        bool belongs = false;
        if (m_depth == 0) {
            if (rest.starts_with('[')) {
                m_result.firstTable = index;
                return false;
            }
            belongs = !m_startsStatement || isNotifyAssignment(rest);
            if (m_startsStatement && belongs) m_statementStart = index;
        } else {
            belongs = !m_startsStatement;
        }
        follow(line);
        // False makes the next line a continuation. It also stays false after a complete
        // statement, which changes nothing because m_result.notify is set by then.
        m_startsStatement = !belongs;
        if (belongs && !m_result.notify && m_depth == 0 && m_openString.empty()) complete(lines, index);
        return true;
    }

    // A line inside a multi-line string: where the string closes, the rest of the line goes on
    // with the statement it belongs to, which may end there.
    void closeString(const std::vector<std::string_view>& lines, std::size_t index) {
        const std::string_view line = lines[index];
        const std::size_t close = line.find(m_openString);
        if (close == std::string_view::npos) return;
        // The offset is worked out before m_openString is cleared, and the clearing comes before
        // follow, which may set it again for a string that opens on the rest of the line.
        const std::size_t after = close + m_openString.size();
        m_openString.clear();
        follow(line.substr(after));
        const bool belongs = !m_startsStatement;
        if (belongs && !m_result.notify && m_depth == 0 && m_openString.empty()) complete(lines, index);
    }

    // Tracks bracket depth and strings through one line; a "#" outside quotes ends it.
    void follow(std::string_view line) {
        // Local to the call, so a one-line string left open does not carry into the next line.
        char quote = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quote) {
                if (quote == '"' && c == '\\') {
                    ++i;
                } else if (c == quote) {
                    quote = 0;
                }
                continue;
            }
            if (c == '#') return;
            if (isQuote(c)) {
                if (line.size() - i >= 3 && line[i + 1] == c && line[i + 2] == c) {
                    const std::string triple(3, c);
                    const std::size_t close = line.find(triple, i + 3);
                    if (close == std::string_view::npos) {
                        m_openString = triple;
                        return;
                    }
                    // Lands on the last of the three closing quotes, and the loop then moves past
                    // it: in """a""" close is 4 and the scan goes on at 7.
                    i = close + 2;
                } else {
                    quote = c;
                }
            } else if (c == '[' || c == '{') {
                // One counter serves both kinds of bracket; the test on closing keeps it from
                // wrapping below 0.
                ++m_depth;
            } else if ((c == ']' || c == '}') && m_depth > 0) {
                --m_depth;
            }
        }
    }

    void complete(const std::vector<std::string_view>& lines, std::size_t last) {
        std::string statement;
        for (std::size_t i = m_statementStart; i <= last; ++i) {
            if (i > m_statementStart) statement += '\n';
            statement += lines[i];
        }
        Found found{{m_statementStart, last}, firstQuotedValue(statement), false};
        if (found.program) {
            const std::string& program = *found.program;
            // The slash makes the whole file name count: /opt/beamwisp matches, /opt/mybeamwisp
            // does not. The two arguments are looked for in the double-quoted form that tomlQuote
            // writes, so the program name alone does not make the statement this system's own.
            const bool isTool = program == "beamwisp" || program.ends_with("/beamwisp");
            found.isBeamwisp = isTool && statement.find(tomlQuote("agent")) != std::string::npos &&
                               statement.find(tomlQuote("--event")) != std::string::npos;
        }
        m_result.notify = found;
    }

    // The delimiter of the multi-line string the scan is inside; empty outside one.
    std::string m_openString;
    std::size_t m_depth = 0;
    bool m_startsStatement = true;
    std::size_t m_statementStart = 0;
    Scan m_result;
};

}  // namespace

Scan scan(std::string_view text) { return Scanner().run(text); }

std::string line(std::string_view cli) {
    std::vector<std::string> quoted;
    for (const std::string& argument : AgentHookCommand::codexArguments(cli)) quoted.push_back(tomlQuote(argument));
    return "notify = [" + joined(quoted, ", ") + "]";
}

AgentHookEdit connect(const std::optional<std::string>& text, std::string_view cli) {
    const std::string original = text.value_or("");
    const Scan found = scan(original);
    const std::string notifyLine = line(cli);
    if (!found.notify) {
        if (original.empty()) return {std::string(comment) + "\n" + notifyLine + "\n", {"notify"}, {}};
        Lines lines = linesOf(original);
        // The empty last entry becomes a blank line before a table header, or the final line break
        // at the end of the file.
        const Lines block = {std::string(comment), notifyLine, ""};
        if (found.firstTable) {
            // In TOML a key below a table header belongs to that table, so the block has to go
            // above the first one.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*found.firstTable), block.begin(), block.end());
        } else {
            // Drops the empty piece after a final line break: "a = 1\n" then gives a = 1, the
            // comment and the notify line with no blank line between.
            if (lines.back().empty()) lines.pop_back();
            lines.insert(lines.end(), block.begin(), block.end());
        }
        return {joined(lines, "\n"), {"notify"}, {}};
    }
    const Found& notify = *found.notify;
    if (!notify.isBeamwisp) {
        std::string message = "Codex already runs another program";
        // A value that could not be read leaves the name empty, and the message then goes without
        // the parentheses.
        const std::string name = notify.program ? PathText::lastPathComponent(*notify.program) : "";
        if (!name.empty()) message += " (" + name + ")";
        throw AgentHookError(message + " when a turn ends. Beamwisp won't replace it.");
    }
    Lines lines = linesOf(original);
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(notify.lines.lowerBound);
    const auto last = lines.begin() + static_cast<std::ptrdiff_t>(notify.lines.upperBound);
    *first = notifyLine;
    lines.erase(first + 1, last + 1);
    return {joined(lines, "\n"), {"notify"}, {}};
}

AgentHookEdit disconnect(std::string_view text) {
    const Scan found = scan(text);
    if (!found.notify || !found.notify->isBeamwisp) return {std::string(text), {}, {}};
    Lines lines = linesOf(text);
    std::size_t start = found.notify->lines.lowerBound;
    std::size_t end = found.notify->lines.upperBound + 1;
    // The comment goes only when it stands directly above the statement and matches to the byte.
    if (start > 0 && lines[start - 1] == comment) --start;
    // The blank line that connect put between the notify line and a table header goes too.
    if (end + 1 < lines.size() && lines[end].empty() && withoutLeadingBlanks(lines[end + 1]).starts_with('[')) ++end;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.begin() + static_cast<std::ptrdiff_t>(end));
    std::string result = joined(lines, "\n");
    if (result == "\n") result.clear();
    return {result, {}, {"notify"}};
}

}  // namespace beamwisp::CodexNotify

std::size_t std::hash<beamwisp::CodexNotify::Found>::operator()(
    const beamwisp::CodexNotify::Found& found) const noexcept {
    return beamwisp::combinedHash(found.lines.lowerBound, found.lines.upperBound, found.program, found.isBeamwisp);
}

std::size_t std::hash<beamwisp::CodexNotify::Scan>::operator()(const beamwisp::CodexNotify::Scan& scan) const noexcept {
    return beamwisp::combinedHash(scan.notify, scan.firstTable, scan.endsOpen);
}
