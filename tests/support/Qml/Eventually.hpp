#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace beamwisp::test {

// Runs Qt's events until `condition` holds, for at most 10 s; whether it came to hold.
inline bool eventually(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 10000) return false;
        QTest::qWait(20);
    }
    return true;
}

}  // namespace beamwisp::test
