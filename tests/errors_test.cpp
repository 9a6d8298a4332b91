// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/application.h"
#include "app/errors/errorreport.h"
#include "faultyforms.h"
#include "render/palette.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cxxabi.h>
#include <dlfcn.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// An error box as it was while shown.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QMessageBox::StandardButtons standardButtons;
    Qt::WindowModality modality = Qt::NonModal;
    // Starts true so that only a box the answerer actually inspected can satisfy the tests' check
    // that the box has no parent.
    bool hasParent = true;
    bool windowShown = true; // Form1, while the box was up
};

// Waits for the next message box, notes what it shows and presses its OK button.
class BoxAnswerer : public QObject {
public:
    // The poll starts on construction, before the form is created; the timer keeps firing inside
    // the event loop that shows the box, so the box is found and answered while CreateForm is
    // still running.
    BoxAnswerer()
    {
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswerer::look);
        m_poll.start(pollInterval);
    }
    // Empty until a visible box has been found; it stays empty if no box was ever shown, which the
    // tests catch with QVERIFY(box).
    std::optional<SeenBox> seen;

private:
    static constexpr int pollInterval = 10;

    // Takes the first visible QMessageBox among the top-level widgets and ignores every other
    // widget. Polling stops before the click, so a later box is neither answered nor allowed to
    // overwrite what was recorded.
    void look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            SeenBox found;
            found.caption = box->windowTitle();
            found.text = box->text();
            found.icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                found.buttons << button->text();
            found.standardButtons = box->standardButtons();
            found.modality = box->windowModality();
            found.hasParent = box->parentWidget() != nullptr;
            // Form1 may still be null while the form is being created; that counts as not shown.
            found.windowShown = Form1 && Form1->isVisible();
            seen = found;
            m_poll.stop();
            // Prefers the OK button and otherwise clicks the box's first button.
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->buttons().value(0))->click();
            return;
        }
    }

    QTimer m_poll;
};

// The function whose code holds `offset` within the module holding `inModule`, demangled.
QString functionAt(std::uintptr_t offset, const void* inModule)
{
    // The first lookup gives the base address of the module holding `inModule`; adding `offset` to
    // that base gives an address, and the second lookup names the nearest symbol at or before it.
    // For example, base 0x400000 and offset 0x1234 look up 0x401234.
    Dl_info module{};
    if (!dladdr(inModule, &module))
        return QStringLiteral("(no module)");
    Dl_info function{};
    if (!dladdr(static_cast<const char*>(module.dli_fbase) + offset, &function) || !function.dli_sname)
        return QStringLiteral("(no function)");
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. A nonzero status means
    // the name could not be demangled, so the raw symbol name is returned instead.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(function.dli_sname, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 ? name.get() : function.dli_sname);
}

const void* inThisProgram()
{
    // Any function of the test executable serves to locate the module against which throw-site
    // offsets are resolved.
    return reinterpret_cast<const void*>(&faults::failLayout);
}

// caughtException() is called while the exception is still being handled. A callable that throws
// nothing yields a default CaughtException.
errors::CaughtException catchFrom(const std::function<void()>& failing)
{
    try {
        failing();
    } catch (...) {
        return errors::caughtException();
    }
    return {};
}

// The test executable's name as exception sites report it, and also the application title checked
// against the box caption.
const QString programModule = QStringLiteral("errors-test");

// An address as the boxes write it: as many hex digits as a pointer has
// (16 on 64-bit machines, 8 on 32-bit ones), `lowDigits` last.
QString fullAddress(const QString& lowDigits, QChar fill = u'0')
{
    // The fill width is twice the pointer size minus the low digits' length. On 64-bit, "A1B2C"
    // gets 11 leading zeros, giving 16 digits, and an empty string filled with 'F' gives sixteen
    // Fs.
    return QString(qsizetype(sizeof(void*)) * 2 - lowDigits.size(), fill) + lowDigits;
}

// An exception whose std::exception part does not start the object.
struct Tagged {
    // The virtual destructor gives Tagged a vtable pointer, so in TaggedError the
    // std::runtime_error base sits after Tagged rather than at the object's start.
    virtual ~Tagged() = default;
    int tag = 0;
};
struct TaggedError : Tagged, std::runtime_error {
    TaggedError()
        : std::runtime_error("タグ付き")
    {}
};

} // namespace

