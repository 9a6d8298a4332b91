// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

// Every text the program shows or says, in UTF-8. The window's are Japanese
// whatever the locale; the terminal's come in each language the terminal may
// speak (terminal.h chooses). A wording is changed, or a language added, here.
// Constant data only: start-up may say a line before any library's
// initialiser has run.
namespace texts {

// The window's texts.
namespace window {
inline constexpr char caption[] = "Form1";
inline constexpr char closeCaption[] = "閉じる(&C)"; // "&" before the mnemonic
inline constexpr char closeSpokenName[] = "閉じる";  // to a screen reader, and what the button does
inline constexpr char closeSpokenDescription[] = "ウィンドウを閉じて、プログラムを終了します。";
inline constexpr char pictureSpokenName[] = "ランダム ドット ステレオグラム";
inline constexpr char pictureSpokenDescription[] =
    "色とりどりの細かい点だけでできた立体画像です。画面より奥を見るように視線を平行にすると、"
    "三本の腕を持つ図形が平らな背景の手前に浮かび上がって見えます。"
    "図形は点の並びの中にだけあり、画面読み上げでは伝えられません。";
// The message when the picture's image cannot be made.
inline constexpr char notEnoughResources[] = "システム リソースが足りません";
// The caption of the box for a window that could not be constructed, and its
// text: %1 the exception's type, %2 the module, %3 the address, %4 the
// message as a sentence.
inline constexpr char applicationErrorCaption[] = "アプリケーション エラー";
inline constexpr char applicationError[] = "%1がモジュール %2 の %3 で発生しました。\n%4";
// The type of an exception libstdc++ cannot name (from another language), and
// the message of a thrown value that carries none: %1 its type.
inline constexpr char unknownException[] = "不明な例外";
inline constexpr char exceptionOfType[] = "%1 型の例外";
} // namespace window

// The terminal's texts.

enum class Language { English, Japanese };

struct Wording {
    std::string_view japanese;
    std::string_view english;

