// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/qtstart/qtenvironment.h"
#include "app/startup/resources.h"
#include "app/window/accessibility.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct DisplayRow : tablerows::Named {
    const char* display; // DISPLAY
    bool local;
};

class Display : public testing::TestWithParam<DisplayRow> {};

TEST_P(Display, IsReachedThroughTheServersLocalSocketOnlyWithoutAHost)
{
    EXPECT_EQ(qtenvironment::throughLocalSocket(GetParam().display), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Display,
    testing::Values(DisplayRow{"NumberOnly", ":0", true}, DisplayRow{"NumberAndScreen", ":1.0", true},
                    DisplayRow{"HostUnix", "unix:0", true}, DisplayRow{"UnixProtocol", "unix/:2", true},
                    DisplayRow{"UnixProtocolWithAHost", "unix/box:2", true},
                    DisplayRow{"UnixProtocolWithAHostEndingInAColon", "unix/h::0", true},
                    DisplayRow{"SocketPath", "/tmp/.X11-unix/X0", true}, DisplayRow{"NotSet", "", true},
                    DisplayRow{"Localhost", "localhost:10.0", false},
                    DisplayRow{"LoopbackAddress", "127.0.0.1:50", false},
                    DisplayRow{"RemoteHost", "far.example:0", false}, DisplayRow{"Ipv6", "[::1]:0", false},
                    DisplayRow{"TcpProtocol", "tcp/box:0", false}, DisplayRow{"Inet6Protocol", "inet6/box:0", false},
                    DisplayRow{"DecNet", "node::0", false}),
    tablerows::byName);

// Environment variables a test changes, put back as they were when it ends.
class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_saved.emplace_back(name, get(name));
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            set(name, value ? value->c_str() : nullptr);
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

    // Null: not set.
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static std::optional<std::string> get(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

std::optional<std::string> text(const char* value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// What stands at $XDG_RUNTIME_DIR/bus, where libdbus looks for the session bus.
enum class AtBus { Nothing, Socket, File };

struct BusRow : tablerows::Named {
    const char* address; // DBUS_SESSION_BUS_ADDRESS before; null: not set
    AtBus atBus;
    const char* after;  // and after; null: not set
    const char* portal; // QT_NO_XDG_DESKTOP_PORTAL after; null: not set
};

// The variables the rule reads, set as a row says and put back afterwards.
class SessionBus : public testing::TestWithParam<BusRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
        unsetenv("AT_SPI_BUS_ADDRESS");
        unsetenv("QT_NO_XDG_DESKTOP_PORTAL");
    }
    void TearDown() override
    {
        if (listening >= 0)
            close(listening);
    }

    // A socket listening at `path`, as a session bus's.
    void listenAt(const std::string& path)
    {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listening, 1), 0);
    }

    SavedEnvironment saved{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "AT_SPI_BUS_ADDRESS",
                           "QT_NO_XDG_DESKTOP_PORTAL"};
    QTemporaryDir runtime;
    int listening = -1;
};

TEST_P(SessionBus, IsLeftToLibdbusToFindOrSwitchedOffBeforeItCouldStartOne)
{
    const BusRow& row = GetParam();
    SavedEnvironment::set("DBUS_SESSION_BUS_ADDRESS", row.address);
    const std::string bus = runtime.filePath(QStringLiteral("bus")).toStdString();
    if (row.atBus == AtBus::Socket)
        listenAt(bus);
    if (row.atBus == AtBus::File) {
        std::FILE* file = std::fopen(bus.c_str(), "w");
        ASSERT_NE(file, nullptr) << bus;
        std::fclose(file);
    }

    qtenvironment::setBeforeQtStarts();

    EXPECT_EQ(SavedEnvironment::get("DBUS_SESSION_BUS_ADDRESS"), text(row.after));
    // With no bus, Qt is kept from asking the desktop portal on it.
    EXPECT_EQ(SavedEnvironment::get("QT_NO_XDG_DESKTOP_PORTAL"), text(row.portal));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionBus,
    testing::Values(BusRow{"AnAddressGivenIsKept", "unix:path=/run/user/1000/bus", AtBus::Nothing,
                           "unix:path=/run/user/1000/bus", nullptr},
                    BusRow{"ABusSocketInTheRuntimeDirectoryIsFoundByLibdbus", nullptr, AtBus::Socket, nullptr, nullptr},
                    BusRow{"NoBusAnywhereSwitchesAutolaunchOff", nullptr, AtBus::Nothing, "disabled:", "1"},
                    BusRow{"AFileThatIsNoSocketSwitchesAutolaunchOff", nullptr, AtBus::File, "disabled:", "1"},
                    BusRow{"AnEmptyAddressCountsAsNone", "", AtBus::Nothing, "disabled:", "1"}),
    tablerows::byName);

