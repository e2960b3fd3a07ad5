/*
 * One mutex guards a single theme shared by the process; readers receive a copy, so a later
 * publish leaves what they hold unchanged.
 */
#include "VorlanexUI/Theme/ThemeCache.hpp"

#include <mutex>

namespace vorlanex::ThemeCache {
namespace {

struct Record {
    std::mutex mutex;
    VorlanexTheme theme = VorlanexTheme::system();
};

Record& record() {
    static Record instance;
    return instance;
}

}  // namespace

VorlanexTheme current() {
    auto& r = record();
    std::lock_guard lock(r.mutex);
    return r.theme;
}

void publish(const VorlanexTheme& theme) {
    auto& r = record();
    std::lock_guard lock(r.mutex);
    r.theme = theme;
}

}  // namespace vorlanex::ThemeCache
