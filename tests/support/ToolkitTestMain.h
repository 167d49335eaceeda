#pragma once
// A Qt Test main that runs the test class under the game's own application
// object, with its palette, fonts, translation and error box, rather than a
// plain QApplication.

#include "Application.h"

#include <QTest>

#define TIPSU_QTEST_MAIN(TestClass)                  \
    int main(int argc, char** argv)                  \
    {                                                \
        tipsu::Application app(argc, argv);          \
        TestClass test;                              \
        QTEST_SET_MAIN_SOURCE_PATH                   \
        return QTest::qExec(&test, argc, argv);      \
    }
