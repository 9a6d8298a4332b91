// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/texts/catalogue.h"

#include <QStringView>

#include <iterator>

namespace texts {

namespace window {

const QString caption = QStringLiteral("Form1");
// The "&" makes the C after it the button's mnemonic, so Alt+C presses it; the label shows no
// ampersand.
const QString closeCaption = QStringLiteral("閉じる(&C)");
// The same caption without the mnemonic marker, for the screen reader to say.
const QString closeSpokenName = QStringLiteral("閉じる");
const QString closeSpokenDescription = QStringLiteral("ウィンドウを閉じて、プログラムを終了します。");
// The picture's name and description for the screen reader, which cannot convey the figure hidden
// in the dots.
const QString pictureSpokenName = QStringLiteral("ランダム ドット ステレオグラム");
const QString pictureSpokenDescription =
    QStringLiteral("色とりどりの細かい点だけでできた立体画像です。画面より奥を見るように視線を平行にすると、"
                   "三本の腕を持つ図形が平らな背景の手前に浮かび上がって見えます。"
                   "図形は点の並びの中にだけあり、画面読み上げでは伝えられません。");
const char* const notEnoughResources = "システム リソースが足りません";
const QString applicationErrorCaption = QStringLiteral("アプリケーション エラー");
// Four placeholders, in the same order as the ExceptionUncaughtSaying wording below: what was
// thrown, the module, the place within it, then one more text.
const QString applicationError = QStringLiteral("%1がモジュール %2 の %3 で発生しました。\n%4");
const QByteArray unknownException = QByteArrayLiteral("不明な例外");
// %1 takes the exception's type name.
const QString exceptionOfType = QStringLiteral("%1 型の例外");

} // namespace window

namespace {

// Constant data, there before any initialiser runs: start-up may say a line
// before the libraries' initialisers, and so before this file's own.
struct Wording {
    // QStringView over u"" literals keeps wordings constant data; a QString member would need its
    // constructor to run first.
    QStringView japanese;
    QStringView english;
};

// In the order of Line.
constexpr Wording wordings[] = {
    // XConnectionLost
    {u"X サーバーとの接続が切れたため終了します。", u"Exiting: the connection to the X server was lost."},
    // OutOfMemory
    {u"メモリが足りないため終了します。", u"Exiting: out of memory."},
    // QtFatal
    {u"Qt の致命的なエラーのため終了します。", u"Exiting: a fatal Qt error."},
    // QtFatalSaying
    {u"Qt の致命的なエラーのため終了します: %1", u"Exiting: a fatal Qt error: %1"},
    // ExceptionUncaught
    {u"捕捉されない例外のため終了します。", u"Exiting: an exception was not caught."},
    // ExceptionUncaughtSaying
    {u"捕捉されない例外のため終了します: %1がモジュール %2 の %3 で発生しました。 %4",
     u"Exiting: an exception was not caught: %1 in module %2 at %3. %4"},
    // NoAddressSpace
    {u"メモリが足りないため起動できません。起動には空きアドレス空間が %1 MiB 必要です "
     u"(ulimit -v)。",
     u"Cannot start: out of memory. Start-up needs %1 MiB of free address space (ulimit -v)."},
    // NoDataSpace
    {u"メモリが足りないため起動できません。起動にはデータ領域の上限の下に %1 MiB "
     u"の空きが必要です (ulimit -d)。",
     u"Cannot start: out of memory. Start-up needs %1 MiB free under the limit on data (ulimit -d)."},
    // PlatformDidNotStart
    {u"ウィンドウ システム「%1」を開始できません。", u"Cannot start the window system \"%1\"."},
    // DisplayNotSet
    {u"ディスプレイに接続できません。DISPLAY が設定されていません。",
     u"Cannot connect to a display: DISPLAY is not set."},
    // DisplayUnreachable
    {u"ディスプレイ「%1」に接続できません。", u"Cannot connect to the display \"%1\"."},
    // ThreadNotStarted
    {u"スレッドを開始できないため終了します。", u"Exiting: a thread could not be started."},
    // ThreadNotStartedForLimit
    {u"スレッドを開始できないため終了します。このユーザーのプロセスとスレッドの数の上限 "
     u"(ulimit -u) は %1 です。",
     u"Exiting: a thread could not be started: the limit on this user's processes and "
     u"threads (ulimit -u) is %1."},
    // FileLimit
    {u"開けるファイルの数の上限 (ulimit -n) が %1 のため起動できません。起動には %2 "
     u"必要です。",
     u"Cannot start: the limit on open files (ulimit -n) is %1; start-up needs %2."},
    // StackLimit
    {u"スタックの大きさの上限 (ulimit -s) が %1 KiB のため起動できません。起動には %2 "
     u"KiB 必要です。",
     u"Cannot start: the limit on the stack (ulimit -s) is %1 KiB; start-up needs %2 KiB."},
    // ScreenDepth
    {u"画面の色数が %1 ビットのため、絵を表示できません。15 ビット以上の画面が必要です。",
     u"Cannot start: the screen has %1-bit colour, on which the picture cannot be shown; "
     u"it needs 15 bits or more."},
};
// This catches a wording added or dropped against Line, not two wordings in the wrong order: each
// entry must sit at its Line's value.
static_assert(std::size(wordings) == std::size_t(Line::ScreenDepth) + 1, "a wording for every line");

} // namespace

// The Japanese text names the button by its own caption; the English one takes the button's names
// in %1.
QString help(Language language, bool showsJapanese)
{
    if (language == Language::Japanese)
        return QStringLiteral("使い方: stereogram [-maximized | -iconic]\n"
                              "隠れた三本腕の図形が浮かび上がるランダム ドット ステレオグラムを\n"
                              "ウィンドウに表示します。\n"
                              "\n"
                              "  -maximized  ウィンドウを最大化して開きます\n"
                              "  -iconic     ウィンドウを最小化し、アクティブにせずに開きます\n"
                              "  --help      この説明を表示して終了します\n"
                              "  --version   バージョンを表示して終了します\n"
                              "\n"
                              "ウィンドウは「閉じる」ボタン、C または Alt+C で閉じます。\n"
                              "詳しくは man stereogram を参照してください。\n");
    // The English usage, where %1 becomes "閉じる, Close" when showsJapanese says the Japanese
    // caption can be shown, and "Close" alone otherwise.
    return QStringLiteral("Usage: stereogram [-maximized | -iconic]\n"
                          "Shows a random-dot stereogram in which a three-armed emblem stands out,\n"
                          "in a window.\n"
                          "\n"
                          "  -maximized  open the window maximized\n"
                          "  -iconic     open the window minimized, without activating it\n"
                          "  --help      show this help and exit\n"
                          "  --version   show the version and exit\n"
                          "\n"
                          "Close the window with its button (%1), C or Alt+C.\n"
                          "See man stereogram for more.\n")
        .arg(showsJapanese ? QStringLiteral("閉じる, Close") : QStringLiteral("Close"));
}

QString version()
{
    // STEREOGRAM_VERSION must be a string literal, joined to the rest at compile time; without it
    // this line does not compile.
    return QStringLiteral("stereogram " STEREOGRAM_VERSION "\n");
}

QString line(Line line, Language language)
{
    // Line's value indexes wordings directly, so `line` must be one of Line's values up to
    // ScreenDepth.
    const Wording& words = wordings[std::size_t(line)];
    // Language::Japanese picks the first wording; any other language gets the English one, copied
    // into a new QString.
    return (language == Language::Japanese ? words.japanese : words.english).toString();
}

} // namespace texts
