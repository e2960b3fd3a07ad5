#pragma once

#include "support/Patience.hpp"

#include <QTest>

#include <functional>

namespace beamwisp::test {

// Runs Qt's events until `condition` holds, for at most the tests' patience; whether it came to
// hold. The condition is asked after every turn of the loop, the last one included, so a turn that
// took long (a first view compiled under a sanitizer) counts what it brought.
inline bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, patienceMilliseconds);
}

}  // namespace beamwisp::test
