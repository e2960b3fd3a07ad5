/*
 * Turns a command line into one CLICommand or an error text, without carrying out the command.
 * parse lowercases the first word and hands the words after it to that command's reader, mostly
 * wrapped in a Rest, from which the reader takes out the flags and options it knows. What then
 * remains is either read as the command's own value, as for "for" and "until", or refused as an
 * unexpected argument, so a mistyped flag is not silently dropped. Flags and options therefore
 * have to come out before the remaining words are counted, joined or checked.
 */
#include "BeamwispKit/Remote/CLIParser.hpp"

#include "BeamwispKit/Remote/AgentHookInput.hpp"
#include "BeamwispKit/Remote/ClockTime.hpp"
#include "BeamwispKit/Remote/DurationText.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace beamwisp::CLIParser {

// Written by hand, not derived from parse, so a new command needs a line here as well. Some
// accepted spellings are not listed, for instance start, stop, adjust and --indefinitely.
const std::string_view usage =
    "Usage: beamwisp <command>\n"
    "\n"
    "  on [--display | --no-display]     Keep awake (default duration from Settings)\n"
    "  off                               Stop your session\n"
    "  toggle                            Start or stop your session\n"
    "  for <duration>                    Keep awake for 90, 1h30, 2h 15m…\n"
    "  until <time>                      Keep awake until 18:00 (tomorrow if it has passed)\n"
    "  extend <minutes>                  Add (or with -15, remove) time\n"
    "  status [--json]                   Exit 0 when awake, 1 when not, 2 when Beamwisp isn't running\n"
    "  wait <pid>                        Stay awake until a process exits\n"
    "  run [--label <text>] -- <cmd…>    Stay awake while a command runs; returns its exit code\n"
    "  lease acquire --id <id> [--label <text>] [--ttl <seconds>]\n"
    "  lease heartbeat --id <id> [--ttl <seconds>]\n"
    "  lease release --id <id>\n"
    "  agent --event <name> [--message <text>]\n"
    "                                    For agent hooks: a usage-limit message schedules a run at\n"
    "                                    the reset time. Reads the hook's JSON from stdin without\n"
    "                                    --message. Always exits 0.";

namespace {

using Result = tl::expected<CLICommand, CLIError>;

// Converts to both Result and the expected types of option and ttl, so every reader can return it
// directly.
tl::unexpected<CLIError> failure(std::string message) { return tl::unexpected(CLIError{std::move(message)}); }

const std::string runUsage = "Usage: beamwisp run -- <command>";

// The words after the command word, read off one flag or option at a time.
class Rest {
public:
    explicit Rest(std::vector<std::string> words) : m_words(std::move(words)) {}

    bool empty() const { return m_words.empty(); }
    std::size_t size() const { return m_words.size(); }
    // Needs a word to be there: callers check empty() or size() first, and the same holds for
    // dropFront().
    const std::string& front() const { return m_words.front(); }
    void dropFront() { m_words.erase(m_words.begin()); }
    // The words left, joined by single spaces.
    std::string text() const { return joined(m_words, " "); }

    // Whether the exact word is there; its first occurrence is taken out.
    bool flag(std::string_view name) {
        const auto found = std::find(m_words.begin(), m_words.end(), name);
        if (found == m_words.end()) return false;
        // Only one occurrence goes, so a repeated flag is still noticed: "status --json --json"
        // ends as "Unexpected argument: --json".
        m_words.erase(found);
        return true;
    }

    // The word after the exact name (both taken out), else the text after the first "name=" (that
    // word taken out), else absent. The name as the last word is an error.
    tl::expected<std::optional<std::string>, CLIError> option(std::string_view name) {
        if (const auto found = std::find(m_words.begin(), m_words.end(), name); found != m_words.end()) {
            if (found + 1 == m_words.end()) return failure(std::string(name) + " needs a value.");
            // The value is moved out before the erase, which destroys or overwrites the word that
            // held it.
            std::string value = std::move(*(found + 1));
            m_words.erase(found, found + 2);
            return value;
        }
        const std::string prefix = std::string(name) + "=";
        const auto found = std::find_if(m_words.begin(), m_words.end(),
                                        [&prefix](const std::string& word) { return word.starts_with(prefix); });
        if (found == m_words.end()) return std::nullopt;
        // Cut at the prefix length, not at the last "=", so "--label=a=b" gives "a=b" and "--id="
        // gives an empty value, which is present rather than absent.
        std::string value = found->substr(prefix.size());
        m_words.erase(found);
        return value;
    }

    // false for "--no-display", else true for "--display", else absent; "--no-display" wins, and a
    // "--display" beside it stays among the words.
    std::optional<bool> displayChoice() {
        if (flag("--no-display")) return false;
        if (flag("--display")) return true;
        return std::nullopt;
    }