class ErrorsTest : public QObject {
    Q_OBJECT

public:
    // Every slot shares the one Application built in main, together with its global Form1, which
    // persists from one test to the next.
    explicit ErrorsTest(Application& application)
        : m_application(application)
    {}

private Q_SLOTS:
    // QtTest runs these slots in declaration order, feeding each _data table's rows to the slot of
    // the same name.
    void creationErrorText_data();
    void creationErrorText();
    void applicationErrorText_data();
    void applicationErrorText();
    void addressesAreWrittenInFullUpperCaseHex();

    void describesAnyCaughtException_data();
    void describesAnyCaughtException();
    void throwSiteIsTheThrowingFunction();
    void throwFromALibraryNamesTheLibrary();
    void anExceptionCaughtInsideAHandlerDoesNotHideTheOuterSite();
    void anExceptionRethrownFromAnExceptionPtrKeepsItsSite();
    void anExceptionNeverThrownHasNoSite();
    void everyThrowIsNotedHoweverManyCameBefore();

    void exceptionFromDrawingIsReportedThenTheBackgroundShows();
    void aValueThatIsNoStdExceptionIsReportedByItsType();
    void pictureThatCannotBeCreatedLeavesTheBackgroundShowing();
    void constructionFailureIsAnApplicationError_data();
    void constructionFailureIsAnApplicationError();

    // Runs after every test function and after every data row.
    void cleanup();

private:
    // Runs CreateForm<Form>() and answers the box it shows.
    template <class Form>
    std::optional<SeenBox> createAndAnswer()
    {
        // Created before CreateForm so that its timer is already running when the box appears.
        BoxAnswerer answerer;
        m_application.CreateForm<Form>();
        return answerer.seen;
    }

    Application& m_application;
};

// A period is appended after a letter, digit, slash or Japanese character (the full-width stop
// counts as one), but not after a period, hyphen, exclamation mark or closing bracket. An empty
// message gains nothing.
void ErrorsTest::creationErrorText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a Japanese last character gets a period")
        << QByteArray("時刻を読み取れません") << QStringLiteral("時刻を読み取れません.");
    QTest::newRow("a letter gets a period") << QByteArray("disk full") << QStringLiteral("disk full.");
    QTest::newRow("a digit gets a period") << QByteArray("code 7") << QStringLiteral("code 7.");
    QTest::newRow("a slash, just after the period, gets one") << QByteArray("a/") << QStringLiteral("a/.");
    QTest::newRow("a period is not doubled") << QByteArray("done.") << QStringLiteral("done.");
    QTest::newRow("a hyphen, just before the period, gets none") << QByteArray("a-") << QStringLiteral("a-");
    QTest::newRow("an exclamation mark gets none") << QByteArray("stop!") << QStringLiteral("stop!");
    QTest::newRow("a closing bracket gets none") << QByteArray("(x)") << QStringLiteral("(x)");
    QTest::newRow("a full-width stop is a Japanese character") << QByteArray("終了。") << QStringLiteral("終了。.");
    QTest::newRow("an empty message stays empty") << QByteArray() << QString();
}

void ErrorsTest::creationErrorText()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    QCOMPARE(errors::creationErrorText(message), shown);
}

void ErrorsTest::applicationErrorText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    // The head names the class, the module and the address, padded to pointer width, followed by a
    // newline before the message.
    const QString head = QStringLiteral("faults::LayoutErrorがモジュール stereogram の ")
        + fullAddress(QStringLiteral("A1B2C")) + QStringLiteral(" で発生しました。\n");
    QTest::newRow("a message gets a period")
        << QByteArray("レイアウトを読み込めません") << head + QStringLiteral("レイアウトを読み込めません.");
    QTest::newRow("a period is not doubled") << QByteArray("done.") << head + QStringLiteral("done.");
    // Unlike creation errors, the application text also adds a period after an exclamation mark.
    QTest::newRow("an exclamation mark gets one too") << QByteArray("stop!") << head + QStringLiteral("stop!.");
    QTest::newRow("an empty message gets none") << QByteArray() << head;
    // The message is not passed through any formatting, so %1 and %s appear literally.
    QTest::newRow("placeholders in the message stay as they are")
        << QByteArray("%1 %s") << head + QStringLiteral("%1 %s.");
}

