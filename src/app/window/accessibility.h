// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// What a screen reader meets: the window as a frame that holds the picture, an
// image with its name and description, and the close button, with nothing
// between them. The scroll area's viewport and the client area inside it are
// layout, not anything a reader should step through.
namespace accessibility {

// Makes Qt describe the program's window and controls so; call once, after
// Qt has started and before the window is created.
void describeTheWindow();

// Where the session bus is switched off, the screen reader's accessibility
// bus, which AT-SPI announces on the X root window, still reaches the program.
// Call once Qt has connected to the X server, before the first window is made
// (Qt connects to that bus for the window's first accessibility event).
void findAccessibilityBus();

// Whether the accessibility bus announced on the X root window is the one to
// use, given DBUS_SESSION_BUS_ADDRESS (`sessionBus`) and AT_SPI_BUS_ADDRESS
// (`accessibilityBus`): only where start-up switched the session bus off and
// the user named no accessibility bus.
bool takesAnnouncedAccessibilityBus(const QByteArray& sessionBus, const QByteArray& accessibilityBus);

} // namespace accessibility
