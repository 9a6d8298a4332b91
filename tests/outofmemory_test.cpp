// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

// The fatal ends where memory has run out for good: every allocation is
// refused from the fault on.
#include "app/qtstart/startupguards.h"
#include "inlocale.h"
#include "refusingallocator.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Where the program ends, and how its line reads in each language.
struct WayOutRow : tablerows::Named {
    void (*wayOut)(); // reached with every allocation refused
    const char* english;
    const char* japanese;
};

class NoMemoryLeft : public testing::TestWithParam<WayOutRow> {};

// Lets what `thrower` throws out of a noexcept function, where
// std::terminate meets it.
void throwFromNoexcept(void (*thrower)()) noexcept
{
    thrower();
}

void uncaughtBadAlloc()
{
    refusingallocator::refuseEveryAllocation();
    throwFromNoexcept([] { throw std::bad_alloc(); });
}

void uncaughtOtherException()
{
    // Made while there is memory; the exception thrown shares its message.
    static const std::runtime_error made("the event handler failed");
    refusingallocator::refuseEveryAllocation();
    throwFromNoexcept([] { throw made; });
}

void qtFatalMessage()
{
    // Qt's handler is handed what Qt composed while it still could.
    const QtMessageHandler handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    const QString message = QStringLiteral("Cannot mix incompatible Qt library");
    const QMessageLogContext context;
    refusingallocator::refuseEveryAllocation();
    handler(QtFatalMsg, context, message);
}

TEST_P(NoMemoryLeft, EveryWayOutSaysItsLineAndEndsWithStatus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const WayOutRow& row = GetParam();
    for (const auto& [lang, line] : {std::pair{"C", row.english}, std::pair{"ja_JP.UTF-8", row.japanese}}) {
        SCOPED_TRACE(lang);
        EXPECT_EXIT(
            {
                inLocale(lang);
                startup::guardStart(texts::Terminal::setUpFromEnvironment());
                startup::qtStarted();
                row.wayOut();
            },
            testing::ExitedWithCode(1), std::string("^") + line + "\n$");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NoMemoryLeft,
                         testing::Values(WayOutRow{"UncaughtBadAlloc", uncaughtBadAlloc, "Exiting: out of memory\\.",
                                                   "メモリが足りないため終了します。"},
                                         WayOutRow{"UncaughtOtherException", uncaughtOtherException,
                                                   "Exiting: an exception was not caught\\.",
                                                   "捕捉されない例外のため終了します。"},
                                         WayOutRow{"QtFatalMessage", qtFatalMessage, "Exiting: a fatal Qt error\\.",
                                                   "Qt の致命的なエラーのため終了します。"}),
                         tablerows::byName);

// The allocator does refuse: without it the rows above would prove nothing.
TEST(RefusingAllocator, RefusesEveryAllocationOnceToldTo)
{
    EXPECT_EXIT(
        {
            void* (*volatile allocate)(std::size_t) = std::malloc;
            refusingallocator::refuseEveryAllocation();
            std::_Exit(allocate(1) == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
