// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/startup/commandline.h"
#include "app/startup/resources.h"
#include "app/texts/terminal.h"

namespace {

// The dynamic loader runs the executable's pre-initialisers before the
// initialiser of any library it loaded, and so before anything of Qt's.
using PreInitialiser = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".preinit_array")]] constexpr PreInitialiser preinitialiser =
    resources::raiseLimitsAndCheckMemory;

} // namespace

int main(int argc, char* argv[])
{
    const texts::Terminal terminal = texts::Terminal::setUpFromEnvironment();
    const commandline::Request request = commandline::parse(argc, argv);
    if (request.answer != commandline::Answer::None)
        return texts::answer(request.answer == commandline::Answer::Help ? texts::helpText(terminal)
                                                                         : texts::versionText());
    Application application(argc, argv, request.start, terminal);
    application.CreateForm();
    return application.Run();
}