// Which accessibility bus Qt is told of: the one AT-SPI announces on the X
// root window only where the session bus, through which Qt would find it, is
// switched off, and never in place of one the user named.
struct AccessibilityBusRow : tablerows::Named {
    const char* sessionBus;       // DBUS_SESSION_BUS_ADDRESS
    const char* accessibilityBus; // AT_SPI_BUS_ADDRESS
    bool takesAnnounced;
};

class AccessibilityBus : public testing::TestWithParam<AccessibilityBusRow> {};

TEST_P(AccessibilityBus, IsTheAnnouncedOneOnlyWhereNeitherBusIsKnown)
{
    const AccessibilityBusRow& row = GetParam();
    EXPECT_EQ(accessibility::takesAnnouncedAccessibilityBus(row.sessionBus, row.accessibilityBus), row.takesAnnounced);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AccessibilityBus,
    testing::Values(AccessibilityBusRow{"SessionBusSwitchedOffAndNoneNamed", "disabled:", "", true},
                    AccessibilityBusRow{"TheUsersOwnIsKept", "disabled:", "unix:path=/run/user/1000/at-spi", false},
                    AccessibilityBusRow{"FoundThroughTheSessionBus", "unix:path=/run/user/1000/bus", "", false}),
    tablerows::byName);

// Qt's scale variables would scale the window and every dot of the picture,
// whose dots are the screen's pixels: they are removed before Qt starts.
struct ScaleRow : tablerows::Named {
    const char* variable;
    const char* value;
};

class ScaleVariable : public testing::TestWithParam<ScaleRow> {};

TEST_P(ScaleVariable, IsRemovedBeforeQtStarts)
{
    const SavedEnvironment saved{"QT_SCALE_FACTOR",          "QT_SCREEN_SCALE_FACTORS",   "QT_USE_PHYSICAL_DPI",
                                 "QT_QPA_PLATFORM",          "QT_ENABLE_HIGHDPI_SCALING", "QT_XCB_NO_MITSHM",
                                 "DBUS_SESSION_BUS_ADDRESS", "QT_NO_XDG_DESKTOP_PORTAL"};
    setenv(GetParam().variable, GetParam().value, 1);
    qtenvironment::setBeforeQtStarts();
    EXPECT_EQ(SavedEnvironment::get(GetParam().variable), text(nullptr));
    EXPECT_EQ(SavedEnvironment::get("QT_ENABLE_HIGHDPI_SCALING"), "0");
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaleVariable,
                         testing::Values(ScaleRow{"ScaleFactor", "QT_SCALE_FACTOR", "2"},
                                         ScaleRow{"ScreenScaleFactors", "QT_SCREEN_SCALE_FACTORS", "2"},
                                         ScaleRow{"PhysicalDpi", "QT_USE_PHYSICAL_DPI", "1"}),
                         tablerows::byName);

struct SharedMemoryRow : tablerows::Named {
    const char* display;
    const char* noMitShm; // QT_XCB_NO_MITSHM after; null: not set
};

class SharedMemoryImages : public testing::TestWithParam<SharedMemoryRow> {
protected:
    SavedEnvironment saved{
        "DISPLAY",         "QT_XCB_NO_MITSHM",        "QT_QPA_PLATFORM",     "QT_ENABLE_HIGHDPI_SCALING",
        "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_USE_PHYSICAL_DPI", "SESSION_MANAGER"};
};

TEST_P(SharedMemoryImages, AreSwitchedOffForQtOnlyWhereTheDisplayIsReachedOverTheNetwork)
{
    setenv("DISPLAY", GetParam().display, 1);
    unsetenv("QT_XCB_NO_MITSHM");
    qtenvironment::setBeforeQtStarts();
    EXPECT_EQ(SavedEnvironment::get("QT_XCB_NO_MITSHM"), text(GetParam().noMitShm));
}

INSTANTIATE_TEST_SUITE_P(Rows, SharedMemoryImages,
                         testing::Values(SharedMemoryRow{"LocalDisplay", ":0", nullptr},
                                         SharedMemoryRow{"DisplayOverTcp", "localhost:10.0", "1"},
                                         SharedMemoryRow{"RemoteHost", "far.example:0", "1"}),
                         tablerows::byName);

constexpr rlim_t unlimited = RLIM_INFINITY;

struct LimitRow : tablerows::Named {
    rlim_t soft;
    rlim_t hard;
    rlim_t needed;
    rlim_t raised;
};

class SoftLimit : public testing::TestWithParam<LimitRow> {};

TEST_P(SoftLimit, RisesAsFarAsNeededWhereTheHardLimitAllows)
{
    const LimitRow& row = GetParam();
    EXPECT_EQ(resources::raisedSoftLimit(row.soft, row.hard, row.needed), row.raised);
}

