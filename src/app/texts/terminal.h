// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include "app/texts/catalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>

// How the program speaks to the terminal it was started from: the language
// and codeset of --help, --version and the one line on standard error. Uses
// the C library alone, so that start-up can say its line before any other
// library's initialiser has run.
namespace texts {

struct Terminal {
    Language language = Language::English;
    // The locale's character set, as nl_langinfo(CODESET) names it; text for
    // one that names none (empty) is written in ASCII.
    std::string codeset;

    // Sets the C library's character set (LC_CTYPE) from the environment, as
    // a program run from a terminal does, and reads this process's terminal
    // from the environment and that codeset. Call it before Qt starts: Qt
    // moves the process's character set to UTF-8 whatever the terminal's is.
    static Terminal setUpFromEnvironment();
};

// Whether text in `codeset` can hold Japanese: UTF-8, EUC-JP and Shift_JIS
// (and Microsoft's variants of the last two) under their usual names, in
// either case, with or without "-" and "_".
bool holdsJapanese(std::string_view codeset);

// Whether the terminal's lines can be written in `codeset`: iconv knows it
// by that name (letters, digits, "-", "_", "." and ":" only), printable
// ASCII, tab and newline are written as their own single bytes, and no
// character leaves a shift state behind: UTF-8, EUC-JP, Shift_JIS or
// ISO-8859-1, but not UTF-16, UTF-7 or ISO-2022-JP.
bool writable(std::string_view codeset);

// The locale that sets the character set, as the C library chooses it: the
// first of LC_ALL, LC_CTYPE and LANG that is set and not empty.
std::string_view ctypeLocale(std::string_view lcAll, std::string_view lcCtype, std::string_view lang);

// The codeset of the terminal's lines: `loadedCodeset`, the loaded locale's,
// or, where the locale could not be loaded (null), the one the name `locale`
// gives ("ja_JP.eucJP@mod": eucJP), where it is writable; ASCII otherwise.
std::string codesetOf(const char* loadedCodeset, std::string_view locale);

// The language of the messages, as gettext chooses it: the first entry of
// LANGUAGE, a colon-separated list, that names Japanese or English, unless
// the locale (the first of LC_ALL, LC_MESSAGES and LANG that is set) is C or
// POSIX or none; otherwise Japanese where that locale names ja (ja,
// ja_JP.UTF-8, ja@…). English wherever `codeset` cannot hold Japanese.
Language languageOf(std::string_view languageList, std::string_view lcAll, std::string_view lcMessages,
                    std::string_view lang, std::string_view codeset);

// UTF-8 `text` in `codeset`, where a character it cannot hold becomes one
// "?"; ASCII, with a "?" for each other character, where the codeset is not
// writable.
std::string encode(std::string_view text, std::string_view codeset);

// The line `which` for the terminal, with its newline: the arguments are
// filled in together, each on one line, so that one holding "%2" stays as it
// is, and an empty last one leaves no space behind.
std::string line(Line which, const Terminal& terminal, std::initializer_list<std::string_view> arguments = {});

// The answers to --help and --version.
std::string helpText(const Terminal& terminal);
std::string versionText();

// Writes the answer `text` on standard output and gives the program's exit
// status: 0, or 1 when it could not all be written (a full disk, a closed
// output).
int answer(std::string_view text);

// Writes `line` on standard error and ends the process with status 1 at once,
// running no exit handler: the one way the program ends when it cannot go on.
[[noreturn]] void sayAndEnd(std::string_view line);

} // namespace texts
