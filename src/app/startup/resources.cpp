// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/startup/resources.h"

#include "app/startup/commandline.h"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace resources {

namespace {

constexpr rlim_t kibibyte = 1024;
// Above this many, counting the descriptors already open costs more than it
// tells: nothing starts a program with a thousand of them.
constexpr rlim_t countedDescriptors = 1024;

rlimit limitOf(int resource)
{
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    ::getrlimit(resource, &limit);
    return limit;
}

// A descriptor takes the lowest free number, and fails where that number
// reaches the limit. Those the program was started with count wherever they
// are, since a raised limit reaches them.
rlim_t openDescriptors()
{
    rlim_t open = 0;
    for (int fd = 0; rlim_t(fd) < countedDescriptors; ++fd)
        open += ::fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    return open;
}

void raiseSoftLimit(int resource, rlim_t needed)
{
    rlimit limit = limitOf(resource);
    const rlim_t raised = raisedSoftLimit(limit.rlim_cur, limit.rlim_max, needed);
    if (raised == limit.rlim_cur)
        return;
    limit.rlim_cur = raised;
    ::setrlimit(resource, &limit);
}

// The stack the C library gives a new thread: the soft stack limit, or where
// that is unlimited, the C library's own default for the machine.
std::size_t threadStack()
{
    const rlim_t stack = limitOf(RLIMIT_STACK).rlim_cur;
    if (stack != RLIM_INFINITY)
        return std::size_t(stack);
    std::size_t size = 0;
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        ::pthread_attr_getstacksize(&attributes, &size);
        ::pthread_attr_destroy(&attributes);
    }
    return size;
}

// Whether `size` bytes with `protection` are there to be had: reserved
// without being touched, and given back at once. The address-space limit
// counts any mapping, the data limit only writable ones.
bool canReserve(std::size_t size, int protection)
{
    void* reserved = ::mmap(nullptr, size, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return false;
    ::munmap(reserved, size);
    return true;
}

// Whether Qt's threads can run at once beside this one: each is started and
// waits until all are, or one could not be.
bool qtThreadsCanRun()
{
    pthread_mutex_t hold = PTHREAD_MUTEX_INITIALIZER;
    ::pthread_mutex_lock(&hold);
    const auto wait = [](void* mutex) -> void* {
        ::pthread_mutex_lock(static_cast<pthread_mutex_t*>(mutex));
        ::pthread_mutex_unlock(static_cast<pthread_mutex_t*>(mutex));
        return nullptr;
    };
    std::array<pthread_t, qtThreads> started{};
    unsigned running = 0;
    while (running < qtThreads && ::pthread_create(&started[running], nullptr, wait, &hold) == 0)
        ++running;
    ::pthread_mutex_unlock(&hold);
    for (unsigned i = 0; i < running; ++i)
        ::pthread_join(started[i], nullptr);
    return running == qtThreads;
}

} // namespace

rlim_t raisedSoftLimit(rlim_t soft, rlim_t hard, rlim_t needed)
{
    if (soft == RLIM_INFINITY || soft >= needed)
        return soft;
    return hard == RLIM_INFINITY ? needed : std::max(soft, std::min(hard, needed));
}

void raiseFilesAndStack()
{
    if (limitOf(RLIMIT_NOFILE).rlim_cur < countedDescriptors)
        raiseSoftLimit(RLIMIT_NOFILE, openDescriptors() + startUpFiles);
    if (limitOf(RLIMIT_STACK).rlim_cur >= startUpStack)
        return;
    raiseSoftLimit(RLIMIT_STACK, startUpStack);
    // The C library sized new threads' stacks by the limit the process
    // started with; the main thread's grows to the new limit by itself.
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        ::pthread_attr_setstacksize(&attributes, threadStack());
        ::pthread_setattr_default_np(&attributes);
        ::pthread_attr_destroy(&attributes);
    }
}

std::optional<Shortfall> filesOrStackShortfall(rlim_t fileLimit, rlim_t openFiles, rlim_t stackLimit)
{
    if (const rlim_t needed = openFiles + startUpFiles; fileLimit < needed)
        return Shortfall{texts::Line::FileLimit, fileLimit, needed};
    if (stackLimit < startUpStack)
        return Shortfall{texts::Line::StackLimit, stackLimit / kibibyte, startUpStack / kibibyte};
    return std::nullopt;
}

std::optional<Shortfall> memoryShortfall()
{
    // Inaccessible for the address-space limit, writable for the data limit.
    const std::size_t needed = startUpAddressSpace + qtThreads * threadStack();
    if (const rlim_t addressSpace = limitOf(RLIMIT_AS).rlim_cur;
        addressSpace != RLIM_INFINITY && !canReserve(needed, PROT_NONE))
        return Shortfall{texts::Line::NoAddressSpace, addressSpace >> 20, mebibytes(needed)};
    if (const rlim_t data = limitOf(RLIMIT_DATA).rlim_cur;
        data != RLIM_INFINITY && !canReserve(needed, PROT_READ | PROT_WRITE))
        return Shortfall{texts::Line::NoDataSpace, data >> 20, mebibytes(needed)};
    return std::nullopt;
}

std::optional<Shortfall> startUpShortfall(std::optional<rlim_t> processes)
{
    const rlim_t files = limitOf(RLIMIT_NOFILE).rlim_cur;
    if (auto shortfall = filesOrStackShortfall(files, files < countedDescriptors ? openDescriptors() : 0,
                                               limitOf(RLIMIT_STACK).rlim_cur))
        return shortfall;
    if (auto shortfall = memoryShortfall())
        return shortfall;
    if (processes && !qtThreadsCanRun())
        return Shortfall{threadStackFits() ? texts::Line::ProcessLimit : texts::Line::OutOfMemory, *processes,
                         qtThreads};
    return std::nullopt;
}

std::string say(const Shortfall& shortfall, const texts::Terminal& terminal)
{
    return texts::line(shortfall.line, terminal, {std::to_string(shortfall.limit), std::to_string(shortfall.needed)});
}

bool threadStackFits()
{
    return canReserve(threadStack(), PROT_READ | PROT_WRITE);
}

std::optional<rlim_t> processLimit()
{
    return processLimitFor(::geteuid(), limitOf(RLIMIT_NPROC).rlim_cur);
}

std::optional<rlim_t> processLimitFor(uid_t effectiveUser, rlim_t softLimit)
{
    if (effectiveUser == 0 || softLimit == RLIM_INFINITY)
        return std::nullopt;
    return softLimit;
}

void raiseLimitsAndCheckMemory(int argc, char** argv, char** environment)
{
    // The C library takes the environment in its own initialiser, which has
    // not run yet; it sets the same.
    if (!environ)
        environ = environment;
    if (commandline::parse(argc, argv).answer != commandline::Answer::None)
        return;
    raiseFilesAndStack();
    if (const std::optional<Shortfall> shortfall = memoryShortfall()) {
        // What little is left says the line: the C library's heap grows by
        // the pages asked for, not by its usual 128 KiB of slack.
        ::mallopt(M_TOP_PAD, 0);
        texts::sayAndEnd(say(*shortfall, texts::Terminal::setUpFromEnvironment()));
    }
}

unsigned long long mebibytes(std::size_t bytes)
{
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    return (bytes + mebibyte - 1) / mebibyte;
}

} // namespace resources
