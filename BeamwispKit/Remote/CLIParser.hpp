#pragma once

#include "BeamwispKit/Remote/CLICommand.hpp"
#include "BeamwispKit/Remote/CLIError.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

// The beamwisp tool's grammar: which command a command line names, and the help text.
namespace beamwisp::CLIParser {

// The help text: one line per command, no line feed after the last line.
extern const std::string_view usage;

// The command that the words after the program name ask for, or the error to show. The command
// word is matched lowercased; the other words keep their case. A flag is an exact word; an option
// takes the word after its exact name, whatever it looks like, and only without that name the
// first "name=value" word. "--no-display" beats "--display", which then stays behind as a word.
// `now` and `calendar` place an "until" time: today, or tomorrow when it is not later than now.
tl::expected<CLICommand, CLIError> parse(const std::vector<std::string>& arguments, Date now, const Calendar& calendar);
// The same with the calendar made only when an "until" time needs it, for callers to whom making
// the user's calendar is costly (it reads the time zone and the locale's week data).
tl::expected<CLICommand, CLIError> parse(const std::vector<std::string>& arguments, Date now,
                                         const std::function<Calendar()>& calendar);

}  // namespace beamwisp::CLIParser
