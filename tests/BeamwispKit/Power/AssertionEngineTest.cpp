/*
 * Drives AssertionEngine against a fake that records the calls it gets. Each apply compares the
 * wanted request with the held one: a new kind or name needs a new assertion, while new details
 * are set on the existing one. A refused create leaves the held assertion in place and sets a
 * flag, which a later apply that does not fail, or releaseAll, clears. The tests check the
 * returned outcome and also the exact calls, their order and what stays live. The last test covers
 * the fake itself.
 */
#include "BeamwispKit/Power/AssertionEngine.hpp"

#include "BeamwispKit/Power/FakePowerAssertions.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

using namespace beamwisp;
using EngineOutcome = AssertionEngine::Outcome;
using Call = FakePowerAssertions::Call;
using Create = FakePowerAssertions::Create;
using SetDetails = FakePowerAssertions::SetDetails;
using Release = FakePowerAssertions::Release;
using Live = FakePowerAssertions::Live;

namespace beamwisp {

// These printers stand in the namespace of the fake's types so that GoogleTest finds them by
// argument-dependent lookup.
void PrintTo(const FakePowerAssertions::Create& call, std::ostream* out) {
    *out << "create(" << call.kind.rawValue() << ", " << call.name << ")";
}
void PrintTo(const FakePowerAssertions::SetDetails& call, std::ostream* out) {
    *out << "setDetails(" << call.id << ", " << call.details << ")";
}
void PrintTo(const FakePowerAssertions::Release& call, std::ostream* out) { *out << "release(" << call.id << ")"; }

}  // namespace beamwisp

namespace {

AssertionRequest engineRequest(AssertionKind kind, std::string details) {
    return {kind, "Beamwisp", std::move(details)};
}

class AssertionEngineTest : public ::testing::Test {
protected:
    // The calls made since the last look.
    std::vector<Call> newCalls() {
        // The fake's list keeps growing, so the part after the mark is copied out and the mark
        // moves to the end. Calling this and dropping the result skips the calls made by a test's
        // set-up.
        const std::vector<Call>& all = fake->calls();
        std::vector<Call> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    // Declared before the engine because members are initialized in that order and the engine is
    // built from it. Sharing it lets a test inspect and steer the fake while the engine uses it.
    std::shared_ptr<FakePowerAssertions> fake = std::make_shared<FakePowerAssertions>();
    AssertionEngine engine{fake};
    std::size_t seen = 0;
};

}  // namespace

TEST_F(AssertionEngineTest, FollowsTheWantedRequestWithTheFewestCalls) {
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A")), EngineOutcome::created);
    // The name goes in with the create, and the details follow in a second call that needs the new
    // identifier.
    EXPECT_THAT(newCalls(),
                ::testing::ElementsAre(Call{Create{AssertionKind::system, "Beamwisp"}}, Call{SetDetails{1, "A"}}));
    EXPECT_THAT(fake->live(), ::testing::ElementsAre(Live{1, AssertionKind::system, "Beamwisp", "A"}));

    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A")), EngineOutcome::unchanged);
    EXPECT_THAT(newCalls(), ::testing::IsEmpty());

    // Only the details differ, so assertion 1 is kept and a single call changes its text.
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A; B")), EngineOutcome::updated);
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{SetDetails{1, "A; B"}}));
    EXPECT_EQ(engine.held(), (AssertionEngine::Held{engineRequest(AssertionKind::system, "A; B"), 1}));

    // The new assertion exists before the old one goes.
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::display, "A; B")), EngineOutcome::swapped);
    // The details are also set on 2 before 1 is released, so the old assertion goes only once the
    // new one is complete.
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Create{AssertionKind::display, "Beamwisp"}},
                                                   Call{SetDetails{2, "A; B"}}, Call{Release{1}}));
    EXPECT_THAT(fake->live(), ::testing::ElementsAre(Live{2, AssertionKind::display, "Beamwisp", "A; B"}));

    EXPECT_EQ(engine.apply(std::nullopt), EngineOutcome::released);
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Release{2}}));
    EXPECT_EQ(engine.held(), std::nullopt);
    EXPECT_THAT(fake->live(), ::testing::IsEmpty());
}

TEST_F(AssertionEngineTest, ARefusalKeepsWhatIsHeldAndIsRemembered) {
    engine.apply(engineRequest(AssertionKind::display, "A"));
    newCalls();
    fake->refuseCreate = true;

    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A")), EngineOutcome::failed);
    // The attempt itself is recorded. With no new identifier there is nothing to set details on,
    // and the held assertion must not be released.
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Create{AssertionKind::system, "Beamwisp"}}));
    EXPECT_TRUE(engine.refused());
    EXPECT_EQ(engine.heldRequest(), engineRequest(AssertionKind::display, "A"));
    EXPECT_THAT(fake->live(), ::testing::ElementsAre(Live{1, AssertionKind::display, "Beamwisp", "A"}));

    // The display assertion is still held, so asking for it again needs no call, yet it must clear
    // the refusal.
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::display, "A")), EngineOutcome::unchanged);
    EXPECT_FALSE(engine.refused());
    EXPECT_THAT(newCalls(), ::testing::IsEmpty());
}

