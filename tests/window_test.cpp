// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "emblemdecoder.h"

#include "app/window/layoutscaling.h"
#include "app/window/tform1.h"
#include "render/memorysurface.h"
#include "render/palette.h"
#include "render/renderer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// A fixed time of day, so that the form and render::draw, given the same clock, draw the same
// picture, and pixel-by-pixel comparisons between them are repeatable.
render::TimeOfDay afternoon()
{
    return {12, 34, 56, 789};
}

// The window, drawing its dots from a fixed time of day.
class AfternoonForm : public TForm1 {
public:
    // Replaces the form's clock before anything is drawn, so FormCreate draws from afternoon()
    // rather than from the time the test happens to run.
    AfternoonForm() { m_clock = afternoon; }
};

// Tells whether a pixel is one of the palette's colours, leaving out the palette's first entry.
// ORing in 0xFF000000 makes the pixel opaque before comparing, so a pixel read with or without its
// alpha byte matches the same palette colour.
bool isPaletteRgb(QRgb pixel)
{
    return std::any_of(render::palette.begin() + 1, render::palette.end(),
                       [pixel](render::Colour c) { return colours::toRgb32(c) == (pixel | 0xFF000000u); });
}

} // namespace

// The window as its own parts see it, on Qt's offscreen platform.
class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsItsLayout();
    void backgroundColourIsStoredAndReadBack();
    void pictureAppearsWhiteAtTheControlsSizeOnTheFirstWrite();
    void writesOutsideThePictureChangeNothing_data();
    void writesOutsideThePictureChangeNothing();
    void formCreateDrawsTheInMemoryPictureForTheSameClock();
    void formCreateRestoresThePicturesBoundsAndDraws();
    void aPartialRepaintShowsThatPartOfThePicture();
    void showsPictureOnTheBackgroundColour();
    void theBackgroundIsTheDesktopsButtonFace();
    void aPictureTooLargeToCreateFailsTheFirstWrite();
    void aWriteWhileShownReachesTheScreen();
    void theSameBackgroundColourAgainRepaintsNothing();
    void closingKeys_data();
    void closingKeys();
    void clickingTheButtonCloses();
    void scrollsInsteadOfShrinking();
    void aControlMovedWhileShownChangesTheScrollExtent();
    void theScrollExtentReachesTheControlsFarthestEdges_data();
    void theScrollExtentReachesTheControlsFarthestEdges();
};

void WindowTest::loadsItsLayout()
{
    TForm1 form;
    // Constructing a form makes the global Form1 point at it.
    QCOMPARE(Form1, &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form.BitBtn1->text(), QStringLiteral("閉じる(&C)"));
    QCOMPARE(form.color(), colours::clBtnFace);
    QVERIFY(form.Image1->picture().isNull());

    // Scaled for this screen: the font by its resolution, the controls by the
    // text height in that font, which the button's caption is drawn in.
    const int pixelsPerInch = form.logicalDpiY();
    const QFontInfo face(form.BitBtn1->font());
    QCOMPARE(face.family(), QStringLiteral("Ume P Gothic"));
    QCOMPARE(face.pixelSize(), layoutscaling::fontPixelHeight(pixelsPerInch));
    const int textHeight = QFontMetrics(form.BitBtn1->font()).height();
    // The design bounds are in unscaled units. The expected geometry is computed by the same
    // layoutscaling function the form uses, from the text height actually measured here.
    QCOMPARE(form.Image1->geometry(), layoutscaling::scaledBounds(QRect(30, 80, 800, 600), textHeight));
    QCOMPARE(form.BitBtn1->geometry(), layoutscaling::scaledBounds(QRect(136, 16, 97, 41), textHeight));
    // If the measured text height matched the design's, scaled and unscaled bounds could coincide,
    // and the two comparisons above would pass whether or not scaling happened.
    QVERIFY2(textHeight != 15, "the layout must be scaled on this screen for the test to tell");

    // Only the button takes the focus, and it has it from the start.
    QCOMPARE(form.focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.Image1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.BitBtn1->focusPolicy(), Qt::StrongFocus);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);
    // The button is the only control that takes focus, so Tab has nowhere else to go and the focus
    // stays on it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.BitBtn1);
}

