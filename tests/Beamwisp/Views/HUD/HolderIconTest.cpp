/*
 * Checks, case by case, which symbol a holder gets for its kind, and that only an application also
 * carries an application identifier for its own icon.
 */
#include "Beamwisp/Views/HUD/HolderIcon.hpp"

#include "support/TestDates.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

struct IconCase {
    const char* name;
    std::string id;
    HolderKind kind;
    HolderIcon icon;
};

TEST(HolderIconTest, ApplicationsTheirIconOthersTheirKind) {
    // The identifier is what follows the second colon of the id: "app:once:firefox-esr" gives
    // "firefox-esr". Agents and leases have colons in their ids too, but yield no identifier.
    const IconCase cases[] = {
        {"application while running",
         "app:running:org.gnome.Nautilus",
         HolderKind::app,
         {"macwindow", "org.gnome.Nautilus"}},
        {"application once", "app:once:firefox-esr", HolderKind::app, {"macwindow", "firefox-esr"}},
        {"agent", "agent:claude:42", HolderKind::agent, {"sparkles", std::nullopt}},
        {"lease", "lease:backup", HolderKind::lease, {"link", std::nullopt}},
        {"rule", "rule:1", HolderKind::rule, {"switch.2", std::nullopt}},
        {"manual", "manual", HolderKind::manual, {"hand.tap", std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Holder holder{c.id,         c.kind, "label",     test::utcDate("2025-03-01T10:00:00Z"),
                            std::nullopt, false,  std::nullopt};
        EXPECT_EQ(HolderIcon::of(holder), c.icon);
    }
}

}  // namespace
}  // namespace beamwisp
