#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs headless with one application object, and no test ever blocks on a
// real message box: an unexpected box fails the test that raised it.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TZ", "UTC", 0);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    test_support::InstallFailingMessageBoxHandler();
    return RUN_ALL_TESTS();
}