void WindowTest::backgroundColourIsStoredAndReadBack()
{
    TForm1 form;
    // A bare number is accepted as a colour and read back as render::Colour{5}.
    form.setColor(5);
    QCOMPARE(form.color(), render::Colour{5});
    form.setColor(colours::clBtnFace);
    QCOMPARE(form.color(), colours::clBtnFace);
    QVERIFY(form.Image1->picture().isNull()); // the picture is no part of it
}

void WindowTest::pictureAppearsWhiteAtTheControlsSizeOnTheFirstWrite()
{
    TForm1 form;
    form.Image1->resize(100, 50);
    {
        // Taking the surface does not create the picture. Only the first setPixel creates it,
        // white and at Image1's size at that moment.
        WindowSurface surface = form.surface();
        QVERIFY(form.Image1->picture().isNull()); // binding waits for the first write
        // The value's low byte lands in the red channel: 0x00800080 reads back as qRgb(128, 0,
        // 128). The other writes in this file follow the same rule, where 0x000000FF gives red and
        // 0x00FF0000 gives blue.
        surface.setPixel(3, 4, 0x00800080);
    }
    const QImage& picture = form.Image1->picture();
    QCOMPARE(picture.size(), QSize(100, 50));
    QCOMPARE(picture.pixel(3, 4), qRgb(128, 0, 128));
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(picture.pixel(99, 49), qRgb(255, 255, 255));

    // Once created, the picture is not resized to follow the control. A later write goes into the
    // existing 100 by 50 image.
    form.Image1->resize(800, 600); // the picture keeps its size
    form.surface().setPixel(200, 100, 0);
    QCOMPARE(form.Image1->picture().size(), QSize(100, 50));
}

void WindowTest::writesOutsideThePictureChangeNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The picture is 800 by 600, so valid columns are 0 to 799 and valid rows 0 to 599. Each row
    // here lies just past one of those limits, or far beyond them.
    QTest::newRow("one past the last column") << 800 << 0;
    QTest::newRow("one past the last column of the last row") << 800 << 599;
    QTest::newRow("one past the last row") << 0 << 600;
    QTest::newRow("left of the first column") << -1 << 5;
    QTest::newRow("above the first row") << 5 << -1;
    QTest::newRow("far outside") << 100000 << 100000;
}

void WindowTest::writesOutsideThePictureChangeNothing()
{
    QFETCH(int, column);
    QFETCH(int, row);
    TForm1 form;
    form.Image1->resize(800, 600); // as FormCreate leaves it, whatever the scaling
    WindowSurface surface = form.surface();
    // A write inside the picture creates it first, so the snapshot below is a real image rather
    // than a null one, and the out-of-range write is compared against it.
    surface.setPixel(799, 599, 0x000000FF);
    // copy() takes an independent snapshot, so a change to the live picture would show up as a
    // difference.
    const QImage before = form.Image1->picture().copy();
    surface.setPixel(column, row, 0);
    QCOMPARE(form.Image1->picture(), before);
}

void WindowTest::formCreateDrawsTheInMemoryPictureForTheSameClock()
{
    AfternoonForm form;
    form.FormCreate(&form);
    // The reference picture is drawn in memory at the same size, on the same starting colour and
    // from the same clock as the form's.
    render::MemorySurface memory(800, 600, colours::clBtnFace);
    render::draw(memory, afternoon);

    QCOMPARE(form.color(), memory.color());
    const QImage& picture = form.Image1->picture();
    QCOMPARE(picture.size(), QSize(800, 600));
    // Stops at the first differing pixel and names its coordinates, instead of reporting up to
    // 480000 separate failures.
    for (int row = 0; row < 600; ++row)
        for (int column = 0; column < 800; ++column)
            if (picture.pixel(column, row) != colours::toRgb32(memory.pixel(column, row)))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(column).arg(row)));
}

