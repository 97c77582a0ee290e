#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Every test binary gets a QApplication, so timers, event loops and widgets work; CTest runs them on the
// offscreen platform unless a test brings its own display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
