// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

// The fatal ends where memory has run out for good: this program's allocator
// refuses every allocation once told to, so it runs as a test program of its
// own, and not under the sanitizers, whose allocator is the process's.
#include "app/startup/startupguards.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

// The C library's own allocator, under the names it keeps for a program that
// replaces malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<bool> refusing{false};

// Every allocation from here on fails, as where the system has no memory left.
void refuseEveryAllocation()
{
    refusing.store(true);
}

void* refused()
{
    errno = ENOMEM;
    return nullptr;
}

} // namespace

// operator new, Qt's containers and the C library's own callers all come here.
extern "C" {
void* malloc(std::size_t size) noexcept
{
    return refusing.load(std::memory_order_relaxed) ? refused() : __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    return refusing.load(std::memory_order_relaxed) ? refused() : __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept
{
    return refusing.load(std::memory_order_relaxed) ? refused() : __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return refusing.load(std::memory_order_relaxed) ? refused() : __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}
int posix_memalign(void** pointer, std::size_t alignment, std::size_t size) noexcept
{
    void* allocated = memalign(alignment, size);
    if (!allocated)
        return ENOMEM;
    *pointer = allocated;
    return 0;
}
void free(void* pointer) noexcept
{
    __libc_free(pointer);
}
}

namespace {

// Where the program ends, and how its line reads in each language.
struct WayOutRow : tablerows::Named {
    void (*wayOut)(); // reached with every allocation refused
    const char* english;
    const char* japanese;
};

class NoMemoryLeft : public testing::TestWithParam<WayOutRow> {};

template <typename Exception>
[[noreturn]] void throwUncaught(const Exception& exception) noexcept
{
    throw exception; // out of a noexcept function: std::terminate
}

void uncaughtBadAlloc()
{
    const std::bad_alloc exception;
    refuseEveryAllocation();
    throwUncaught(exception);
}

void uncaughtOtherException()
{
    // Made while there is memory; a copy shares its message.
    const std::runtime_error exception("the event handler failed");
    refuseEveryAllocation();
    throwUncaught(exception);
}

void qtFatalMessage()
{
    // Qt's handler is handed what Qt composed while it still could.
    const QtMessageHandler handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    const QString message = QStringLiteral("Cannot mix incompatible Qt library");
    const QMessageLogContext context;
    refuseEveryAllocation();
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
                for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
                    qunsetenv(name);
                qputenv("LANG", lang);
                startup::guardStart(texts::Terminal::ofThisProcess());
                startup::qtStarted();
                row.wayOut();
            },
            testing::ExitedWithCode(1), std::string("^") + line + "\n$");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NoMemoryLeft,
    testing::Values(WayOutRow{"UncaughtBadAlloc", uncaughtBadAlloc, "Exiting: out of memory\\.",
                              "メモリが足りないため終了します。"},
                    WayOutRow{"UncaughtOtherException", uncaughtOtherException,
                              "Exiting: an exception was not caught\\.", "捕捉されない例外のため終了します。"},
                    WayOutRow{"QtFatalMessage", qtFatalMessage, "Exiting: a fatal Qt error\\.",
                              "Qt の致命的なエラーのため終了します。"}),
    tablerows::byName);

// The allocator does refuse: without it the rows above would prove nothing.
TEST(NoMemoryLeft, MeansEveryAllocationFails)
{
    EXPECT_EXIT(
        {
            void* (*volatile allocate)(std::size_t) = std::malloc;
            refuseEveryAllocation();
            std::_Exit(allocate(1) == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
