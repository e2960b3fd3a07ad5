/*
 * Keeps one id and name for the whole process in a function-local static, built with its defaults
 * on first use.
 */
#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"

namespace vorlanex::VorlanexAppIdentity {
namespace {

struct Identity {
    std::string appID = "vorlanex";
    std::string appName = "Vorlanex";
};

Identity& identity() {
    static Identity value;
    return value;
}

}  // namespace

void configure(std::string appID, std::string appName) { identity() = {std::move(appID), std::move(appName)}; }
// Refers to the shared string itself, so a later configure() changes what a holder of the
// reference sees.
const std::string& appID() { return identity().appID; }
const std::string& appName() { return identity().appName; }

}  // namespace vorlanex::VorlanexAppIdentity
