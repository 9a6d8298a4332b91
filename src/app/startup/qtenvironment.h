// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// The environment Qt and the libraries under it read as they start.
namespace qtenvironment {

// The name of Qt's X11 platform plugin.
inline constexpr char x11Platform[] = "xcb";

// Settings Qt reads when it starts: screen pixels are layout pixels, the X11
// platform unless another is named, no session management, no shared-memory
// images where the X server is not reached through its own local socket, and
// no D-Bus session bus started for it where none runs. Call before
// QApplication is constructed.
void setBeforeQtStarts();

// Whether the display named by DISPLAY (`display`) is reached through the X
// server's local socket, where file descriptors pass with requests and
// replies, as xcb reads the name: the protocol "unix/" whatever follows it,
// else no host part or the host "unix", or a socket's path.
bool throughLocalSocket(const QByteArray& display);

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

} // namespace qtenvironment
