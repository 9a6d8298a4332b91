// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "refusingallocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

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

bool refuses()
{
    if (!refusing.load(std::memory_order_relaxed))
        return false;
    errno = ENOMEM;
    return true;
}

} // namespace

namespace refusingallocator {

void refuseEveryAllocation()
{
    refusing.store(true);
}

} // namespace refusingallocator

// operator new, Qt's containers and the C library's own callers all come here.
extern "C" {
void* malloc(std::size_t size) noexcept
{
    return refuses() ? nullptr : __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    return refuses() ? nullptr : __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept
{
    return refuses() ? nullptr : __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return refuses() ? nullptr : __libc_memalign(alignment, size);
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
