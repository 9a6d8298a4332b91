// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

// An allocator in front of the C library's that refuses every allocation once
// told to, as where the system has no memory left: malloc and its kin return
// null with ENOMEM, so operator new throws std::bad_alloc and Qt's containers
// fail as they would. Linked into a test program, or loaded before one with
// LD_PRELOAD; not under the sanitizers, whose allocator is the process's.
namespace refusingallocator {

// Every allocation from here on, in every thread, fails.
void refuseEveryAllocation();

} // namespace refusingallocator