TEST_F(AssertionEngineTest, EveryOtherPathClearsARefusal) {
    fake->refuseCreate = true;
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A")), EngineOutcome::failed);
    EXPECT_EQ(engine.held(), std::nullopt);
    // Nothing is held and nothing is wanted, so the outcome is unchanged, but the flag from the
    // failed apply still has to go.
    EXPECT_EQ(engine.apply(std::nullopt), EngineOutcome::unchanged);
    EXPECT_FALSE(engine.refused());

    // Creates are still refused, so this sets the flag again and gives releaseAll something to
    // clear.
    engine.apply(engineRequest(AssertionKind::system, "A"));
    engine.releaseAll();
    EXPECT_FALSE(engine.refused());

    // A refused identifier is never handed out: the next one is still 1.
    fake->refuseCreate = false;
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "A")), EngineOutcome::created);
    EXPECT_EQ(engine.held()->id, 1u);
    fake->refuseCreate = true;
    engine.apply(engineRequest(AssertionKind::display, "A"));
    // Asserted rather than expected: without a refusal here, the checks below would prove nothing
    // about clearing it. The system assertion is still held, which is why "B" is an update.
    ASSERT_TRUE(engine.refused());
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "B")), EngineOutcome::updated);
    EXPECT_FALSE(engine.refused());
}

TEST_F(AssertionEngineTest, EmptyDetailsAreCreatedWithoutSettingThemButUpdatedToEmpty) {
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "")), EngineOutcome::created);
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Create{AssertionKind::system, "Beamwisp"}}));
    engine.apply(engineRequest(AssertionKind::system, "A"));
    newCalls();
    // A new assertion starts with empty details, so the create needed no second call. Here "A" is
    // in place, and leaving out the call would keep the old text.
    EXPECT_EQ(engine.apply(engineRequest(AssertionKind::system, "")), EngineOutcome::updated);
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{SetDetails{1, ""}}));
}

TEST_F(AssertionEngineTest, ANewNameIsANewAssertion) {
    engine.apply(engineRequest(AssertionKind::system, "A"));
    newCalls();
    // Kind and details are the same as before. The name is given only at creation, so changing it
    // takes a swap.
    EXPECT_EQ(engine.apply(AssertionRequest{AssertionKind::system, "Other", "A"}), EngineOutcome::swapped);
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Create{AssertionKind::system, "Other"}},
                                                   Call{SetDetails{2, "A"}}, Call{Release{1}}));
}

TEST_F(AssertionEngineTest, NothingHeldMeansNoCalls) {
    EXPECT_EQ(engine.apply(std::nullopt), EngineOutcome::unchanged);
    engine.releaseAll();
    EXPECT_THAT(fake->calls(), ::testing::IsEmpty());

    engine.apply(engineRequest(AssertionKind::system, "A"));
    newCalls();
    engine.releaseAll();
    EXPECT_THAT(newCalls(), ::testing::ElementsAre(Call{Release{1}}));
    EXPECT_EQ(engine.held(), std::nullopt);
}

// Pins what the engine tests rely on: identifiers count up from 1, calls are recorded even when
// they have no effect, and live assertions are those created and not yet released.
TEST(FakePowerAssertionsTest, RecordsCallsAndKeepsLiveAssertions) {
    FakePowerAssertions fake;
    EXPECT_EQ(fake.create(AssertionKind::system, "a"), 1u);
    EXPECT_EQ(fake.create(AssertionKind::display, "b"), 2u);
    fake.setDetails("x", 7);  // unknown: recorded, changes nothing
    fake.release(1);
    fake.release(1);  // already gone: no error
    fake.refuseCreate = true;
    EXPECT_EQ(fake.create(AssertionKind::system, "c"), std::nullopt);
    // Two creates succeeded and the refused third used up no identifier, so the next is 3.
    EXPECT_EQ(fake.nextID(), 3u);
    EXPECT_THAT(fake.live(), ::testing::ElementsAre(Live{2, AssertionKind::display, "b", ""}));
    EXPECT_THAT(fake.calls(),
                ::testing::ElementsAre(Call{Create{AssertionKind::system, "a"}},
                                       Call{Create{AssertionKind::display, "b"}}, Call{SetDetails{7, "x"}},
                                       Call{Release{1}}, Call{Release{1}}, Call{Create{AssertionKind::system, "c"}}));
}
