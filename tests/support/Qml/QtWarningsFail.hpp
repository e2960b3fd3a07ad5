#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

namespace beamwisp::test {

// Fails the running test on any warning Qt or QML reports while it is installed.
class QtWarningsFail {
public:
    QtWarningsFail() { m_previous = qInstallMessageHandler(&QtWarningsFail::handle); }
    ~QtWarningsFail() { qInstallMessageHandler(m_previous); }
    QtWarningsFail(const QtWarningsFail&) = delete;
    QtWarningsFail& operator=(const QtWarningsFail&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) ADD_FAILURE() << "Qt warned: " << message.toStdString();
    }
    QtMessageHandler m_previous;
};

}  // namespace beamwisp::test
