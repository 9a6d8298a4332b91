// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// The environment Qt and the libraries under it read as they start.
namespace qtenvironment {

// A session bus address of no known kind: libdbus fails at once, starting
// nothing. Start-up sets it where no session bus runs.
inline constexpr char sessionBusSwitchedOff[] = "disabled:";

// The name of Qt's X11 platform plugin.
inline constexpr char x11Platform[] = "xcb";

// The platform Qt starts on: the one QT_QPA_PLATFORM names, X11 where it
// names none.
QByteArray platform();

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

} // namespace qtenvironment
