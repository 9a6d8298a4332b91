// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/window/accessibility.h"

#include "app/qtstart/qtenvironment.h"
#include "app/window/closebutton.h"
#include "app/window/picturecontrol.h"
#include "app/window/tform1.h"
#include "app/x11/x11.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QKeySequence>

#include <algorithm>
#include <array>

namespace accessibility {

namespace {

// The controls a reader finds in the window, in reading order.
std::array<QWidget*, 2> controls(const TForm1& window)
{
    // The position of each control here is its child index for both child() and indexOfChild():
    // the picture at 0, the button at 1; a null slot is skipped.
    return {window.Image1, window.BitBtn1};
}

// The interface of the window that holds `control`.
QAccessibleInterface* frameOf(const QWidget* control)
{
    // Going through the top-level window's interface makes the picture and the button report the
    // interface that describe() made for the window as their parent.
    return QAccessible::queryAccessibleInterface(control->window());
}

// Describes the TForm1 window with the Window role, and its children are exactly the controls
// listed by controls().
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(TForm1* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {}

    int childCount() const override
    {
        const auto all = controls(form());
        // Only the controls that exist are counted, so a window without a picture reports one
        // child.
        return int(std::count_if(all.begin(), all.end(), [](const QWidget* control) { return control != nullptr; }));
    }

    QAccessibleInterface* child(int index) const override
    {
        const auto all = controls(form());
        // An out-of-range index, or a slot whose control is null, gives no child.
        if (index < 0 || index >= int(all.size()) || !all[std::size_t(index)])
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[std::size_t(index)]);
    }

    // A screen reader says the window's description unasked when the window
    // appears, after its name and role: the picture, the whole of what the
    // window shows, named there, since the focus goes to the button.
    QString text(QAccessible::Text text) const override
    {
        // A window without a picture keeps the description the widget itself would give.
        if (text == QAccessible::Description && form().Image1)
            return form().Image1->accessibleName();
        return QAccessibleWidget::text(text);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto all = controls(form());
        // A null child, or one that is not one of the controls, ends the loop and falls through to
        // -1.
        for (std::size_t i = 0; child && i < all.size(); ++i)
            if (all[i] && child->object() == all[i])
                return int(i);
        return -1;
    }

private:
    // The cast holds because this interface is only ever constructed for a TForm1.
    const TForm1& form() const { return *static_cast<const TForm1*>(widget()); }
};

class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureControl* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {}

    QAccessibleInterface* parent() const override { return frameOf(widget()); }
};

// As Qt describes a push button, but a child of the frame.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(CloseButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {}

    QAccessibleInterface* parent() const override { return frameOf(widget()); }

    QAccessible::State state() const override
    {
        // The pressed and default flags are filled in from the button itself on top of the generic
        // widget state.
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QString text(QAccessible::Text text) const override
    {
        if (text == QAccessible::Accelerator)
            return accelerator();
        return QAccessibleWidget::text(text);
    }

    // The press action is listed ahead of the widget's own actions.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        // animateClick shows the button down briefly, then clicks it as the mouse would, so the
        // window closes the same way.
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString keys = accelerator();
        // With no "&" in the caption the mnemonic is empty, and the generic bindings are given
        // instead.
        if (action == pressAction() && !keys.isEmpty())
            return {keys};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    CloseButton* button() const { return static_cast<CloseButton*>(widget()); }
    // The caption's mnemonic, as the keys that press the button: Alt+C.
    QString accelerator() const { return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText); }
};

// Qt's factory: the interface is chosen by matching the class name Qt passes in against each
// class's meta-object name; nullptr leaves the object to Qt's other factories.
QAccessibleInterface* describe(const QString& className, QObject* object)
{
    if (className == QString::fromLatin1(TForm1::staticMetaObject.className()))
        return new FrameAccessible(static_cast<TForm1*>(object));
    if (className == QString::fromLatin1(PictureControl::staticMetaObject.className()))
        return new PictureAccessible(static_cast<PictureControl*>(object));
    if (className == QString::fromLatin1(CloseButton::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<CloseButton*>(object));
    return nullptr;
}

} // namespace

void describeTheWindow()
{
    QAccessible::installFactory(describe);
}

void findAccessibilityBus()
{
    // Qt reaches the accessibility bus through the session bus unless told
    // its address.
    if (!takesAnnouncedAccessibilityBus(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("AT_SPI_BUS_ADDRESS")))
        return;
    xcb_connection_t* connection = x11::connection();
    // Without an X connection there is no root window to read, so the environment stays as it is.
    if (!connection)
        return;
    const QByteArray accessibilityBus =
        x11::stringProperty(connection, x11::rootWindow(connection), x11::atom(connection, "AT_SPI_BUS"));
    // An empty or absent AT_SPI_BUS property leaves AT_SPI_BUS_ADDRESS unset.
    if (!accessibilityBus.isEmpty())
        qputenv("AT_SPI_BUS_ADDRESS", accessibilityBus);
}

bool takesAnnouncedAccessibilityBus(const QByteArray& sessionBus, const QByteArray& accessibilityBus)
{
    // For example, with the session bus switched off and AT_SPI_BUS_ADDRESS empty the answer is
    // true; if AT_SPI_BUS_ADDRESS is already set, it is false and the given address is kept.
    return sessionBus == qtenvironment::sessionBusSwitchedOff && accessibilityBus.isEmpty();
}

} // namespace accessibility
