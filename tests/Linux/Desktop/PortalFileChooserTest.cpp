/*
 * Tests file choosing through the desktop portal, against a fake portal on a private bus.
 * ChooserClient sends a choice and runs the loop until the portal has heard it; the test then has
 * the portal respond and runs the loop again until the answer is there. An answer has three
 * outcomes: paths, an empty list for a cancelled choice, or an error when the portal couldn't be
 * asked. It sits in an optional, so the first dereference gives the outcome and the second the
 * paths. The last test turns URIs into paths without any bus.
 */
#include "Linux/Desktop/PortalFileChooser.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeFileChooserPortal.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// Members are built in the order of their declaration: the chooser is made from the bus, so on the
// way out it goes before the bus, and the bus before the loop it is attached to.
struct ChooserClient {
    explicit ChooserClient(const test::PrivateBus& session) : bus(session.connect()), chooser(bus) { bus.attach(loop); }
    // Asks, and waits for the portal to have heard the call.
    void choose(const FileChoice& choice, test::FakeFileChooserPortal& portal) {
        chooser.choose(choice, [this](PortalFileChooser::Answer a) { answer = std::move(a); });
        // An answer ends the wait as well: a call that fails may never show in portal.asked(), and
        // the test would sit out its whole patience.
        ASSERT_TRUE(loop.runUntil([&] { return portal.asked().has_value() || answer.has_value(); }, test::patience));
    }
    PollLoop loop;
    Bus bus;
    PortalFileChooser chooser;
    std::optional<PortalFileChooser::Answer> answer;
};

TEST(PortalFileChooserTest, AsksTheDesktopsChooserAndTakesItsAnswerFromTheRequest) {
    test::PrivateBus session;
    test::FakeFileChooserPortal portal(session);
    ChooserClient client(session);
    ASSERT_TRUE(client.chooser.available(FileChoice::Kind::openFolder));

    FileChoice folder;
    folder.kind = FileChoice::Kind::openFolder;
    folder.title = "Choose a folder";
    folder.acceptLabel = "Watch";
    folder.parentWindow = "x11:4a0001";
    folder.folder = "/home/ada/Downloads";
    folder.multiple = true;
    client.choose(folder, portal);
    const auto asked = portal.asked();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->method, "OpenFile");
    EXPECT_EQ(asked->parentWindow, "x11:4a0001");
    EXPECT_EQ(asked->title, "Choose a folder");
    EXPECT_EQ(asked->options.at("directory"), "true");
    EXPECT_EQ(asked->options.at("multiple"), "true");
    EXPECT_EQ(asked->options.at("accept_label"), "Watch");
    EXPECT_EQ(asked->options.at("current_folder"), "/home/ada/Downloads");
    // The request's path follows from the caller's bus name and its token, so the chooser can work
    // it out without waiting for the portal's reply.
    EXPECT_EQ(asked->requestPath,
              PortalFileChooser::requestPath(client.bus.uniqueName(), asked->options.at("handle_token")));
    // The call's own reply carries no files; those come later, with the request's response.
    EXPECT_FALSE(client.answer);

    // Code 0 is success. The https entry is no local file and is dropped, the other two keep their
    // order, and %20 becomes a space.
    portal.respond(0, {"file:///home/ada/My%20Photos", "https://example.com/x", "file:///srv/backup"});
    ASSERT_TRUE(client.loop.runUntil([&] { return client.answer.has_value(); }, test::patience));
    ASSERT_TRUE(*client.answer);
    EXPECT_EQ(**client.answer, (std::vector<fs::path>{"/home/ada/My Photos", "/srv/backup"}));
}

TEST(PortalFileChooserTest, SavesWithAProposedNameAndACancelChoosesNothing) {
    test::PrivateBus session;
    test::FakeFileChooserPortal portal(session);
    ChooserClient client(session);
    FileChoice save;
    save.kind = FileChoice::Kind::saveFile;
    save.title = "Export Settings";
    save.fileName = "Beamwisp Settings.beamwisp.json";
    save.filters = {{"Beamwisp settings", "*.beamwisp.json"}};
    client.choose(save, portal);
    const auto asked = portal.asked();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->method, "SaveFile");
    EXPECT_EQ(asked->options.at("current_name"), "Beamwisp Settings.beamwisp.json");
    EXPECT_EQ(asked->options.at("filters"), "Beamwisp settings=*.beamwisp.json;");
    // A folder is never what gets saved to, so the option must be left out, not sent as false.
    EXPECT_EQ(asked->options.count("directory"), 0u);

    // Code 1 is the user's cancel. It must give an empty list and not an error, since an error
    // would bring up the program's own dialog after the user had declined.
    portal.respond(1, {});
    ASSERT_TRUE(client.loop.runUntil([&] { return client.answer.has_value(); }, test::patience));
    ASSERT_TRUE(*client.answer);
    EXPECT_TRUE((*client.answer)->empty());
}

