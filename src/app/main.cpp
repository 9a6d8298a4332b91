// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/startup/commandline.h"
#include "app/startup/startupguards.h"
#include "app/texts/terminal.h"

#include <unistd.h>

namespace {

void beforeLibraries(int /*argc*/, char** /*argv*/, char** environment)
{
    // The C library takes the environment in its own initialiser, which has
    // not run yet; it sets the same.
    if (!environ)
        environ = environment;
    startup::guardLoad();
}

// The dynamic loader runs the executable's pre-initialisers before the
// initialiser of any library it loaded, and so before anything of Qt's: the
// resource limits are raised, and a shortage of memory said, before a
// library's initialiser could run out of it.
[[gnu::used, gnu::section(".preinit_array")]] constexpr void (*preinitialiser)(int, char**, char**) = beforeLibraries;

} // namespace

int main(int argc, char* argv[])
{
    const commandline::Request request = commandline::parse(argc, argv);
    if (request.answer != commandline::Answer::None)
        return texts::print(request.answer == commandline::Answer::Help ? texts::helpText(texts::terminal())
                                                                        : texts::versionText());
    Application application(argc, argv, request.start);
    application.CreateForm();
    return application.Run();
}
