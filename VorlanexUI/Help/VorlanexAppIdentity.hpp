#pragma once

#include <string>

namespace vorlanex {

// The running program's id and name, set once at start-up before any menu or window is built;
// "vorlanex" and "Vorlanex" until then. Main thread.
namespace VorlanexAppIdentity {

void configure(std::string appID, std::string appName);
const std::string& appID();
const std::string& appName();

}  // namespace VorlanexAppIdentity
}  // namespace vorlanex
