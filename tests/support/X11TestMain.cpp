#include "X11Session.h"

#include <QApplication>

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Tests of the X11 backends: a private Xvfb display with a window manager comes up before the
// application, which then runs on it like the real program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    corvane::test::X11Session session;
    if (!session.isRunning()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    const QProcessEnvironment environment = session.environment();
    for (const QString& name :
         {QStringLiteral("DISPLAY"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("QT_QPA_PLATFORM")}) {
        qputenv(name.toUtf8().constData(), environment.value(name).toUtf8());
    }
    QApplication application(argc, argv);
    corvane::test::X11Session::setCurrent(&session);
    return RUN_ALL_TESTS();
}
