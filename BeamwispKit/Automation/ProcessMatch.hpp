#pragma once

#include <string>
#include <string_view>

// The key on which a process named in a rule meets the processes that run.
namespace beamwisp::ProcessMatch {

// The name without white space or line breaks at either end, reduced to its last path component,
// lower-cased: "/usr/local/bin/Node " gives "node". A blank name gives the empty key.
std::string key(std::string_view name);

}  // namespace beamwisp::ProcessMatch
