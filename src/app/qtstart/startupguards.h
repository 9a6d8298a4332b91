// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include "app/errors/errorreport.h"
#include "app/texts/terminal.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

// What stands between Qt and an end without a word. Each fatal end writes one
// line on standard error, in the terminal's language and codeset, and exits
// with status 1; Qt's own messages reach standard error only where the user
// asked for them with Qt's logging variables. Nothing limits how long start-up
// takes: a start that is slow or paused (a stopped process, a stalled X
// server, a long link to it) ends with the window.
namespace startup {

// What ends the program.
enum class Cause {
    XConnectionLost, // the X server went away, or closed the connection
    MemoryExhausted, // the X connection ran out of memory
    ThreadNotStarted,
    QtFatal,
};

// What Qt's message means for the program: nothing (most messages, which the
// program does not log), or the cause that ends it. `connectionError` is
// xcb's error state of Qt's connection to the X server (0 while it works, or
// where there is none): once it broke, Qt ends the program, whatever it says.
std::optional<Cause> causeOf(QtMsgType type, const QString& message, int connectionError);

// Checks once more, now that the libraries' initialisers have taken their
// files and memory, what start-up needs (resources.h), then installs the
// handlers for Qt's messages and for exceptions that nothing catches, which
// speak to `terminal`. Call before QApplication is constructed.
void guardStart(const texts::Terminal& terminal);

// Qt has started on its platform: fatal ends from now on name what happened
// while running, not a failure to start.
void qtStarted();

// Ends the program with one line where the screen Qt shows the window on has
// too few bits a pixel for Qt to paint the picture, which would stay black.
// Call once Qt has started, before the window is made.
void endUnlessScreenShowsPicture();

// Whether Qt paints the picture on a screen of `depth` bits a pixel: it paints
// into images of 15, 16, 24, 30 or 32 bits.
bool screenShowsPicture(int depth);

// The line for an exception that nothing caught: what was thrown, where, and
// its message, as the box for a failed construction words them.
std::string uncaughtLine(const errors::CaughtException& caught, const texts::Terminal& terminal);

} // namespace startup
