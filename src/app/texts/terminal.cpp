// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/texts/terminal.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

namespace texts {

namespace {

constexpr char replacement = '?';
// What the C library calls ASCII.
constexpr char ascii[] = "ANSI_X3.4-1968";
// What every writable codeset keeps as its own single bytes.
constexpr std::string_view asciiProbe = "\t\n !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                        "abcdefghijklmnopqrstuvwxyz{|}~";
// Characters of several scripts that a stateful codeset writes in a shift
// state of its own (ISO-2022-JP, -KR, -CN).
constexpr std::string_view shiftProbe = "é€Ж日中한";

// The codesets that hold Japanese, by their names with case, "-" and "_" set
// aside, and as iconv knows them.
struct JapaneseCodeset {
    std::string_view canonical;
    const char* iconvName;
};
constexpr JapaneseCodeset japaneseCodesets[] = {
    {"UTF8", "UTF-8"},     {"EUCJP", "EUC-JP"}, {"EUCJPMS", "EUC-JP-MS"}, {"SHIFTJIS", "SHIFT_JIS"},
    {"SJIS", "SHIFT_JIS"}, {"CP932", "CP932"},  {"WINDOWS31J", "CP932"},
};

// glibc answers "EUC-JP" where the locale was named "ja_JP.eucJP".
std::string canonical(std::string_view codeset)
{
    std::string name;
    for (const char c : codeset) {
        if (c != '-' && c != '_')
            name += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name;
}

const JapaneseCodeset* japaneseCodeset(std::string_view codeset)
{
    const std::string name = canonical(codeset);
    const auto found = std::ranges::find(japaneseCodesets, name, &JapaneseCodeset::canonical);
    return found == std::end(japaneseCodesets) ? nullptr : found;
}

bool isUtf8(std::string_view codeset)
{
    return canonical(codeset) == "UTF8";
}

std::size_t utf8Length(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
}

struct CloseConverter {
    void operator()(void* converter) const { ::iconv_close(static_cast<iconv_t>(converter)); }
};
using Converter = std::unique_ptr<void, CloseConverter>;

// `text` through the converter in one pass, a character it cannot hold as
// one "?"; nothing where the conversion fails otherwise or leaves a shift
// state to close. No codeset the terminal is written in takes more than four
// bytes for a byte of UTF-8.
std::optional<std::string> convert(const Converter& converter, std::string_view text)
{
    const auto cd = static_cast<iconv_t>(converter.get());
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string input(text);
    std::string output(input.size() * 4 + 16, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (::iconv(cd, &in, &inLeft, &out, &outLeft) == std::size_t(-1)) {
        if ((errno != EILSEQ && errno != EINVAL) || outLeft == 0) // EINVAL: cut off at the end
            return std::nullopt;
        const std::size_t skipped = std::min(utf8Length(*in), inLeft);
        in += skipped;
        inLeft -= skipped;
        *out++ = replacement;
        --outLeft;
    }
    const std::size_t written = output.size() - outLeft;
    if (::iconv(cd, nullptr, nullptr, &out, &outLeft) == std::size_t(-1) || output.size() - outLeft != written)
        return std::nullopt;
    output.resize(written);
    return output;
}

// A converter into `codeset` where it is writable, null otherwise.
Converter open(std::string_view codeset)
{
    const bool named = !codeset.empty() && std::ranges::all_of(codeset, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == ':';
    }); // anything more, such as iconv's "//TRANSLIT", asks iconv for another conversion
    if (!named)
        return nullptr;
    const JapaneseCodeset* japanese = japaneseCodeset(codeset);
    const iconv_t opened = ::iconv_open(japanese ? japanese->iconvName : std::string(codeset).c_str(), "UTF-8");
    if (opened == iconv_t(-1)) // NOLINT(performance-no-int-to-ptr): iconv_open's documented failure value
        return nullptr;
    Converter converter(opened);
    const std::optional<std::string> probed = convert(converter, asciiProbe);
    const std::optional<std::string> shifted = convert(converter, shiftProbe);
    if (probed != asciiProbe || !shifted || shifted->find_first_of("\x1B\x0E\x0F") != std::string::npos)
        return nullptr;
    return converter;
}

bool namesLanguage(std::string_view entry, std::string_view code)
{
    return entry.starts_with(code)
        && (entry.size() == code.size() || std::string_view("_.@").find(entry[code.size()]) != std::string_view::npos);
}

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Arguments are read whole, but a line stays one line: runs of blanks and
// line breaks become one space.
void appendOnOneLine(std::string& text, std::string_view argument)
{
    bool blank = false;
    for (const char c : argument) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            blank = true;
            continue;
        }
        if (blank && !text.empty() && text.back() != ' ')
            text += ' ';
        blank = false;
        text += c;
    }
}

} // namespace

