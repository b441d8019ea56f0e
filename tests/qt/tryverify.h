// Qt Test's waiting check, usable under -Wconversion with every Qt the game builds against.
#pragma once

#include <QtTest>

// Qt 6.8's QTRY_VERIFY narrows a std::chrono millisecond count to int inside its own
// expansion. The narrowing is Qt's, not the test's, so the warning is silenced for that
// expansion alone and stays on for everything the test itself writes.
#define TRY_VERIFY(expr)                                                          \
    do {                                                                          \
        QT_WARNING_PUSH QT_WARNING_DISABLE_GCC("-Wconversion") QTRY_VERIFY(expr); \
        QT_WARNING_POP                                                            \
    } while (false)