    constexpr std::string_view in(Language language) const
    {
        return language == Language::Japanese ? japanese : english;
    }
};

// --help; %1 in the English one is the button's caption, with its Japanese
// one where the terminal can show it.
inline constexpr std::string_view japaneseHelp = "使い方: stereogram [-maximized | -iconic]\n"
                                                 "隠れた三本腕の図形が浮かび上がるランダム ドット ステレオグラムを\n"
                                                 "ウィンドウに表示します。\n"
                                                 "\n"
                                                 "  -maximized  ウィンドウを最大化して開きます\n"
                                                 "  -iconic     ウィンドウを最小化し、アクティブにせずに開きます\n"
                                                 "  --help      この説明を表示して終了します\n"
                                                 "  --version   バージョンを表示して終了します\n"
                                                 "\n"
                                                 "ウィンドウは「閉じる」ボタン、C または Alt+C で閉じます。\n"
                                                 "詳しくは man stereogram を参照してください。\n";
inline constexpr std::string_view englishHelp =
    "Usage: stereogram [-maximized | -iconic]\n"
    "Shows a random-dot stereogram in which a three-armed emblem stands out,\n"
    "in a window.\n"
    "\n"
    "  -maximized  open the window maximized\n"
    "  -iconic     open the window minimized, without activating it\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Close the window with its button (%1), C or Alt+C.\n"
    "See man stereogram for more.\n";
inline constexpr Wording help{japaneseHelp, englishHelp};
inline constexpr std::string_view closeInHelp = "閉じる, Close";
inline constexpr std::string_view closeInAsciiHelp = "Close";

// The one line on standard error on a fatal end, without its newline; the
// arguments each takes in its comment.
enum class Line {
    XConnectionLost,
    OutOfMemory,
    QtFatal,
    QtFatalSaying,           // %1 Qt's message
    ExceptionUncaught,       //
    ExceptionUncaughtSaying, // %1 type, %2 module, %3 address, %4 message as a sentence
    NoAddressSpace,          // %2 MiB start-up needs
    NoDataSpace,             // %2 MiB start-up needs
    PlatformDidNotStart,     // %1 Qt's platform plugin
    DisplayNotSet,           //
    DisplayUnreachable,      // %1 DISPLAY
    ThreadNotStarted,        //
    ProcessLimit,            // %1 the limit on processes and threads, %2 the threads start-up starts
    FileLimit,               // %1 the limit, %2 what start-up needs
    StackLimit,              // %1 the limit in KiB, %2 what start-up needs
    ScreenDepth,             // %1 the screen's bits a pixel
};

// In the order of Line.
inline constexpr Wording lines[] = {
    // XConnectionLost
    {"X サーバーとの接続が切れたため終了します。", "Exiting: the connection to the X server was lost."},
    // OutOfMemory
    {"メモリが足りないため終了します。", "Exiting: out of memory."},
    // QtFatal
    {"Qt の致命的なエラーのため終了します。", "Exiting: a fatal Qt error."},
    // QtFatalSaying
    {"Qt の致命的なエラーのため終了します: %1", "Exiting: a fatal Qt error: %1"},
    // ExceptionUncaught
    {"捕捉されない例外のため終了します。", "Exiting: an exception was not caught."},
    // ExceptionUncaughtSaying
    {"捕捉されない例外のため終了します: %1がモジュール %2 の %3 で発生しました。 %4",
     "Exiting: an exception was not caught: %1 in module %2 at %3. %4"},
    // NoAddressSpace
    {"メモリが足りないため起動できません。起動には空きアドレス空間が %2 MiB 必要です (ulimit -v)。",
     "Cannot start: out of memory. Start-up needs %2 MiB of free address space (ulimit -v)."},
    // NoDataSpace
    {"メモリが足りないため起動できません。起動にはデータ領域の上限の下に %2 MiB の空きが必要です (ulimit -d)。",
     "Cannot start: out of memory. Start-up needs %2 MiB free under the limit on data (ulimit -d)."},
    // PlatformDidNotStart
    {"ウィンドウ システム「%1」を開始できません。", "Cannot start the window system \"%1\"."},
    // DisplayNotSet
    {"ディスプレイに接続できません。DISPLAY が設定されていません。",
     "Cannot connect to a display: DISPLAY is not set."},
    // DisplayUnreachable
    {"ディスプレイ「%1」に接続できません。", "Cannot connect to the display \"%1\"."},
    // ThreadNotStarted
    {"スレッドを開始できないため終了します。", "Exiting: a thread could not be started."},
    // ProcessLimit
    {"スレッドを開始できないため起動できません。このユーザーのプロセスとスレッドの数の上限 (ulimit -u) は %1 "
     "です。起動にはほかに %2 個のスレッドが必要です。",
     "Cannot start: a thread could not be started: the limit on this user's processes and threads (ulimit -u) "
     "is %1; start-up needs %2 more threads."},
    // FileLimit
    {"開けるファイルの数の上限 (ulimit -n) が %1 のため起動できません。起動には %2 必要です。",
     "Cannot start: the limit on open files (ulimit -n) is %1; start-up needs %2."},
    // StackLimit
    {"スタックの大きさの上限 (ulimit -s) が %1 KiB のため起動できません。起動には %2 KiB 必要です。",
     "Cannot start: the limit on the stack (ulimit -s) is %1 KiB; start-up needs %2 KiB."},
    // ScreenDepth
    {"画面の色数が %1 ビットのため、絵を表示できません。15 ビット以上の画面が必要です。",
     "Cannot start: the screen has %1-bit colour, on which the picture cannot be shown; it needs 15 bits or more."},
};
static_assert(std::size(lines) == std::size_t(Line::ScreenDepth) + 1, "a wording for every line");

} // namespace texts