void WindowTest::formCreateRestoresThePicturesBoundsAndDraws()
{
    TForm1 form;
    // FormCreate must put Image1 back at its unscaled design bounds, whatever a scaled layout left
    // there.
    form.Image1->setGeometry(24, 64, 640, 480); // as a scaled layout would leave it
    form.FormCreate(&form);

    QCOMPARE(form.Image1->geometry(), QRect(30, 80, 800, 600));
    const QImage& picture = form.Image1->picture();
    QCOMPARE(picture.size(), QSize(800, 600));
    QVERIFY(render::isPaletteIndex(form.color()));

    // Every drawn pixel must be a palette colour other than the palette's first entry.
    for (int row = 0; row < 600; ++row)
        for (int column = 0; column < 800; ++column)
            QVERIFY(isPaletteRgb(picture.pixel(column, row)));
    // The emblem decoder reads the picture through a pixel callback. If the drawing cannot be read
    // back, its summary becomes the failure message.
    const EmblemReading reading = readEmblem([&picture](int column, int row) { return picture.pixel(column, row); });
    QVERIFY2(reading.readsBack(), reading.summary().c_str());
}

void WindowTest::aPartialRepaintShowsThatPartOfThePicture()
{
    AfternoonForm form;
    form.FormCreate(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect part(123, 45, 210, 97);
    // The grabbed part is converted to RGB32 so that it can be compared with a copy of the
    // picture: QImage equality also requires the formats to match.
    const QImage shown = form.Image1->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, form.Image1->picture().copy(part));
}

void WindowTest::showsPictureOnTheBackgroundColour()
{
    TForm1 form;
    form.FormCreate(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    const QRgb background = qRgb(int(form.color()), 0, 0);
    // Each point lies outside both controls. For example, (835, 300) is right of the picture's
    // right edge at 830, and (400, 685) is below its bottom edge at 680.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(5, 70), QPoint(20, 400), QPoint(835, 300), QPoint(400, 30), QPoint(400, 685)})
        QCOMPARE(shown.pixel(p), background);
    const QImage& picture = form.Image1->picture();
    for (const QPoint p : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599), QPoint(400, 300)})
        QCOMPARE(shown.pixel(p + QPoint(30, 80)), picture.pixel(p));
}

// Before the drawing sets a colour of its own, the window shows the button
// face of the desktop's palette, even where that differs from its window colour.
void WindowTest::theBackgroundIsTheDesktopsButtonFace()
{
    TForm1 form;
    QPalette palette = form.palette();
    // Button, Window and Base are each given a different colour, so the colour that shows up
    // identifies which palette role the window paints with.
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Window, QColor(40, 50, 60));
    palette.setColor(QPalette::Base, QColor(70, 80, 90));
    form.setPalette(palette);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    // Beside the controls, and through the picture control, which has no picture yet.
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 70), form.Image1->geometry().center()})
        QCOMPARE(shown.pixel(p), qRgb(10, 20, 30));
}

void WindowTest::aPictureTooLargeToCreateFailsTheFirstWrite()
{
    TForm1 form;
    form.Image1->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // more bytes than any address space holds
    try {
        // draw() needs the first write to create the picture, and creating one this large throws a
        // std::runtime_error carrying the message compared below.
        form.draw();
        QFAIL("drawing went through");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("システム リソースが足りません"));
    }
    QVERIFY(form.Image1->picture().isNull());
    // The first chain's colour reached the window before the write failed.
    QVERIFY(render::isPaletteIndex(form.color()));

    // The failure does not leave the form stuck: with a reasonable size, the next draw() creates
    // the picture.
    form.Image1->resize(800, 600);
    form.draw(); // the next drawing access tries again
    QCOMPARE(form.Image1->picture().size(), QSize(800, 600));
}

