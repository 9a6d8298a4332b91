// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/errors/errorreport.h"
#include "app/qtstart/startupguards.h"
#include "app/startup/resources.h"
#include "inlocale.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>
#include <xcb/xcb.h>

// An address is written in as many hex digits as a pointer holds.
#if UINTPTR_MAX > 0xFFFFFFFFU
#define ADDRESS_DIGITS "16"
// On 64-bit pointers the address 0x1234 is zero-padded to sixteen digits, and the UncaughtLine
// rows compare against that exact text for the location they give.
#define ADDRESS_0x1234 "0000000000001234"
#else
// FatalEnd's regular expressions use this as the repeat count in [0-9A-F]{8}, since the address an
// exception really leaves from cannot be known ahead; only its width is checked.
#define ADDRESS_DIGITS "8"
// The same address 0x1234, padded to the eight digits of a 32-bit pointer.
#define ADDRESS_0x1234 "00001234"
#endif

namespace {

using startup::Cause;

// One case for causeOf: a Qt message's type and text, with the state of xcb's connection, and the
// fatal cause it must yield.
struct MessageRow : tablerows::Named {
    QtMsgType type;
    const char* message;
    int connectionError; // xcb's state of Qt's connection: 0 while it works
    // nullopt means the message is not fatal and the program goes on.
    std::optional<Cause> cause;
};

class QtMessage : public testing::TestWithParam<MessageRow> {};

// The rows show that the connection state, not the wording, decides an X loss: any text with
// XCB_CONN_ERROR yields XConnectionLost, while the same "broke" words with a working connection
// (0) yield nothing; XCB_CONN_CLOSED_MEM_INSUFFICIENT is read as memory, not as the X connection.
TEST_P(QtMessage, EndsTheProgramOnlyWhereQtWouldEndItOrWaitForEver)
{
    const MessageRow& row = GetParam();
    // The message reaches causeOf as a QString decoded from UTF-8, so the rows can write it as
    // plain C strings.
    EXPECT_EQ(startup::causeOf(row.type, QString::fromUtf8(row.message), row.connectionError), row.cause);
}

// Thread-creation text counts in both Qt wordings, as critical or warning, but not in a debug
// message or when quoted mid-sentence; tablerows::byName turns each row's name into its test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtMessage,
    testing::Values(
        MessageRow{"XServerGone", QtWarningMsg,
                   "The X11 connection broke: Error occurred while reading or writing to the X server socket. (code 1)",
                   XCB_CONN_ERROR, Cause::XConnectionLost},
        MessageRow{"XServerGoneWhateverQtSaysOfIt", QtWarningMsg, "qt.qpa.xcb: a wording no Qt has used yet",
                   XCB_CONN_ERROR, Cause::XConnectionLost},
        MessageRow{"XServerGoneSaidCritically", QtCriticalMsg, "", XCB_CONN_ERROR, Cause::XConnectionLost},
        MessageRow{"XRequestTooLong", QtWarningMsg,
                   "The X11 connection broke: Maximum allowed requested length exceeded (code 4)",
                   XCB_CONN_CLOSED_REQ_LEN_EXCEED, Cause::XConnectionLost},
        MessageRow{"XConnectionOutOfMemory", QtWarningMsg, "The X11 connection broke: Insufficient memory (code 3)",
                   XCB_CONN_CLOSED_MEM_INSUFFICIENT, Cause::MemoryExhausted},
        MessageRow{"ItsWordsWhileTheConnectionWorks", QtWarningMsg,
                   "The X11 connection broke (error 1). Did the X11 server die?", 0, std::nullopt},
        MessageRow{"ThreadNotStarted", QtCriticalMsg,
                   "QThread::start: Thread creation error: Resource temporarily unavailable", 0,
                   Cause::ThreadNotStarted},
        MessageRow{"ThreadNotStartedAsQt65OnSaysIt", QtWarningMsg,
                   "QThread::start: Thread creation error (Resource temporarily unavailable)", 0,
                   Cause::ThreadNotStarted},
        MessageRow{"AnyFatal", QtFatalMsg, "Cannot mix incompatible Qt library", 0, Cause::QtFatal},
        MessageRow{"OtherWarning", QtWarningMsg, "QFont::setPixelSize: Pixel size <= 0 (0)", 0, std::nullopt},
        MessageRow{"OtherCritical", QtCriticalMsg, "QPainter::begin: Paint device returned engine == 0", 0,
                   std::nullopt},
        MessageRow{"ThreadWordedInPassing", QtWarningMsg, "Note: QThread::start failed", 0, std::nullopt},
        MessageRow{"Debug", QtDebugMsg, "QThread::start: Thread creation error", 0, std::nullopt}),
    tablerows::byName);

