// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include "app/texts/terminal.h"

#include <cstddef>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>

// What start-up needs of the system: open files, the stack, memory, and room
// among the user's processes for Qt's threads. Short of them, libraries under
// Qt crash (GLib on its wake-up pipe, Xlib and fontconfig on the stack,
// fontconfig without memory) or wait for ever (xcb without memory, Qt for a
// thread it could not start) instead of failing; so start-up checks first and
// says which limit is short. The user's limits are left as set, but for the
// soft limits on open files and the stack, which start-up raises as far as it
// needs where they are short. Uses the C library alone: the pre-initialiser
// checks memory before any library's initialiser has run.
namespace resources {

// Descriptors start-up opens and keeps open at once, beyond those the program
// was started with: measured as at most 7 (the X connection, GLib's and Qt's
// wake-ups, D-Bus's and fontconfig's files), doubled for other desktops.
inline constexpr rlim_t startUpFiles = 14;
// The main thread's stack as start-up uses it: measured at under 96 KiB
// (fontconfig's XML parser, Xlib's locale code, Qt's xkb set-up), taken
// several times over for other fonts, locales and desktops. Qt's threads get
// the same.
inline constexpr rlim_t startUpStack = rlim_t{512} * 1024;
// Memory start-up takes beyond what the process holds when it checks, up to
// the window's first showing, the stacks of Qt's threads apart: measured as
// the smallest RLIMIT_AS under which the window appeared, less the process's
// size at entry and the thread stacks, with a margin for other fonts, locales
// and libraries.
inline constexpr std::size_t startUpAddressSpace = std::size_t{32} << 20;
// The threads Qt starts before the window is shown: the xcb event reader and
// the D-Bus connection manager.
inline constexpr unsigned qtThreads = 2;

// A limit that leaves start-up short: the line that says so, with the limit
// and what start-up needs, in the units the line names.
struct Shortfall {
    texts::Line line;
    unsigned long long limit = 0;
    unsigned long long needed = 0;

    bool operator==(const Shortfall&) const = default;
};

// The soft limit of a process that has `soft`, may go up to `hard` and
// needs `needed`: as far up as needed, and no further, where the hard limit
// allows.
rlim_t raisedSoftLimit(rlim_t soft, rlim_t hard, rlim_t needed);

// Raises the soft limits on open files and the stack where they are short of
// what start-up needs and the hard limits allow more.
void raiseFilesAndStack();

// The first of the soft limits on open files and the stack (in bytes) that is
// short, with `openFiles` descriptors open already: start-up needs
// startUpFiles more of them and a stack of startUpStack.
std::optional<Shortfall> filesOrStackShortfall(rlim_t fileLimit, rlim_t openFiles, rlim_t stackLimit);

// The memory start-up needs, where the address-space limit or the data limit
// leaves less of it free.
std::optional<Shortfall> memoryShortfall();

// What start-up is short of now, if anything: open files, the stack, memory,
// or room to start Qt's threads under `processes`, the limit on the user's
// processes where one holds this process (processLimit()).
std::optional<Shortfall> startUpShortfall(std::optional<rlim_t> processes);

// The line that says it, in the terminal's language and codeset.
std::string say(const Shortfall& shortfall, const texts::Terminal& terminal);

// Where a thread could not be started, whether its stack would fit in
// memory: the C library says the same for a full address space or data limit
// and for the limit on the user's processes and threads.
bool threadStackFits();

// The limit on the user's processes and threads, where it applies to this
// process (not root) and is finite.
std::optional<rlim_t> processLimit();

// The same for a process whose effective user is `effectiveUser`, with the
// soft limit `softLimit`: root's processes are not held to it.
std::optional<rlim_t> processLimitFor(uid_t effectiveUser, rlim_t softLimit);

// The executable's pre-initialiser, which the dynamic loader runs before any
// library's initialiser: Qt's libraries allocate in theirs (QtGui registers
// its animation interpolators), where an allocation that fails can only end
// the program with a signal. Where the window is to be started, raises the
// soft limits on open files and the stack where they are short, and ends
// with one line where the memory start-up needs is not there.
void raiseLimitsAndCheckMemory(int argc, char** argv, char** environment);

// An amount of memory as the lines name it: whole mebibytes, rounded up, so
// that the amount named is always enough.
unsigned long long mebibytes(std::size_t bytes);

} // namespace resources