// Counts the paint events a widget receives, and gathers what they cover.
class PaintCounter : public QObject {
public:
    // Installing itself as the widget's event filter lets it see every event the widget gets.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    // Returns false so that each paint event still reaches the widget and is painted as usual. The
    // region accumulates across events until the test resets it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

void WindowTest::aWriteWhileShownReachesTheScreen()
{
    TForm1 form;
    form.surface().setPixel(10, 10, 0x000000FF);
    PaintCounter counter(form.Image1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Waits for the paint from the first showing and then clears the count. Otherwise that paint
    // could be mistaken for one caused by the write below.
    QVERIFY(QTest::qWaitFor([&] { return counter.paints > 0; })); // the first showing's paint, over
    counter.paints = 0;
    form.surface().setPixel(20, 10, 0x00FF0000);
    // The picture changes as soon as the write returns. The repaint follows later, through the
    // event loop.
    QCOMPARE(form.Image1->picture().pixel(20, 10), qRgb(0, 0, 255));
    QVERIFY(QTest::qWaitFor([&] { return counter.paints > 0; }));

    form.hide();
    // While the form is hidden, writes still reach the picture. The write at column 800 is out of
    // range and is ignored, and the earlier write at (10, 10) is unaffected.
    form.surface().setPixel(30, 10, 0x0000FFFF);
    form.surface().setPixel(800, 10, 0);
    QCOMPARE(form.Image1->picture().pixel(30, 10), qRgb(255, 255, 0));
    QCOMPARE(form.Image1->picture().pixel(10, 10), qRgb(255, 0, 0));
}

// Requests to repaint gather until the event loop gets to them and are painted
// together: a one-pixel update after a change shows, in what is painted with
// it, whether the change asked for a repaint of its own.
void WindowTest::theSameBackgroundColourAgainRepaintsNothing()
{
    TForm1 form;
    form.setColor(5);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* client = form.widget();
    PaintCounter counter(client);
    const QRect marker(0, 0, 1, 1);
    // A one-pixel marker shows when everything already queued has been painted, because queued
    // updates are painted together with it.
    client->update(marker);
    // Nothing of the first showing is left to paint.
    QVERIFY(QTest::qWaitFor([&] { return counter.painted.contains(marker); }));

    counter.painted = QRegion();
    form.setColor(5);
    client->update(marker);
    QVERIFY(QTest::qWaitFor([&] { return counter.painted.contains(marker); }));
    // Only the marker was painted, so setting the colour the form already has asked for no
    // repaint.
    QCOMPARE(counter.painted, QRegion(marker));

    counter.painted = QRegion();
    form.setColor(6);
    client->update(marker);
    QVERIFY(QTest::qWaitFor([&] { return counter.painted.contains(marker); }));
    // A new colour asks for a repaint of the whole visible client area, which was painted along
    // with the marker.
    QCOMPARE(counter.painted.boundingRect(), client->visibleRegion().boundingRect());
}

void WindowTest::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    // The closing keys are Space, Enter, keypad Enter, and C with no modifier or with Shift or
    // Alt. Escape, Shift or Ctrl with Enter, Ctrl+C and unrelated letters leave the window open.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("c") << int(Qt::Key_C) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+C") << int(Qt::Key_C) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
    QTest::newRow("X") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
}

void WindowTest::closingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Each key goes to the button, which has the focus from the start, and the window's visibility
    // afterwards shows whether the key closed it.
    QTest::keyClick(form.BitBtn1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.isVisible(), !closes);
}