void ErrorsTest::applicationErrorText()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    // 0xA1B2C is written as fullAddress("A1B2C"), matching the head built above.
    QCOMPARE(errors::applicationErrorText("faults::LayoutError", "stereogram", 0xA1B2C, message), shown);
}

void ErrorsTest::addressesAreWrittenInFullUpperCaseHex()
{
    // Zero is written in full as zeros, lowercase input comes out uppercase, and the largest
    // uintptr_t is all Fs.
    QCOMPARE(errors::address(0), fullAddress(QString()));
    QCOMPARE(errors::address(0xabcdef), fullAddress(QStringLiteral("ABCDEF")));
    QCOMPARE(errors::address(std::uintptr_t(-1)), fullAddress(QString(), u'F'));
}

void ErrorsTest::describesAnyCaughtException_data()
{
    QTest::addColumn<std::function<void()>>("failing");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("a standard exception by its class and what()")
        << std::function<void()>([] { throw std::out_of_range("範囲外"); }) << QByteArray("std::out_of_range")
        << QByteArray("範囲外");
    QTest::newRow("std::exception as a second base")
        << std::function<void()>([] { throw TaggedError(); }) << QByteArray("(anonymous namespace)::TaggedError")
        << QByteArray("タグ付き");
    QTest::newRow("a class of the program's own")
        << std::function<void()>(&faults::failLayout) << QByteArray("faults::LayoutError")
        << QByteArray(faults::layoutMessage);
    // A thrown string literal or std::string becomes the message itself, and its class is the
    // demangled type name, here libstdc++'s __cxx11 basic_string.
    QTest::newRow("a string literal is its own message")
        << std::function<void()>([] { throw "文字列"; }) << QByteArray("char const*") << QByteArray("文字列");
    QTest::newRow("a std::string is its own message")
        << std::function<void()>([] { throw std::string("文字列"); })
        << QByteArray("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >")
        << QByteArray("文字列");
    // Any other thrown value gets a message made of its type name followed by a fixed Japanese
    // suffix.
    QTest::newRow("any other value is named by its type")
        << std::function<void()>(&faults::failWithCode) << QByteArray("faults::Code")
        << QByteArray("faults::Code 型の例外");
    QTest::newRow("a number likewise") << std::function<void()>([] { throw 42; }) << QByteArray("int")
                                       << QByteArray("int 型の例外");
}

// Every row also requires a known site inside the test executable, since each throw happens in
// this program's code.
void ErrorsTest::describesAnyCaughtException()
{
    QFETCH(std::function<void()>, failing);
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, message);
    const errors::CaughtException caught = catchFrom(failing);
    QCOMPARE(caught.className, className);
    QCOMPARE(caught.message, message);
    QVERIFY(caught.site.known);
    QCOMPARE(QString::fromStdString(caught.site.module), programModule);
}

// Each offset resolves back to the function containing the throw, not to catchFrom or to the
// lambda's caller.
void ErrorsTest::throwSiteIsTheThrowingFunction()
{
    const errors::CaughtException layout = catchFrom(&faults::failLayout);
    QVERIFY(layout.site.known);
    QCOMPARE(functionAt(layout.site.offset, inThisProgram()), QStringLiteral("faults::failLayout()"));
    const errors::CaughtException code = catchFrom(&faults::failWithCode);
    QCOMPARE(functionAt(code.site.offset, inThisProgram()), QStringLiteral("faults::failWithCode()"));
}