INSTANTIATE_TEST_SUITE_P(Rows, SoftLimit,
                         testing::Values(LimitRow{"EnoughStaysAsItIs", 1024, 4096, 20, 1024},
                                         LimitRow{"JustEnough", 20, 20, 20, 20},
                                         LimitRow{"UnlimitedStays", unlimited, unlimited, 20, unlimited},
                                         LimitRow{"BelowARoomierHardLimit", 5, 4096, 20, 20},
                                         LimitRow{"BelowAnUnlimitedHardLimit", 5, unlimited, 20, 20},
                                         LimitRow{"AsFarAsTheHardLimitWhereThatIsShort", 5, 12, 20, 12},
                                         LimitRow{"NowhereWhereTheHardLimitIsReached", 12, 12, 20, 12}),
                         tablerows::byName);

// Whether the limits on open files and the stack that start-up could not
// raise leave it enough, and if not, which is short first, and the number
// start-up needs of it (the descriptors open already and 14 more; a stack of
// 512 KiB).
enum class ShortLimit { Nothing, Files, Stack };

struct ShortfallRow : tablerows::Named {
    rlim_t files;
    rlim_t openFiles;
    rlim_t stackKiB;
    ShortLimit says;
    rlim_t needed; // as the line names it
};

class Shortfall : public testing::TestWithParam<ShortfallRow> {};

TEST_P(Shortfall, NamesTheFirstLimitShortAndWhatStartUpNeedsOfIt)
{
    const ShortfallRow& row = GetParam();
    constexpr rlim_t kibibyte = 1024;
    const rlim_t stack = row.stackKiB == unlimited ? unlimited : row.stackKiB * kibibyte;
    std::optional<resources::Shortfall> expected;
    if (row.says == ShortLimit::Files)
        expected = resources::Shortfall{texts::Line::FileLimit, row.files, row.needed};
    else if (row.says == ShortLimit::Stack)
        expected = resources::Shortfall{texts::Line::StackLimit, row.stackKiB, row.needed};
    EXPECT_EQ(resources::filesOrStackShortfall(row.files, row.openFiles, stack), expected);
}

constexpr rlim_t roomyStack = 8192; // KiB, as most systems set it

INSTANTIATE_TEST_SUITE_P(
    Rows, Shortfall,
    testing::Values(ShortfallRow{"FilesForThoseOpenAnd14More", 17, 3, roomyStack, ShortLimit::Nothing, 0},
                    ShortfallRow{"OneFileShort", 16, 3, roomyStack, ShortLimit::Files, 17},
                    ShortfallRow{"FilesShortWithManyOpen", 20, 10, roomyStack, ShortLimit::Files, 24},
                    ShortfallRow{"NoFileLimit", unlimited, 0, roomyStack, ShortLimit::Nothing, 0},
                    ShortfallRow{"JustTheStackNeeded", unlimited, 0, 512, ShortLimit::Nothing, 0},
                    ShortfallRow{"AStackOneKibibyteShort", unlimited, 0, 511, ShortLimit::Stack, 512},
                    ShortfallRow{"AStackOf300KiB", unlimited, 0, 300, ShortLimit::Stack, 512},
                    ShortfallRow{"NoStackLimit", unlimited, 0, unlimited, ShortLimit::Nothing, 0},
                    ShortfallRow{"FilesSaidFirstWhereBothAreShort", 16, 3, 300, ShortLimit::Files, 17}),
    tablerows::byName);

// The limit on a user's processes counts its threads too: start-up finds
// one too small for Qt's two threads before Qt starts, where Qt would wait
// for ever. The limit applies to a user that runs no other process: a child
// becomes one (root may take any user id; for anyone else the limit is
// already spent on their own processes).
struct ProcessRow : tablerows::Named {
    rlim_t limit;
    bool isShort;
};

class ProcessLimit : public testing::TestWithParam<ProcessRow> {};

