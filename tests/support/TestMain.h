#pragma once

// Included ahead of every test source (tests/CMakeLists.txt): the Qt Test
// main macros (QTEST_MAIN, QTEST_GUILESS_MAIN) then run the test object
// through TestSupport::RunTests, under the rules every test keeps.

#include <QtTest/qtest.h>

#include "TestSupportCore.h"

#if defined(QT_WIDGETS_LIB)
namespace TestSupport
{
void InstallWindowSupport();
}
#define VANTREL_TEST_WINDOW_SUPPORT TestSupport::InstallWindowSupport();
#else
#define VANTREL_TEST_WINDOW_SUPPORT
#endif

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        __VA_ARGS__                                                                                          \
        VANTREL_TEST_WINDOW_SUPPORT                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return TestSupport::RunTests(&tc, argc, argv);                                                       \
    }
