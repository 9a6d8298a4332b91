// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/x11/frameplacement.h"
#include "app/x11/x11.h"
#include "harness.h"
#include "tablerows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// A window manager that tells the frame only once the window is shown: the
// client area is fitted to the frame it tells then, unless the window has
// been maximised or sized by someone else meanwhile. The test plays that
// manager on a display with none, on a window of its own, so that it says
// when the answer comes. The real program under real managers is
// windowmanagers_e2e_test.cpp's.
namespace e2e {
namespace {

const QRect placed{192, 120, 873, 735};
// _NET_FRAME_EXTENTS' order: left, right, top, bottom.
constexpr std::array<std::uint32_t, 4> toldLate{3, 5, 22, 4};
const QSize fitted{873 - 3 - 5, 735 - 22 - 4};

// Waits for a property change on one window, as the program sees its events:
// once it has seen one, it has seen every event the server sent it before.
class Mark : public QAbstractNativeEventFilter {
public:
    Mark(xquery::Connection& x, xcb_window_t window)
        : m_x(x)
        , m_window(window)
        , m_atom(x.atom("STEREOGRAM_TEST_MARK"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Mark() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    // Returns once every event the server has sent the program so far has reached it.
    void waitForEverythingSent()
    {
        m_seen = false;
        m_x.setProperty(m_window, "STEREOGRAM_TEST_MARK", "STRING", "mark");
        QElapsedTimer waited;
        waited.start();
        while (!m_seen) {
            if (waited.hasExpired(30'000))
                throw Failure("the window never saw its property change");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            m_seen = m_seen || (change->window == m_window && change->atom == m_atom);
        }
        return false;
    }

private:
    xquery::Connection& m_x;
    xcb_window_t m_window;
    xcb_atom_t m_atom;
    bool m_seen = false;
};

QSize clientSize(xcb_window_t window)
{
    const auto [width, height] = x11::size(x11::connection(), window);
    return {int(width), int(height)};
}

struct Meanwhile : tablerows::Named {
    // What happens to the shown window before the manager tells its frame.
    std::function<void(QWidget& window, xquery::Connection& manager)> happen;
    bool fitted; // whether the told frame then sizes the client area
};

class LateFrameAnswer : public testing::TestWithParam<Meanwhile> {
protected:
    static void SetUpTestSuite()
    {
        display = new Display(QStringLiteral("none"));
        qputenv("DISPLAY", display->name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        application = new QApplication(argc, argv);
        // The manager offers _NET_FRAME_EXTENTS, so the placement listens for it.
        xquery::Connection& x = display->x();
        const xcb_atom_t extents = x.atom("_NET_FRAME_EXTENTS");
        xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, x.root(), x.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                            &extents);
        x.roundTrip();
    }
    static void TearDownTestSuite()
    {
        delete application;
        delete display;
    }

    static inline Display* display = nullptr;
    static inline QApplication* application = nullptr;
    static inline int argc = 1;
    static inline char name[] = "frameplacement-test";
    static inline char* argv[] = {name, nullptr};
};

TEST_P(LateFrameAnswer, FitsTheClientAreaOnlyWhileTheWindowHasThePlacedSize)
{
    xquery::Connection& manager = display->x();
    QWidget window;
    FramePlacement placement;
    placement.ask(&window);
    placement.place(placed);
    window.show();
    const auto native = static_cast<xcb_window_t>(window.winId());
    Mark mark(manager, native);
    mark.waitForEverythingSent();
    ASSERT_EQ(clientSize(native), placed.size()) << "no frame told yet: the client area is the frame's";

    GetParam().happen(window, manager);
    mark.waitForEverythingSent();
    const QSize before = clientSize(native);

    xcb_change_property(manager.get(), XCB_PROP_MODE_REPLACE, native, manager.atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, toldLate.size(), toldLate.data());
    mark.waitForEverythingSent();
    EXPECT_EQ(clientSize(native), GetParam().fitted ? fitted : before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LateFrameAnswer,
    testing::Values(Meanwhile{"NothingHappens", [](QWidget&, xquery::Connection&) {}, true},
                    Meanwhile{"MaximisedByTheUser",
                              [](QWidget& window, xquery::Connection&) { window.setWindowState(Qt::WindowMaximized); },
                              false},
                    Meanwhile{"SizedBySomeoneElse",
                              [](QWidget& window, xquery::Connection& manager) {
                                  const std::array<std::uint32_t, 2> size{600, 400};
                                  xcb_configure_window(manager.get(), static_cast<xcb_window_t>(window.winId()),
                                                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
                                  manager.roundTrip();
                              },
                              false}),
    tablerows::byName);

} // namespace
} // namespace e2e

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
