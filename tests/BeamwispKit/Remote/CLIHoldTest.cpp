/*
 * Checks what the command line tool does with the answer to its lease request. An accepted request
 * means the lease does the work; a refusal or a missing answer means the tool holds the computer
 * awake locally. A local decision may carry a notice for the user, and the tests fix its exact
 * wording.
 */
#include "BeamwispKit/Remote/CLIHold.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace beamwisp;
using CLIHold::Decision;

TEST(CLIHoldTest, DecisionFromTheAnswer) {
    // Acceptance alone decides: an error that comes along with it changes nothing.
    const RemoteResponse okWithError{.ok = true, .error = "ignored", .status = std::nullopt};
    // No error at all leaves the parentheses out of the notice, whereas an empty error, or one
    // made of dots alone, keeps them as "()".
    const RemoteResponse refusedSilently{.ok = false, .error = std::nullopt, .status = std::nullopt};
    struct Case {
        const char* name;
        std::optional<RemoteResponse> response;
        Decision decision;
    };
    // No answer leads to a local hold without a notice, while each refusal explains itself. The
    // dots at the end of a reason go because the reason lands in the middle of a sentence.
    const Case cases[] = {
        {"no answer", std::nullopt, Decision::local(std::nullopt)},
        {"taken", RemoteResponse{.ok = true, .error = std::nullopt, .status = std::nullopt}, Decision::lease()},
        {"taken despite an error", okWithError, Decision::lease()},
        {"refused without a reason", refusedSilently,
         Decision::local("beamwisp: Beamwisp didn't take the lease, so beamwisp is keeping your computer awake by "
                         "itself.")},
        {"refused with a sentence", RemoteResponse::failure("Beamwisp is shutting down."),
         Decision::local("beamwisp: Beamwisp didn't take the lease (Beamwisp is shutting down), so beamwisp is "
                         "keeping your computer awake by itself.")},
        {"dots at both ends go, inner ones stay", RemoteResponse::failure("...Waiting for v1.2..."),
         Decision::local("beamwisp: Beamwisp didn't take the lease (Waiting for v1.2), so beamwisp is keeping your "
                         "computer awake by itself.")},
        {"only dots", RemoteResponse::failure("..."),
         Decision::local("beamwisp: Beamwisp didn't take the lease (), so beamwisp is keeping your computer awake by "
                         "itself.")},
        {"an empty error", RemoteResponse::failure(""),
         Decision::local("beamwisp: Beamwisp didn't take the lease (), so beamwisp is keeping your computer awake by "
                         "itself.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLIHold::decide(c.response), c.decision);
    }
    EXPECT_EQ(CLIHold::assertionRefused,
              "beamwisp: the system refused to keep your computer awake; it may sleep before this finishes.");
}

TEST(CLIHoldTest, DecisionsCompareAndHashByCaseAndPayload) {
    EXPECT_EQ(Decision::lease().notice(), std::nullopt);
    EXPECT_NE(Decision::lease(), Decision::local(std::nullopt));
    // Five entries make four decisions, as the lease is listed twice. A missing notice and an
    // empty one stay distinct, so the payload has to be compared as an optional and not as plain
    // text.
    const std::unordered_set<Decision> decisions = {Decision::lease(), Decision::local(std::nullopt),
                                                    Decision::local(""), Decision::local("a"), Decision::lease()};
    EXPECT_EQ(decisions.size(), 4u);
}