Terminal Terminal::setUpFromEnvironment()
{
    // The locale that sets the character set; where it is not installed, or
    // there is no memory to load it, the codeset its name gives.
    const std::string_view ctype = ctypeLocale(variable("LC_ALL"), variable("LC_CTYPE"), variable("LANG"));
    Terminal terminal;
    terminal.codeset = codesetOf(std::setlocale(LC_CTYPE, "") ? ::nl_langinfo(CODESET) : nullptr, ctype);
    terminal.language = languageOf(variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"),
                                   terminal.codeset);
    return terminal;
}

bool holdsJapanese(std::string_view codeset)
{
    return japaneseCodeset(codeset) != nullptr;
}

bool writable(std::string_view codeset)
{
    return isUtf8(codeset) || open(codeset) != nullptr;
}

std::string_view ctypeLocale(std::string_view lcAll, std::string_view lcCtype, std::string_view lang)
{
    return !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
}

std::string codesetOf(const char* loadedCodeset, std::string_view locale)
{
    std::string_view codeset;
    if (loadedCodeset) {
        codeset = loadedCodeset;
    } else if (const std::size_t dot = locale.find('.'); dot != std::string_view::npos) {
        codeset = locale.substr(dot + 1);
        codeset = codeset.substr(0, codeset.find('@'));
    }
    return writable(codeset) ? std::string(codeset) : std::string(ascii);
}

Language languageOf(std::string_view languageList, std::string_view lcAll, std::string_view lcMessages,
                    std::string_view lang, std::string_view codeset)
{
    if (!holdsJapanese(codeset))
        return Language::English;
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    if (!locale.empty() && locale != "C" && locale != "POSIX") {
        while (!languageList.empty()) {
            const std::string_view entry = languageList.substr(0, languageList.find(':'));
            if (namesLanguage(entry, "ja") || namesLanguage(entry, "en"))
                return namesLanguage(entry, "ja") ? Language::Japanese : Language::English;
            languageList.remove_prefix(std::min(entry.size() + 1, languageList.size()));
        }
    }
    return namesLanguage(locale, "ja") ? Language::Japanese : Language::English;
}

std::string encode(std::string_view text, std::string_view codeset)
{
    if (isUtf8(codeset))
        return std::string(text);
    if (const Converter converter = open(codeset)) {
        if (std::optional<std::string> encoded = convert(converter, text))
            return *std::move(encoded);
    }
    std::string asAscii;
    for (std::size_t i = 0; i < text.size(); i += utf8Length(text[i]))
        asAscii += static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : replacement;
    return asAscii;
}

std::string line(Line which, const Terminal& terminal, std::initializer_list<std::string_view> arguments)
{
    const std::string_view wording = lines[std::size_t(which)].in(terminal.language);
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        const std::size_t argument = i + 1 < wording.size() ? std::size_t(wording[i + 1] - '1') : arguments.size();
        if (wording[i] == '%' && argument < arguments.size()) {
            appendOnOneLine(text, arguments.begin()[argument]);
            ++i;
        } else {
            text += wording[i];
        }
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return encode(text, terminal.codeset) + '\n';
}

std::string helpText(const Terminal& terminal)
{
    std::string text(help.in(terminal.language));
    if (const std::size_t button = text.find("%1"); button != std::string::npos)
        text.replace(button, 2, holdsJapanese(terminal.codeset) ? closeInHelp : closeInAsciiHelp);
    return encode(text, terminal.codeset);
}

std::string versionText()
{
    return "stereogram " STEREOGRAM_VERSION "\n";
}

int answer(std::string_view text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

void sayAndEnd(std::string_view line)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(EXIT_FAILURE);
}

} // namespace texts
