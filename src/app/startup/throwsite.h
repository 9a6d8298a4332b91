// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

// Where exceptions are thrown. The program defines __cxa_throw, libstdc++'s
// throw entry point, in front of libstdc++'s own: every throw in the process,
// from this program or a library it loads, is noted with
// the address of the instruction that threw, for as long as the exception
// lives; a handler can then ask where the exception it handles came from.
namespace throwsite {

struct Site {
    bool known = false;
    // The file name of the module holding the throw, without its directory;
    // where the site is not known, the program's, at offset 0.
    std::string module;
    std::uintptr_t offset = 0; // the throwing instruction's address within that module
};

// Where the exception being handled was thrown, whether by the program or by
// a library (libstdc++'s own throws included): call inside a catch handler.
// Unknown for an exception that was never thrown as such (one made by
// std::make_exception_ptr).
Site ofCurrentException();

// The path of the file this process runs, through any symbolic link to it,
// read once.
const std::string& programPath();

} // namespace throwsite