// at() throws from inside libstdc++, so the reported module is that library rather than the test
// program.
void ErrorsTest::throwFromALibraryNamesTheLibrary()
{
    const errors::CaughtException caught = catchFrom([] { (void)std::vector<int>().at(1); });
    QCOMPARE(caught.className, QByteArray("std::out_of_range"));
    QVERIFY(caught.site.known);
    QCOMPARE(QString::fromStdString(caught.site.module), QStringLiteral("libstdc++.so.6"));
    // The throw is in the library's code, if not under a name it exports.
    void* library = dlopen("libstdc++.so.6", RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY(library);
    Dl_info module{};
    QVERIFY(dladdr(dlsym(library, "_ZSt24__throw_out_of_range_fmtPKcz"), &module));
    dlclose(library);
    Dl_info site{};
    // The site's address, taken from the library's base plus the offset, must fall inside that
    // same library.
    QVERIFY(dladdr(static_cast<const char*>(module.dli_fbase) + caught.site.offset, &site));
    QCOMPARE(site.dli_fbase, module.dli_fbase);
}

void ErrorsTest::anExceptionCaughtInsideAHandlerDoesNotHideTheOuterSite()
{
    errors::CaughtException caught;
    try {
        faults::failLayout();
    } catch (...) {
        try {
            // Thrown and caught entirely within the outer handler; afterwards the outer exception
            // must still be the one reported, with its own message and site.
            throw faults::LayoutError("内側");
        } catch (const faults::LayoutError&) {}
        caught = errors::caughtException();
    }
    QCOMPARE(caught.message, QByteArray(faults::layoutMessage));
    QCOMPARE(functionAt(caught.site.offset, inThisProgram()), QStringLiteral("faults::failLayout()"));
}

void ErrorsTest::anExceptionRethrownFromAnExceptionPtrKeepsItsSite()
{
    const auto keep = [](void (*failing)()) {
        try {
            failing();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    const std::exception_ptr first = keep(&faults::failWithCode);
    // Thrown after the first, so the site being checked must belong to each exception object
    // rather than to the most recent throw.
    const std::exception_ptr second = keep(&faults::failLayout);
    const errors::CaughtException caught = catchFrom([&first] { std::rethrow_exception(first); });
    QVERIFY(caught.site.known);
    QCOMPARE(functionAt(caught.site.offset, inThisProgram()), QStringLiteral("faults::failWithCode()"));
}

void ErrorsTest::anExceptionNeverThrownHasNoSite()
{
    // The site is not known and its offset is zero, which the application box writes as the
    // all-zero address (see the last row of constructionFailureIsAnApplicationError_data).
    const errors::CaughtException caught = catchFrom(&faults::failWithMadeException);
    QCOMPARE(caught.message, QByteArray(faults::layoutMessage));
    QVERIFY(!caught.site.known);
    QCOMPARE(caught.site.offset, std::uintptr_t{0});
}

// A thousand throws in a row must each still have a known site, so the noting of throw sites does
// not run out after some count.
void ErrorsTest::everyThrowIsNotedHoweverManyCameBefore()
{
    constexpr int many = 1000;
    for (int i = 0; i < many; ++i) {
        const errors::CaughtException caught = catchFrom(&faults::failWithCode);
        QVERIFY(caught.site.known);
    }
}

void ErrorsTest::exceptionFromDrawingIsReportedThenTheBackgroundShows()
{
    // The clock fails while the form is drawing, so the box carries the creation-error text with
    // its period added.
    const std::optional<SeenBox> box = createAndAnswer<faults::ClockFailureForm<faults::stoppedClock>>();
    QVERIFY(box);
    QCOMPARE(box->caption, m_application.title());
    QCOMPARE(box->caption, programModule);
    QCOMPARE(box->text, QStringLiteral("時刻を読み取れません."));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box->standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box is application-modal and has no parent, and Form1 is hidden while it is up.
    QCOMPARE(box->modality, Qt::ApplicationModal);
    QVERIFY(!box->hasParent);
    QVERIFY(!box->windowShown);

    // Start-up goes on with the window as the failure left it: the clock is
    // read before the first dot, so there is no picture, and the background,
    // still the button face, shows through.
    QVERIFY(Form1);
    QVERIFY(Form1->Image1->picture().isNull());
    QCOMPARE(Form1->color(), colours::clBtnFace);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QImage shown = Form1->grab().toImage();
    const QRgb face = Form1->palette().color(QPalette::Button).rgb();
    // These are the four corners of the 800x600 picture at (30, 80), namely (30, 80), (829, 80),
    // (30, 679) and (829, 679), plus its centre at (430, 380).
    for (const QPoint p : {QPoint(30, 80), QPoint(829, 80), QPoint(30, 679), QPoint(829, 679), QPoint(430, 380)})
        QCOMPARE(shown.pixel(p), face);
}

void ErrorsTest::aValueThatIsNoStdExceptionIsReportedByItsType()
{
    const std::optional<SeenBox> box = createAndAnswer<faults::ClockFailureForm<faults::clockThrowingCode>>();
    QVERIFY(box);
    // The type-named message also takes the creation rule's period.
    QCOMPARE(box->text, QStringLiteral("faults::Code 型の例外."));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QVERIFY(Form1);
}

void ErrorsTest::pictureThatCannotBeCreatedLeavesTheBackgroundShowing()
{
    const std::optional<SeenBox> box = createAndAnswer<faults::PictureFailureForm>();
    QVERIFY(box);
    QCOMPARE(box->caption, m_application.title());
    QCOMPARE(box->text, QStringLiteral("システム リソースが足りません."));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QStringList{QStringLiteral("OK")});

    QVERIFY(Form1);
    QVERIFY(Form1->Image1->picture().isNull());
    // The image keeps its 800x600 place at (30, 80) even though no picture was made.
    QCOMPARE(Form1->Image1->geometry(), QRect(30, 80, 800, 600));
    // The first chain's colour reached the window before the picture failed.
    QVERIFY(render::isPaletteIndex(Form1->color()));
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QImage shown = Form1->grab().toImage();
    // The expected background has its red channel equal to the palette index held in color(), with
    // green and blue at zero.
    const QRgb background = qRgb(int(Form1->color()), 0, 0);
    for (const QPoint p : {QPoint(30, 80), QPoint(829, 80), QPoint(30, 679), QPoint(829, 679), QPoint(430, 380)})
        QCOMPARE(shown.pixel(p), background);
}

void ErrorsTest::constructionFailureIsAnApplicationError_data()
{
    // Template arguments must be known at compile time, so an int column selects among three fixed
    // instantiations: 0, 1 and 2.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");
    QTest::newRow("a standard exception")
        << 0 << QStringLiteral("faults::LayoutError") << QStringLiteral("faults::failLayout()")
        << QStringLiteral("レイアウトを読み込めません.");
    QTest::newRow("a value that is no std::exception")
        << 1 << QStringLiteral("faults::Code") << QStringLiteral("faults::failWithCode()")
        << QStringLiteral("faults::Code 型の例外.");
    QTest::newRow("an exception never thrown, at the null address")
        << 2 << QStringLiteral("faults::LayoutError") << QString() << QStringLiteral("レイアウトを読み込めません.");
}

void ErrorsTest::constructionFailureIsAnApplicationError()
{
    QFETCH(int, failure);
    QFETCH(QString, className);
    QFETCH(QString, function);
    QFETCH(QString, message);
    const std::optional<SeenBox> box = failure == 0
        ? createAndAnswer<faults::ConstructionFailureForm<faults::failLayout>>()
        : failure == 1 ? createAndAnswer<faults::ConstructionFailureForm<faults::failWithCode>>()
                       : createAndAnswer<faults::ConstructionFailureForm<faults::failWithMadeException>>();
    QVERIFY(box);
    QCOMPARE(box->caption, QStringLiteral("アプリケーション エラー"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box->modality, Qt::ApplicationModal);
    QVERIFY(!box->hasParent);

    // Anchored, with the literal parts escaped, the pattern captures exactly twice the pointer
    // size in uppercase hex digits, for example 16 on 64-bit.
    const QRegularExpression format(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(className + QStringLiteral("がモジュール ") + programModule + QStringLiteral(" の "))
        + QStringLiteral("([0-9A-F]{%1})").arg(sizeof(void*) * 2)
        + QRegularExpression::escape(QStringLiteral(" で発生しました。\n") + message)));
    const QRegularExpressionMatch match = format.match(box->text);
    QVERIFY2(match.hasMatch(), qPrintable(box->text));
    // An empty function column means the address must be all zeros; otherwise the captured hex,
    // read as an offset, must resolve to the named function.
    if (function.isEmpty())
        QCOMPARE(match.captured(1), fullAddress(QString()));
    else
        QCOMPARE(functionAt(match.captured(1).toULongLong(nullptr, 16), inThisProgram()), function);

    // When construction fails no window is kept, and Run() then reports status 1.
    QVERIFY(!Form1);
    QCOMPARE(m_application.Run(), 1);
}

void ErrorsTest::cleanup()
{
    // The application keeps its window until the next one replaces it.
    if (Form1)
        Form1->hide();
}

int main(int argc, char* argv[])
{
    // The one Application is built before the test object, as a normal start with the terminal set
    // up from the environment; argc and argv then go on to QtTest for its own options.
    Application application(argc, argv, commandline::StartRequest::Normal, texts::Terminal::setUpFromEnvironment());
    ErrorsTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "errors_test.moc"