// How the program ends, with what it says, for each fatal cause: a child
// process runs the program's start-up guards and then meets the cause.
struct EndRow : tablerows::Named {
    const char* lang; // LANG, the locale's language, with LC_ALL and LC_MESSAGES unset
    // What the child does once the guards are set; it must end the process itself, by a fatal
    // message, an escaping exception, terminate or exit.
    std::function<void()> cause;
    const char* says; // a regular expression over standard error
};

class FatalEnd : public testing::TestWithParam<EndRow> {};

// Being noexcept, an exception leaving thrower ends in std::terminate instead of escaping to the
// death-test statement, so the guards see it as not caught.
void throwFromNoexcept(const std::function<void()>& thrower) noexcept
{
    thrower();
}

TEST_P(FatalEnd, SaysWhatHappenedInOneLineAndEndsWithStatus1)
{
    // The threadsafe style starts the child by running the test binary afresh rather than forking
    // the parent as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const EndRow& row = GetParam();
    // The locale is set before the guards read the environment, so the line comes out in row.lang;
    // every cause must end with status 1 and standard error matching row.says, anchored at both
    // ends so nothing else is printed.
    EXPECT_EXIT(
        {
            inLocale(row.lang);
            startup::guardStart(texts::Terminal::setUpFromEnvironment());
            startup::qtStarted();
            row.cause();
        },
        testing::ExitedWithCode(1), row.says);
}

// A newline inside a message is joined into a space so the whole report stays one line, and a
// message that is empty or only blanks drops the colon and text; the module in the exception rows
// is the test binary itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, FatalEnd,
    testing::Values(
        EndRow{"ThreadNotStarted", "ja_JP.UTF-8",
               [] { qCritical("QThread::start: Thread creation error: Resource temporarily unavailable"); },
               "^スレッドを開始できないため終了します。\n$"},
        EndRow{"ThreadNotStartedSaidAsAWarning", "ja_JP.UTF-8",
               [] { qWarning("QThread::start: Thread creation error (Resource temporarily unavailable)"); },
               "^スレッドを開始できないため終了します。\n$"},
        EndRow{"AllocationFailedUncaught", "ja_JP.UTF-8", [] { throwFromNoexcept([] { throw std::bad_alloc(); }); },
               "^メモリが足りないため終了します。\n$"},
        EndRow{"QtFatal", "ja_JP.UTF-8", [] { qFatal("Cannot mix incompatible Qt library\nwith this library"); },
               "^Qt の致命的なエラーのため終了します: Cannot mix incompatible Qt library with this library\n$"},
        EndRow{"QtFatalSayingNothing", "ja_JP.UTF-8", [] { qFatal("%s", ""); },
               "^Qt の致命的なエラーのため終了します。\n$"},
        EndRow{"QtFatalSayingOnlyBlanks", "C", [] { qFatal(" \n\t "); }, "^Exiting: a fatal Qt error\\.\n$"},
        EndRow{"ExceptionUncaught", "ja_JP.UTF-8",
               [] { throwFromNoexcept([] { throw std::runtime_error("event handler failed\nbadly"); }); },
               "^捕捉されない例外のため終了します: std::runtime_errorがモジュール fatalline-test の "
               "[0-9A-F]{" ADDRESS_DIGITS "} で発生しました。 event handler failed badly\\.\n$"},
        EndRow{"ExceptionUncaughtInEnglish", "C",
               [] { throwFromNoexcept([] { throw std::runtime_error("event handler failed\nbadly"); }); },
               "^Exiting: an exception was not caught: std::runtime_error in module fatalline-test at "
               "[0-9A-F]{" ADDRESS_DIGITS "}\\. event handler failed badly\\.\n$"},
        EndRow{"NothingThrownButTerminated", "ja_JP.UTF-8", [] { std::terminate(); },
               "^捕捉されない例外のため終了します。\n$"},
        EndRow{"AnIgnoredWarningGoesOnQuietly", "ja_JP.UTF-8",
               [] {
                   // A warning the guards do not treat as fatal writes nothing, so the child ends
                   // itself with status 1 and "^$" checks that standard error stayed empty.
                   qWarning("QFont::setPixelSize: Pixel size <= 0 (0)");
                   std::exit(1);
               },
               "^$"}),
    tablerows::byName);

