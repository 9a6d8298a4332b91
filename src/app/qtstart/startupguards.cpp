// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/qtstart/startupguards.h"

#include "app/qtstart/qtenvironment.h"
#include "app/startup/resources.h"
#include "app/x11/x11.h"

#include <QGuiApplication>
#include <QScreen>

#include <csignal>
#include <exception>
#include <new>
#include <string_view>

namespace startup {

namespace {

// Qt's words, where they are the only sign of what happened: every other end
// is told by the message's type or xcb's state. The unit tests make the Qt
// the program is built with say each of them.
struct QtWords {
    QtMsgType type;
    std::u16string_view startsWith;
    Cause cause;
};
constexpr QtWords qtWords[] = {
    // Qt could not start a thread, and may then wait for it for ever (a
    // blocking call into D-Bus's connection thread): critical in Qt 6.4,
    // a warning from 6.5 on (seen in 6.8 and 6.11).
    {QtCriticalMsg, u"QThread::start", Cause::ThreadNotStarted},
    {QtWarningMsg, u"QThread::start", Cause::ThreadNotStarted},
};

// Every line a fatal end may say, composed before it is needed, when there
// may be no memory to compose it with; the terminal for those composed then;
// and whether Qt starts on X11, where a failed start may be a display that
// does not answer.
struct ReadyLines {
    texts::Terminal terminal;
    bool onX11 = false;
    std::string platformDidNotStart;
    std::string noDisplay;
    std::string xConnectionLost;
    std::string memoryExhausted;
    std::string qtFatal;
    std::string uncaught;
    std::string threadNotStarted;
};
const ReadyLines* lines = nullptr;

volatile std::sig_atomic_t qtRunning = 0;
// Qt's own handler, which writes its messages on standard error, where they
// were asked for with Qt's logging variables; null, and quiet, otherwise.
QtMessageHandler qtDiagnostics = nullptr;

// Whether the X server DISPLAY names takes a connection: asked only once Qt
// has failed to start on X11.
bool displayAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Says the line `compose` makes, or `ready` where it makes none (an empty
// line) or finds no memory to make it with. `ready` is said as it is held,
// never copied: where memory has run out, a copy would fail too.
template <typename Compose>
[[noreturn]] void sayComposedOr(const std::string& ready, Compose compose)
{
    std::string composed;
    try {
        composed = compose();
    } catch (...) {
        texts::sayAndEnd(ready);
    }
    texts::sayAndEnd(composed.empty() ? ready : composed);
}

void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && !qtRunning)
        texts::sayAndEnd(lines->onX11 && !displayAnswers() ? lines->noDisplay : lines->platformDidNotStart);
    xcb_connection_t* connection = qtRunning ? x11::connection() : nullptr;
    const std::optional<Cause> cause = causeOf(type, message, connection ? xcb_connection_has_error(connection) : 0);
    if (!cause) {
        if (qtDiagnostics)
            qtDiagnostics(type, context, message);
        return;
    }
    switch (*cause) {
    case Cause::XConnectionLost:
        texts::sayAndEnd(lines->xConnectionLost);
    case Cause::MemoryExhausted:
        texts::sayAndEnd(lines->memoryExhausted);
    case Cause::ThreadNotStarted:
        texts::sayAndEnd(resources::threadStackFits() ? lines->threadNotStarted : lines->memoryExhausted);
    case Cause::QtFatal:
        break;
    }
    sayComposedOr(lines->qtFatal, [&message] {
        const std::string detail = message.toStdString();
        return detail.find_first_not_of(" \t\n\r\v\f") == std::string::npos
            ? std::string()
            : texts::line(texts::Line::QtFatalSaying, lines->terminal, {detail});
    });
}

[[noreturn]] void uncaughtException()
{
    try {
        if (const std::exception_ptr exception = std::current_exception())
            std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        texts::sayAndEnd(lines->memoryExhausted);
    } catch (...) {
        sayComposedOr(lines->uncaught, [] { return uncaughtLine(errors::caughtException(), lines->terminal); });
    }
    texts::sayAndEnd(lines->uncaught);
}

} // namespace

std::optional<Cause> causeOf(QtMsgType type, const QString& message, int connectionError)
{
    if (connectionError != 0)
        return connectionError == XCB_CONN_CLOSED_MEM_INSUFFICIENT ? Cause::MemoryExhausted : Cause::XConnectionLost;
    if (type == QtFatalMsg)
        return Cause::QtFatal;
    for (const QtWords& words : qtWords) {
        if (words.type == type && QStringView(message).startsWith(words.startsWith))
            return words.cause;
    }
    return std::nullopt;
}

void guardStart(const texts::Terminal& terminal)
{
    resources::raiseFilesAndStack();
    const std::optional<rlim_t> processes = resources::processLimit();
    if (const std::optional<resources::Shortfall> shortfall = resources::startUpShortfall(processes))
        texts::sayAndEnd(resources::say(*shortfall, terminal));
    const QByteArray platform = qtenvironment::platform();
    const QByteArray display = qgetenv("DISPLAY");
    using texts::Line;
    // Composed again on each call, for the terminal of that call.
    static ReadyLines composed;
    composed = ReadyLines{
        terminal,
        platform == qtenvironment::x11Platform,
        texts::line(Line::PlatformDidNotStart, terminal, {platform.toStdString()}),
        display.isEmpty() ? texts::line(Line::DisplayNotSet, terminal)
                          : texts::line(Line::DisplayUnreachable, terminal, {display.toStdString()}),
        texts::line(Line::XConnectionLost, terminal),
        texts::line(Line::OutOfMemory, terminal),
        texts::line(Line::QtFatal, terminal),
        texts::line(Line::ExceptionUncaught, terminal),
        processes ? resources::say({Line::ProcessLimit, *processes, resources::qtThreads}, terminal)
                  : texts::line(Line::ThreadNotStarted, terminal),
    };
    lines = &composed;
    const QtMessageHandler qtsOwn = qInstallMessageHandler(qtMessage);
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") || !qEnvironmentVariableIsEmpty("QT_MESSAGE_PATTERN"))
        qtDiagnostics = qtsOwn;
    std::set_terminate(uncaughtException);
}

bool screenShowsPicture(int depth)
{
    constexpr int fewestBits = 15;
    return depth >= fewestBits;
}

void qtStarted()
{
    qtRunning = 1;
}

void endUnlessScreenShowsPicture()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && !screenShowsPicture(screen->depth()))
        texts::sayAndEnd(texts::line(texts::Line::ScreenDepth, lines->terminal, {std::to_string(screen->depth())}));
}

std::string uncaughtLine(const errors::CaughtException& caught, const texts::Terminal& terminal)
{
    return texts::line(texts::Line::ExceptionUncaughtSaying, terminal,
                       {caught.className.toStdString(), caught.site.module,
                        errors::address(caught.site.offset).toStdString(),
                        errors::sentence(caught.message).toStdString()});
}

} // namespace startup