void WindowTest::clickingTheButtonCloses()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A click on the picture must leave the window open, so that only the button closes it.
    QTest::mouseClick(form.Image1, Qt::LeftButton);
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void WindowTest::scrollsInsteadOfShrinking()
{
    TForm1 form;
    form.FormCreate(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // 600 by 500 is smaller than the controls' extent of 830 by 680, so both scroll bars appear
    // and the picture keeps its size instead of being squeezed.
    form.resize(600, 500);
    QVERIFY(QTest::qWaitFor([&] { return form.horizontalScrollBar()->isVisible(); }));
    QVERIFY(form.verticalScrollBar()->isVisible());
    QCOMPARE(form.Image1->geometry(), QRect(30, 80, 800, 600));

    form.resize(1200, 900);
    QVERIFY(QTest::qWaitFor([&] { return !form.horizontalScrollBar()->isVisible(); }));
    QVERIFY(!form.verticalScrollBar()->isVisible());
    QCOMPARE(form.Image1->geometry(), QRect(30, 80, 800, 600));
    QCOMPARE(form.Image1->picture().size(), QSize(800, 600));
    const QImage shown = form.grab().toImage();
    // At 1200 by 900, (1150, 850) lies beyond every control, so the window's own background shows
    // there.
    QCOMPARE(shown.pixel(1150, 850), qRgb(int(form.color()), 0, 0));
}

void WindowTest::aControlMovedWhileShownChangesTheScrollExtent()
{
    TForm1 form;
    form.FormCreate(&form);
    form.show();
    // Settled, so that nothing but the move can bring the scroll bars up to date.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Delivers any pending posted events now, so that the scroll bars are already up to date for
    // the current layout before the button moves.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.horizontalScrollBar()->isVisible(), false);
    QVERIFY(form.viewport()->width() < 1000);

    form.BitBtn1->move(1000, form.BitBtn1->y());
    QVERIFY(QTest::qWaitFor([&] { return form.horizontalScrollBar()->isVisible(); }));
    // The scroll range ends at the button's right edge: its new x of 1000 plus its width, less the
    // width the viewport shows.
    QCOMPARE(form.horizontalScrollBar()->maximum(), 1000 + form.BitBtn1->width() - form.viewport()->width());

    form.BitBtn1->move(136, form.BitBtn1->y());
    QVERIFY(QTest::qWaitFor([&] { return !form.horizontalScrollBar()->isVisible(); }));
}

void WindowTest::theScrollExtentReachesTheControlsFarthestEdges_data()
{
    QTest::addColumn<QList<QRect>>("controls");
    QTest::addColumn<QList<QRect>>("hidden");
    QTest::addColumn<QSize>("extent");

    // The extent is the bottom-right corner of the visible controls, with neither side below zero.
    // In the two-control row, the width is max(830, 900 + 97) = 997 and the height is max(680, 16
    // + 41) = 680.
    QTest::newRow("no controls, nothing to scroll") << QList<QRect>{} << QList<QRect>{} << QSize(0, 0);
    QTest::newRow("one control, to its right and bottom edges")
        << QList<QRect>{{30, 80, 800, 600}} << QList<QRect>{} << QSize(830, 680);
    QTest::newRow("two controls, to the farthest edge of either")
        << QList<QRect>{{30, 80, 800, 600}, {900, 16, 97, 41}} << QList<QRect>{} << QSize(997, 680);
    QTest::newRow("a hidden control takes no room")
        << QList<QRect>{{30, 80, 800, 600}} << QList<QRect>{{2000, 1000, 10, 10}} << QSize(830, 680);
    QTest::newRow("only hidden controls, nothing to scroll")
        << QList<QRect>{} << QList<QRect>{{2000, 1000, 10, 10}} << QSize(0, 0);
    // This control's right and bottom edges are at -30, which is below zero, so both sides come to
    // 0.
    QTest::newRow("a control wholly above and left of the corner, nothing to scroll")
        << QList<QRect>{{-50, -40, 20, 10}} << QList<QRect>{} << QSize(0, 0);
    // From (-10, -20) with size 50 by 60, the right edge is at 40 and the bottom edge at 40.
    QTest::newRow("a control reaching in past the corner, to its right and bottom edges")
        << QList<QRect>{{-10, -20, 50, 60}} << QList<QRect>{} << QSize(40, 40);
}

void WindowTest::theScrollExtentReachesTheControlsFarthestEdges()
{
    QFETCH(QList<QRect>, controls);
    QFETCH(QList<QRect>, hidden);
    QFETCH(QSize, extent);
    // The child widgets below are created with the client area as their parent, so it owns them
    // and deletes them along with itself.
    ClientArea client(colours::clBtnFace);
    for (const QRect& bounds : controls)
        (new QWidget(&client))->setGeometry(bounds);
    for (const QRect& bounds : hidden) {
        auto* control = new QWidget(&client);
        control->setGeometry(bounds);
        control->hide();
    }
    // The client area reports the controls' extent as its minimum size hint. The scroll tests
    // above depend on that extent.
    QCOMPARE(client.minimumSizeHint(), extent);
}

// QTEST_MAIN provides main() and creates the application the widgets need. The moc include is
// required because WindowTest, a Q_OBJECT class, is declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