// Quiet by default (AnIgnoredWarningGoesOnQuietly); Qt's logging variables
// bring Qt's own messages back.
TEST(QtDiagnostics, ReachStandardErrorWhenQtsLoggingIsAskedFor)
{
    // Each child is a fresh run of the binary, so the variables set in one do not reach the next.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each variable is tried alone, the other cleared, to show either by itself brings the warning
    // back; the rule "qt.qpa.*=false" leaves the warning's own category as it was.
    for (const char* variable : {"QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"}) {
        // The pattern is not anchored, so the warning may carry whatever Qt's message pattern adds
        // around it; on failure the streamed name tells which variable it was.
        EXPECT_EXIT(
            {
                qunsetenv("QT_LOGGING_RULES");
                qunsetenv("QT_MESSAGE_PATTERN");
                qputenv(variable, std::string_view(variable) == "QT_LOGGING_RULES" ? "qt.qpa.*=false" : "%{message}");
                startup::guardStart(texts::Terminal::setUpFromEnvironment());
                startup::qtStarted();
                qWarning("QFont::setPixelSize: Pixel size <= 0 (0)");
                std::exit(1);
            },
            testing::ExitedWithCode(1), "QFont::setPixelSize: Pixel size <= 0")
            << variable;
    }
}

// gcc tells of AddressSanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER 1
#endif
#endif

// The C library says the same for the limit on processes and for a full
// address space; the line tells them apart.
TEST(ThreadNotStarted, ForWantOfAddressSpaceIsSaidAsMemory)
{
#if defined(ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizers' allocator takes no address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // rlim_cur stays 0 from none{}, so once start-up is done no address space is left, while
    // rlim_max stays infinite; the same Qt text that otherwise reads as a thread not started must
    // then come out as out of memory.
    EXPECT_EXIT(
        {
            inLocale("en_US.UTF-8");
            startup::guardStart(texts::Terminal::setUpFromEnvironment());
            startup::qtStarted();
            rlimit none{};
            none.rlim_max = RLIM_INFINITY;
            ::setrlimit(RLIMIT_AS, &none);
            qCritical("QThread::start: Thread creation error: Resource temporarily unavailable");
        },
        testing::ExitedWithCode(1), "^Exiting: out of memory\\.\n$");
}