    // The error for the first word still left, if any.
    std::optional<CLIError> leftover() const {
        if (m_words.empty()) return std::nullopt;
        return CLIError{"Unexpected argument: " + m_words.front()};
    }

private:
    std::vector<std::string> m_words;
};

// The command, or the error for a word left over.
Result unlessLeftover(const Rest& rest, CLICommand command) {
    // Call this after every flag and option has been taken out; a word still there wins over the
    // finished command. Only the first such word is named.
    if (auto error = rest.leftover()) return tl::unexpected(std::move(*error));
    return command;
}

// Takes no positional words, so "on 90" is refused. Without --indefinitely the duration stays
// absent, which leaves the choice of a default to whoever carries out the command.
Result start(Rest rest) {
    const std::optional<bool> display = rest.displayChoice();
    const bool indefinitely = rest.flag("--indefinitely");
    std::optional<AwakeDuration> duration;
    if (indefinitely) duration = AwakeDuration::indefinitely();
    return unlessLeftover(rest, CLICommand::Start{duration, display});
}

Result startFor(Rest rest) {
    const std::optional<bool> display = rest.displayChoice();
    // Joined, so that a duration typed as two words, "2h" and "15m", is read as "2h 15m". Since
    // all remaining words end up in this text, no separate check for leftovers is needed; a stray
    // word makes part of what DurationParser judges and of what the error quotes.
    const std::string text = rest.text();
    const std::optional<long long> minutes = DurationParser::minutes(text);
    if (!minutes) return failure("Couldn't read “" + text + "”. Try 90, 1h30 or 2h 15m.");
    return CLICommand::Start{AwakeDuration::minutes(*minutes), display};
}

Result startUntil(Rest rest, Date now, const std::function<Calendar()>& calendar) {
    const std::optional<bool> display = rest.displayChoice();
    const std::string text = rest.text();
    const std::optional<ClockTime> time = ClockTime::parse(text);
    if (!time) return failure("Couldn't read “" + text + "”. Try 18:00 or 6pm.");
    // The calendar is made only here, after the time has been read, so a mistyped time never costs
    // a calendar.
    return CLICommand::Start{AwakeDuration::until(UntilTime::next(time->hour, time->minute, now, calendar())), display};
}

// "-1h30" is -90; the duration reader bounds the magnitude to 1...DurationParser::maxMinutes.
Result extend(const Rest& rest) {
    const CLIError error{"extend takes minutes, like 30 or -15."};
    // One word only, unlike "for": "extend 1h 30" is refused, while "extend 1h30" is read.
    if (rest.size() != 1) return tl::unexpected(error);
    std::string_view word = rest.front();
    // The sign is noted and cut off here, and put back after the magnitude has been read: "-15" is
    // read as 15 and becomes -15, "+15" stays 15.
    const bool negative = word.starts_with('-');
    if (negative || word.starts_with('+')) word.remove_prefix(1);
    const std::optional<long long> minutes = DurationParser::minutes(word);
    if (!minutes) return tl::unexpected(error);
    return CLICommand::Extend{negative ? -*minutes : *minutes};
}

Result status(Rest rest) {
    const bool json = rest.flag("--json");
    return unlessLeftover(rest, CLICommand::Status{json});
}

Result wait(Rest rest) {
    // Taken out before the count below, so that in "wait --label build 4242" only the process ID
    // is left.
    auto label = rest.option("--label");
    if (!label) return tl::unexpected(label.error());
    const CLIError error{"wait takes a process ID."};
    if (rest.size() != 1) return tl::unexpected(error);
    const std::optional<long long> pid = parseInt64(rest.front());
    // The range is checked on the wide value, before the cast to 32 bits could change it:
    // 2147483647 passes, 2147483648 is refused, and so are 0 and negatives.
    if (!pid || *pid <= 0 || *pid > std::numeric_limits<std::int32_t>::max()) return tl::unexpected(error);
    return CLICommand::Wait{static_cast<std::int32_t>(*pid), std::move(*label)};
}

// Without "--" the whole rest is the command and no options are read, so "run make -j4" runs
// make with its own flags; an option-like first word then is a mistake, not a program.
Result run(std::vector<std::string> words) {
    if (words.empty()) return failure(runUsage);
    // Only the first "--" separates; later ones belong to the command, so "run -- git log -- file"
    // runs git with log, -- and file.
    const auto separator = std::find(words.begin(), words.end(), "--");
    if (separator == words.end()) {
        if (words.front().starts_with('-')) return failure(runUsage);
        return CLICommand::Run{std::move(words), std::nullopt, std::nullopt};
    }
    // Both parts are copied out of words, which therefore stays unchanged while the separator is
    // in use.
    std::vector<std::string> arguments(separator + 1, words.end());
    Rest options(std::vector<std::string>(words.begin(), separator));
    // Display flags come out before the label is read, so in "run --label --display -- make" the
    // flag is gone by then and --label is reported as having no value.
    const std::optional<bool> display = options.displayChoice();
    auto label = options.option("--label");
    if (!label) return tl::unexpected(label.error());
    // Checked before the empty command, so "run make --" names "make" as unexpected instead of
    // showing the usage line.
    if (auto error = options.leftover()) return tl::unexpected(std::move(*error));
    if (arguments.empty()) return failure(runUsage);
    return CLICommand::Run{std::move(arguments), std::move(*label), display};
}

// The ttl option read by DurationText, when given.
tl::expected<std::optional<long long>, CLIError> ttl(Rest& rest) {
    auto text = rest.option("--ttl");
    if (!text) return tl::unexpected(text.error());
    if (!*text) return std::nullopt;
    const std::optional<long long> seconds = DurationText::seconds(**text);
    if (!seconds) return failure("--ttl takes seconds, like 300 or 5m.");
    return seconds;
}

Result lease(Rest rest) {
    if (rest.empty()) return failure("Usage: beamwisp lease acquire|heartbeat|release --id <id>");
    // Lowercased like the command word, so "lease ACQUIRE" works; the error texts below show this
    // lowercased form.
    const std::string subcommand = Text::lowercased(rest.front());
    rest.dropFront();
    auto id = rest.option("--id");
    if (!id) return tl::unexpected(id.error());
    // Every subcommand needs an id, so it is checked before the subcommand is recognized: "lease
    // foo" asks for --id, and only "lease foo --id x" is called unknown. An empty id, as from
    // "--id=", counts as missing.
    if (!*id || (*id)->empty()) return failure("lease " + subcommand + " needs --id <id>.");
    if (subcommand == "acquire") {
        const std::optional<bool> display = rest.displayChoice();
        auto label = rest.option("--label");
        if (!label) return tl::unexpected(label.error());
        auto seconds = ttl(rest);
        if (!seconds) return tl::unexpected(seconds.error());
        return unlessLeftover(rest, CLICommand::LeaseAcquire{std::move(**id), std::move(*label), *seconds, display});
    }
    if (subcommand == "heartbeat") {
        auto seconds = ttl(rest);
        if (!seconds) return tl::unexpected(seconds.error());
        return unlessLeftover(rest, CLICommand::LeaseHeartbeat{std::move(**id), *seconds});
    }
    // Reads neither --ttl nor --label, so either of them beside the id is refused as a leftover.
    if (subcommand == "release") return unlessLeftover(rest, CLICommand::LeaseRelease{std::move(**id)});
    return failure("Unknown lease command: " + subcommand);
}

Result agent(Rest rest) {
    auto event = rest.option("--event");
    if (!event) return tl::unexpected(event.error());
    // Trimmed before the test, so a name of nothing but spaces counts as missing too.
    const std::string name = *event ? Text::trimmingWhitespace(**event) : std::string();
    if (name.empty()) return failure("Usage: beamwisp agent --event <name> [--message <text>]");
    auto message = rest.option("--message");
    if (!message) return tl::unexpected(message.error());
    // Clipped only when given; an absent message stays absent, which keeps it distinct from an
    // empty one.
    if (*message) *message = AgentHookInput::clip(**message);
    return unlessLeftover(rest, CLICommand::AgentEvent{Text::lowercased(name), std::move(*message)});
}

}  // namespace

