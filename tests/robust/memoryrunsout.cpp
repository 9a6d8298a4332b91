// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

// Loaded before the program (LD_PRELOAD): memory runs out for good the moment
// the program enters Qt's event loop. Every allocation fails from then on, and
// the first one made there throws std::bad_alloc, which nothing catches.
#include "refusingallocator.h"

#include <new>

// QApplication::exec(), where the program's event loop starts, in front of
// Qt's own.
extern "C" [[gnu::visibility("default")]] int startEventLoop() __asm__("_ZN12QApplication4execEv");

int startEventLoop()
{
    refusingallocator::refuseEveryAllocation();
    throw std::bad_alloc();
}