TEST_P(ProcessLimit, IsFoundShortBeforeQtStartsItsThreads)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to become a user that runs no process";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ProcessRow& row = GetParam();
    // Ids the robustness sweeps do not take.
    const auto user = static_cast<uid_t>(52000 + getpid() % 1000);
    const rlimit limit{row.limit, row.limit};
    std::optional<resources::Shortfall> expected;
    if (row.isShort)
        expected = resources::Shortfall{texts::Line::ProcessLimit, row.limit, resources::qtThreads};
    EXPECT_EXIT(
        {
            if (setgid(user) != 0 || setuid(user) != 0 || setrlimit(RLIMIT_NPROC, &limit) != 0)
                std::_Exit(2);
            std::_Exit(resources::startUpShortfall(resources::processLimit()) == expected ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Whose processes the limit holds: root's are not held to it, and an
// unlimited one holds nobody.
struct ProcessLimitForRow : tablerows::Named {
    uid_t user;
    rlim_t limit;
    std::optional<rlim_t> applies;
};

class ProcessLimitFor : public testing::TestWithParam<ProcessLimitForRow> {};

TEST_P(ProcessLimitFor, HoldsEveryUserButRoot)
{
    const ProcessLimitForRow& row = GetParam();
    EXPECT_EQ(resources::processLimitFor(row.user, row.limit), row.applies);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProcessLimitFor,
                         testing::Values(ProcessLimitForRow{"AnOrdinaryUser", 1000, 30, 30},
                                         ProcessLimitForRow{"RootIsNotHeldToIt", 0, 30, std::nullopt},
                                         ProcessLimitForRow{"UnlimitedHoldsNobody", 1000, unlimited, std::nullopt}),
                         tablerows::byName);

INSTANTIATE_TEST_SUITE_P(Rows, ProcessLimit,
                         testing::Values(ProcessRow{"ThisProcessAlone", 1, true},
                                         ProcessRow{"RoomForOneThreadOfTwo", 2, true},
                                         ProcessRow{"RoomForBothThreads", 3, false}),
                         tablerows::byName);

// Descriptors the process holds, counted by the kernel's own list of them.
rlim_t openDescriptors()
{
    rlim_t count = 0;
    if (DIR* directory = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(directory))
            count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(directory);
        --count; // the directory's own
    }
    return count;
}

// A process started with descriptors open beyond the standard three.
void openThree()
{
    for (int i = 0; i < 3; ++i) {
        if (open("/dev/null", O_RDONLY) < 0)
            std::_Exit(2);
    }
}

// The status a child ends with: 0 where the line for a file limit one short
// names the descriptors open and startUpFiles more.
int fileLineStatus()
{
    openThree();
    const rlim_t needed = openDescriptors() + resources::startUpFiles;
    const rlimit files{needed - 1, needed - 1};
    if (setrlimit(RLIMIT_NOFILE, &files) != 0)
        return 2;
    const resources::Shortfall expected{texts::Line::FileLimit, needed - 1, needed};
    return resources::startUpShortfall(resources::processLimit()) == expected ? 0 : 1;
}

// The status a child ends with: 0 where start-up raises a short soft file
// limit to the descriptors open and startUpFiles more.
int raisedFileLimitStatus()
{
    openThree();
    const rlim_t needed = openDescriptors() + resources::startUpFiles;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_max < needed)
        return 3;
    files.rlim_cur = resources::startUpFiles;
    if (setrlimit(RLIMIT_NOFILE, &files) != 0)
        return 2;
    resources::raiseFilesAndStack();
    getrlimit(RLIMIT_NOFILE, &files);
    return files.rlim_cur == needed ? 0 : 1;
}

TEST(OpenDescriptors, CountInTheFilesTheLineNames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(fileLineStatus()), testing::ExitedWithCode(0), "");
}

TEST(OpenDescriptors, CountInTheSoftLimitStartUpRaises)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(raisedFileLimitStatus()), testing::ExitedWithCode(0), "");
}

// A thread's stack, as the C library gives one to a thread started without
// asking for a size, as Qt starts its own.
std::size_t newThreadsStack()
{
    std::size_t size = 0;
    pthread_t thread{};
    const auto measure = [](void* result) -> void* {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstacksize(&attributes, static_cast<std::size_t*>(result));
            pthread_attr_destroy(&attributes);
        }
        return nullptr;
    };
    if (pthread_create(&thread, nullptr, measure, &size) == 0)
        pthread_join(thread, nullptr);
    return size;
}

// The status a child ends with: 0 where, started under a soft stack limit of
// 64 KiB and so with threads' stacks of that size, its new threads get the
// stack start-up raises the limit to.
int raisedThreadStackStatus()
{
    constexpr std::size_t started = 64 * 1024;
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    if (stack.rlim_max < resources::startUpStack)
        return 3;
    // As the C library sets it for a process started under that limit.
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return 2;
    pthread_attr_setstacksize(&attributes, started);
    pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
    stack.rlim_cur = started;
    if (setrlimit(RLIMIT_STACK, &stack) != 0 || newThreadsStack() >= resources::startUpStack)
        return 2;
    resources::raiseFilesAndStack();
    return newThreadsStack() >= resources::startUpStack ? 0 : 1;
}

TEST(ThreadStack, OfNewThreadsGrowsWithTheStackLimitStartUpRaises)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(raisedThreadStackStatus()), testing::ExitedWithCode(0), "");
}

} // namespace