Result parse(const std::vector<std::string>& arguments, Date now, const Calendar& calendar) {
    // Capturing by reference is enough, since the function is called, if at all, before the inner
    // parse returns.
    return parse(arguments, now, [&calendar] { return calendar; });
}

Result parse(const std::vector<std::string>& arguments, Date now, const std::function<Calendar()>& calendar) {
    if (arguments.empty()) return CLICommand::Help{};
    const std::string word = Text::lowercased(arguments.front());
    // Relies on the empty check above, as there has to be a first word to skip. The words keep
    // their case, which labels, ids and commands to run depend on.
    std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    // Help and version ignore whatever follows them, so "help on" shows the help instead of an
    // error.
    if (word == "help" || word == "-h" || word == "--help") return CLICommand::Help{};
    if (word == "version" || word == "--version" || word == "-v") return CLICommand::Version{};
    if (word == "on" || word == "start") return start(Rest(std::move(words)));
    if (word == "off" || word == "stop") return unlessLeftover(Rest(std::move(words)), CLICommand::Stop{});
    if (word == "toggle") return unlessLeftover(Rest(std::move(words)), CLICommand::Toggle{});
    if (word == "for") return startFor(Rest(std::move(words)));
    if (word == "until") return startUntil(Rest(std::move(words)), now, calendar);
    if (word == "extend" || word == "adjust") return extend(Rest(std::move(words)));
    if (word == "status") return status(Rest(std::move(words)));
    if (word == "wait") return wait(Rest(std::move(words)));
    if (word == "run") return run(std::move(words));
    if (word == "lease") return lease(Rest(std::move(words)));
    if (word == "agent") return agent(Rest(std::move(words)));
    return failure("Unknown command: " + word + ". Run beamwisp help.");
}

}  // namespace beamwisp::CLIParser