// Folders came with version 3 of the interface; without a portal there is nothing to ask, and a
// choice asked anyway ends in an error, so that the program falls back to its own dialog.
TEST(PortalFileChooserTest, WithoutAPortalOrAnOldOneTheProgramUsesItsOwnDialog) {
    test::PrivateBus session;
    {
        // In a scope of its own, so that the second client below starts fresh and can't reuse what
        // this one learnt without a portal.
        ChooserClient client(session);
        EXPECT_FALSE(client.chooser.available(FileChoice::Kind::openFile));
        // Asked directly, as there is no portal to hand to ChooserClient::choose().
        client.chooser.choose(FileChoice{}, [&](PortalFileChooser::Answer a) { client.answer = std::move(a); });
        ASSERT_TRUE(client.loop.runUntil([&] { return client.answer.has_value(); }, test::patience));
        EXPECT_FALSE(*client.answer);
    }
    // Version 2 still chooses files, but not folders.
    test::FakeFileChooserPortal old(session, 2);
    ChooserClient client(session);
    EXPECT_TRUE(client.chooser.available(FileChoice::Kind::openFile));
    EXPECT_FALSE(client.chooser.available(FileChoice::Kind::openFolder));
}

// One way for an answer to go wrong: append writes the response's arguments, and a null append
// means that the portal is destroyed instead.
struct BrokenResponseCase {
    const char* name;
    std::function<void(Message&)> append;
};

// An answer the chooser can't read, or no answer from a portal that went away after taking the
// request, is a cancelled choice: the choosers that wait for it in a loop of their own end.
TEST(PortalFileChooserTest, AnUnreadableAnswerOrAVanishedPortalCancels) {
    const BrokenResponseCase cases[] = {
        {"a code that is a string", [](Message& m) { m.append("s", "0"); }},
        {"no arguments", [](Message&) {}},
        {"a code and no results", [](Message& m) { m.append("u", std::uint32_t{0}); }},
        {"the portal gone", nullptr},  // after it took the request
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PrivateBus session;
        // Optional, so that one case can destroy the portal while the client waits.
        std::optional<test::FakeFileChooserPortal> portal(std::in_place, session);
        ChooserClient client(session);
        client.choose(FileChoice{}, *portal);
        // The request must have been taken first; otherwise a vanished portal would be a failed
        // call, which is an error and not a cancel.
        ASSERT_TRUE(portal->asked());
        if (c.append)
            portal->respondWith(c.append);
        else
            portal.reset();
        ASSERT_TRUE(client.loop.runUntil([&] { return client.answer.has_value(); }, test::patience));
        ASSERT_TRUE(*client.answer) << (*client.answer).error().description();
        EXPECT_TRUE((*client.answer)->empty());
    }
}

// A URI and the path it must give; nullopt means that it is refused whole, not shortened or
// repaired.
struct LocalPathCase {
    const char* name;
    const char* uri;
    std::optional<fs::path> path;
};

TEST(PortalFileChooserTest, OnlyLocalFileURIsArePaths) {
    const LocalPathCase cases[] = {
        {"plain", "file:///home/ada/notes.txt", fs::path("/home/ada/notes.txt")},
        {"escaped bytes, UTF-8 among them", "file:///home/ada/Stra%C3%9Fe%20%2541", fs::path("/home/ada/Straße %41")},
        {"the local host named", "file://localhost/srv", fs::path("/srv")},
        {"another host", "file://server/srv", std::nullopt},
        {"another scheme", "smb://server/share", std::nullopt},
        {"a broken escape", "file:///a%2", std::nullopt},
        {"a escape that is no number", "file:///a%zz", std::nullopt},
        // A NUL would cut the path short at "/tmp/a" for every C call.
        {"a NUL, escaped", "file:///tmp/a%00/../../etc/shadow", std::nullopt},
        {"a line break, escaped", "file:///tmp/a%0Ab", std::nullopt},
        {"a delete, escaped", "file:///tmp/a%7Fb", std::nullopt},
        {"a tab as it is", "file:///tmp/a\tb", std::nullopt},
        {"a query", "file:///tmp/a.json?x=1", fs::path("/tmp/a.json")},
        {"a fragment", "file:///tmp/a.json#top", fs::path("/tmp/a.json")},
        {"a query on the local host", "file://localhost?/etc", std::nullopt},
        {"an escaped question mark is part of the name", "file:///tmp/what%3F%23", fs::path("/tmp/what?#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PortalFileChooser::localPath(c.uri), c.path);
    }
}

}  // namespace
}  // namespace beamwisp
