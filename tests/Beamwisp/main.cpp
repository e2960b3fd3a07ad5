#include <gmock/gmock.h>

#include <QCoreApplication>

// The application's tests run under an application object, as its code does: timers, socket
// notifiers and queued calls need Qt's event loop. No display is involved.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
