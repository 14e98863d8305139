#pragma once

#include "client_ui/IApplication.h"
#include "dialogs/Dialogs.h"

#include <QTest>

// main() of a client UI test: the client's own application object (key preview, error box),
// dialogs answered by the test.
#define QUORVEL_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        quorvel::IApplication app(argc, argv);                                                     \
        quorvel::Dialogs::setTestMode(true);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