// Qt's own words on a thread it could not start, as the Qt this is built
// with says them: a user of its own, with no other process, whose limit
// start-up finds room under and Qt's thread then does not.
TEST(ThreadNotStarted, IsReadInTheWordsOfTheQtBuiltWith)
{
    // Switching to another user with setgid and setuid is only allowed as root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run as a user with no other process";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ids the robustness sweeps and the process-limit rows do not take.
    const auto user = static_cast<uid_t>(53000 + ::getpid() % 1000);
    // The limit of 50 is set while still root; any failing step exits with 2, which fails the
    // expected status 1. Lowering it to 1 after start-up makes thread.start fail, and reaching
    // _Exit(3) would mean that failure did not end the program; the line must quote 50, the limit
    // start-up saw, and its need of 2 more threads.
    EXPECT_EXIT(
        {
            inLocale("C");
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 50;
            if (::setrlimit(RLIMIT_NPROC, &limit) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                std::_Exit(2);
            startup::guardStart(texts::Terminal::setUpFromEnvironment());
            startup::qtStarted();
            limit.rlim_cur = limit.rlim_max = 1;
            ::setrlimit(RLIMIT_NPROC, &limit);
            QThread thread;
            thread.start();
            std::_Exit(3);
        },
        testing::ExitedWithCode(1),
        "^Cannot start: a thread could not be started: the limit on this user's processes and threads "
        "\\(ulimit -u\\) is 50; start-up needs 2 more threads\\.\n$");
}

// Terminals fixed in language and encoding, so the lines below do not depend on the environment.
const texts::Terminal japanese{texts::Language::Japanese, "UTF-8"};
const texts::Terminal english{texts::Language::English, "UTF-8"};

TEST(NotEnoughAddressSpace, SaysHowMuchStartUpNeeds)
{
    // Only the need, 48 MiB, appears in either wording; the limit of 100 is not named.
    const resources::Shortfall shortfall{texts::Line::NoAddressSpace, 100, 48};
    EXPECT_EQ(resources::say(shortfall, japanese),
              "メモリが足りないため起動できません。起動には空きアドレス空間が 48 MiB 必要です (ulimit -v)。\n");
    EXPECT_EQ(resources::say(shortfall, english),
              "Cannot start: out of memory. Start-up needs 48 MiB of free address space (ulimit -v).\n");
}

// Lines that name a limit say which, what it is and what start-up needs, in
// both languages.
struct LimitRow : tablerows::Named {
    // Builds the row's line for a terminal; the test calls it once for each language.
    std::function<std::string(const texts::Terminal&)> line;
    std::vector<const char*> names; // each of them in the line, in either language
};

class LimitLine : public testing::TestWithParam<LimitRow> {};

TEST_P(LimitLine, NamesTheLimitAndWhatStartUpNeeds)
{
    // Every line must end in a newline and hold no other, in both languages.
    for (const texts::Terminal& terminal : {japanese, english}) {
        const std::string line = GetParam().line(terminal);
        EXPECT_TRUE(line.ends_with('\n') && std::count(line.begin(), line.end(), '\n') == 1) << line;
        for (const char* name : GetParam().names)
            EXPECT_NE(line.find(name), std::string::npos) << name << " in " << line;
    }
}

// Captures line, limit and needed by value, so the returned function outlives this call and builds
// a fresh Shortfall for each terminal it is given.
std::function<std::string(const texts::Terminal&)> saying(texts::Line line, unsigned long long limit,
                                                          unsigned long long needed)
{
    return [=](const texts::Terminal& terminal) { return resources::say({line, limit, needed}, terminal); };
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LimitLine,
    testing::Values(LimitRow{"Data", saying(texts::Line::NoDataSpace, 20, 48), {"ulimit -d", "48 MiB"}},
                    LimitRow{"OpenFiles", saying(texts::Line::FileLimit, 7, 19), {"ulimit -n", " 7", " 19"}},
                    LimitRow{"Stack", saying(texts::Line::StackLimit, 80, 512), {"ulimit -s", "80 KiB", "512 KiB"}},
                    LimitRow{"ProcessesAndThreads", saying(texts::Line::ProcessLimit, 3, 2), {"ulimit -u", " 3", " 2"}},
                    LimitRow{"ScreenDepth", saying(texts::Line::ScreenDepth, 8, 15), {"8", "15"}}),
    tablerows::byName);

// The memory the lines name, from the bytes start-up needs.
struct MebibyteRow : tablerows::Named {
    std::size_t bytes;
    unsigned long long named;
};

class Mebibytes : public testing::TestWithParam<MebibyteRow> {};

TEST_P(Mebibytes, AreNamedWholeAndNeverLessThanNeeded)
{
    // The count is rounded up to whole mebibytes: 1 byte names 1, 1 MiB plus a byte names 2, a
    // byte under 48 MiB names 48, and 0 bytes names 0.
    EXPECT_EQ(resources::mebibytes(GetParam().bytes), GetParam().named);
}

constexpr std::size_t mebibyte = std::size_t{1} << 20;

INSTANTIATE_TEST_SUITE_P(Rows, Mebibytes,
                         testing::Values(MebibyteRow{"Nothing", 0, 0}, MebibyteRow{"OneByte", 1, 1},
                                         MebibyteRow{"OneMebibyte", mebibyte, 1},
                                         MebibyteRow{"AByteOverOneMebibyte", mebibyte + 1, 2},
                                         MebibyteRow{"AByteUnder48Mebibytes", 48 * mebibyte - 1, 48},
                                         MebibyteRow{"48Mebibytes", 48 * mebibyte, 48}),
                         tablerows::byName);

// An exception that nothing caught, as its line tells it: where the message
// is empty, the line ends with the sentence about where it was thrown.
struct UncaughtRow : tablerows::Named {
    const texts::Terminal* terminal;
    const char* message;
    const char* says;
};

class UncaughtLine : public testing::TestWithParam<UncaughtRow> {};

TEST_P(UncaughtLine, NamesWhatWasThrownWhereAndItsMessage)
{
    const UncaughtRow& row = GetParam();
    // The location gives module "stereogram" and address 0x1234, which the expected lines print
    // zero-padded to pointer width.
    const errors::CaughtException caught{"std::runtime_error", row.message, {true, "stereogram", 0x1234}};
    EXPECT_EQ(startup::uncaughtLine(caught, *row.terminal), row.says);
}

// With an empty message the line ends right after the sentence about where it was thrown, with no
// empty message appended.
INSTANTIATE_TEST_SUITE_P(
    Rows, UncaughtLine,
    testing::Values(
        UncaughtRow{"WithAMessage", &english, "it failed",
                    "Exiting: an exception was not caught: std::runtime_error in module stereogram at " ADDRESS_0x1234
                    ". it failed.\n"},
        UncaughtRow{"WithAnEmptyMessage", &english, "",
                    "Exiting: an exception was not caught: std::runtime_error in module stereogram at " ADDRESS_0x1234
                    ".\n"},
        UncaughtRow{"WithAnEmptyMessageInJapanese", &japanese, "",
                    "捕捉されない例外のため終了します: std::runtime_errorがモジュール stereogram の " ADDRESS_0x1234
                    " で発生しました。\n"}),
    tablerows::byName);

// The screens the picture can be shown on, by their bits a pixel.
struct DepthRow : tablerows::Named {
    int depth;
    bool shows;
};

class ScreenDepth : public testing::TestWithParam<DepthRow> {};

// The rows pin the boundary: 14 bits and below cannot show the picture, 15 bits and above can.
TEST_P(ScreenDepth, ShowsThePictureFrom15BitsUp)
{
    EXPECT_EQ(startup::screenShowsPicture(GetParam().depth), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenDepth,
                         testing::Values(DepthRow{"Monochrome", 1, false}, DepthRow{"PseudoColour8Bits", 8, false},
                                         DepthRow{"Bits14", 14, false}, DepthRow{"HighColour15Bits", 15, true},
                                         DepthRow{"HighColour16Bits", 16, true}, DepthRow{"TrueColour24Bits", 24, true},
                                         DepthRow{"DeepColour30Bits", 30, true}, DepthRow{"Bits32", 32, true}),
                         tablerows::byName);

} // namespace
