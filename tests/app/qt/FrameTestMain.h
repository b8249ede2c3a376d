#pragma once

#include "app/FloatingPoint.h"
#include "app/qt/TApplication.h"

#include <QTest>

#include <clocale>

// A QtTest main whose application object is the program's own frame, so that the window's
// title and error reports go where they go in the program. Figures are written with a point.
#define TRELVANE_FRAME_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        trelvane::SetUpFloatingPoint();                                                            \
        trelvane::TApplication application(argc, argv);                                            \
        std::setlocale(LC_ALL, "C");                                                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
