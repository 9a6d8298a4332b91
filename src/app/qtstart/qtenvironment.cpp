// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/qtstart/qtenvironment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <sys/stat.h>

namespace qtenvironment {

void setBeforeQtStarts()
{
    // Layout pixels are screen pixels: the window's size and its picture must
    // not be scaled by Qt's own high-DPI handling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");

    // The window is placed exactly where the layout puts it, which only X11
    // allows: a Wayland session's variables must not lead Qt away from the X
    // display beside it. A platform named outright is used.
    qputenv("QT_QPA_PLATFORM", platform());

    // The program saves nothing and restores nothing. A session manager that
    // does not answer would otherwise keep Qt from starting, and a dead one
    // would slow it.
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);

    // Qt's shared-memory images need file descriptors passed with the X
    // server's replies; over TCP, or a relay that passes bytes only, the
    // reply never comes whole and the window is never painted.
    if (!throughLocalSocket(qgetenv("DISPLAY")))
        qputenv("QT_XCB_NO_MITSHM", "1");

    // Where there is no D-Bus session bus, libdbus would start one as Qt asks
    // for it (Qt 6.8's services for the desktop portal do, as Qt starts), and
    // leave its dbus-daemon behind. Its own next place to look, before it
    // starts a bus of its own, is the runtime directory's socket.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeDirectory = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus = {};
    if (!runtimeDirectory.isEmpty() && ::stat((runtimeDirectory + "/bus").constData(), &bus) == 0
        && S_ISSOCK(bus.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBusSwitchedOff);
    // With no bus there is no desktop portal to ask for its settings; Qt 6.8
    // asks all the same as it starts, and leaks the call's watcher when the
    // bus fails it.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
}

QByteArray platform()
{
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray(x11Platform) : qgetenv("QT_QPA_PLATFORM");
}

bool throughLocalSocket(const QByteArray& display)
{
    // Read here, not by xcb_parse_display: that keeps the protocol to itself,
    // and its reading of a name that starts with "/" or "unix:" changes from
    // one libxcb to the next.
    if (display.startsWith('/'))
        return true; // a socket's path, as xcb allows
    // xcb's "[protocol/][host]:number[.screen]", the protocol up to the last
    // "/" and the host up to the last ":".
    const qsizetype slash = display.lastIndexOf('/');
    const QByteArray address = display.mid(slash + 1);
    const qsizetype colon = address.lastIndexOf(':');
    if (colon < 0)
        return true; // no display at all: nothing to reach
    if (slash >= 0)
        return display.left(slash) == "unix";
    const QByteArray host = address.left(colon);
    return host.isEmpty() || host == "unix";
}

} // namespace qtenvironment
