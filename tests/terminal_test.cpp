// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#include "app/texts/terminal.h"
#include "tablerows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using texts::Language;
using texts::Terminal;

// One environment per row: the four variables the language is read from, with an empty string
// where a variable is not set, the codeset the loaded locale reports, and the language expected
// from them.
struct LocaleRow : tablerows::Named {
    const char* languageList; // LANGUAGE
    // LC_ALL, which the rows show taking precedence over both LC_MESSAGES and LANG.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* codeset; // as nl_langinfo(CODESET) names it
    // The language the row expects: Japanese only where the variables ask for it and the codeset
    // can hold it.
    Language language;
};

// Each LocaleRow becomes its own test, named after the row by tablerows::byName, so a failure
// names the environment that failed.
class MessageLanguage : public testing::TestWithParam<LocaleRow> {};

TEST_P(MessageLanguage, FollowsGnusRuleWhereTheCodesetCanHoldIt)
{
    const LocaleRow& row = GetParam();
    // The arguments go in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, codeset; a new field has
    // to be put in its place here, because the row's fields are not passed in their declared
    // order.
    EXPECT_EQ(texts::languageOf(row.languageList, row.lcAll, row.lcMessages, row.lang, row.codeset), row.language);
}

// Single letters keep each row of the table below on one line.
constexpr auto J = Language::Japanese;
constexpr auto E = Language::English;

// The rows show LC_ALL over LC_MESSAGES over LANG. The first entry of LANGUAGE that names ja or en
// decides: "fr:ja:en" gives Japanese. Entries naming neither, such as "jam", leave the choice to
// the locale. LANGUAGE counts only where the locale is set and is neither C nor POSIX; C.UTF-8
// still honours it. Japanese needs a codeset that holds it: UTF-8, EUC-JP in either spelling, or
// SHIFT_JIS. ASCII, ISO-8859-1 and ISO-2022-JP give English.
INSTANTIATE_TEST_SUITE_P(
    Locales, MessageLanguage,
    testing::Values(
        LocaleRow{"NothingSet", "", "", "", "", "ANSI_X3.4-1968", E},
        LocaleRow{"LangJapanese", "", "", "", "ja_JP.UTF-8", "UTF-8", J},
        LocaleRow{"LangJustJa", "", "", "", "ja", "UTF-8", J},
        LocaleRow{"LangJaWithACodesetAndNoTerritory", "", "", "", "ja.UTF-8", "UTF-8", J},
        LocaleRow{"LangJaWithAModifier", "", "", "", "ja@cjknarrow", "UTF-8", J},
        LocaleRow{"LangJapaneseInEucJp", "", "", "", "ja_JP.eucJP", "EUC-JP", J},
        LocaleRow{"LangJapaneseInShiftJis", "", "", "", "ja_JP.SJIS", "SHIFT_JIS", J},
        LocaleRow{"LangJapaneseOnAnAsciiTerminal", "", "", "", "ja_JP", "ANSI_X3.4-1968", E},
        LocaleRow{"LangJapaneseInLatin1", "", "", "", "ja_JP.ISO-8859-1", "ISO-8859-1", E},
        LocaleRow{"LangEnglish", "", "", "", "en_US.UTF-8", "UTF-8", E},
        LocaleRow{"LangC", "", "", "", "C", "ANSI_X3.4-1968", E},
        LocaleRow{"NotJapaneseThoughItStartsSo", "", "", "", "jam_JM.UTF-8", "UTF-8", E},
        LocaleRow{"MessagesOverLang", "", "", "C.UTF-8", "ja_JP.UTF-8", "UTF-8", E},
        LocaleRow{"JapaneseMessagesOverEnglishLang", "", "", "ja_JP.UTF-8", "de_DE.UTF-8", "UTF-8", J},
        LocaleRow{"AllOverTheOthers", "", "ja_JP.UTF-8", "C", "C", "UTF-8", J},
        LocaleRow{"EnglishAllOverJapanese", "", "POSIX", "ja_JP.UTF-8", "ja_JP.UTF-8", "UTF-8", E},
        LocaleRow{"LanguageJapaneseOverAnEnglishLocale", "ja", "", "", "en_US.UTF-8", "UTF-8", J},
        LocaleRow{"LanguageEnglishOverAJapaneseLocale", "en", "", "", "ja_JP.UTF-8", "UTF-8", E},
        LocaleRow{"LanguageListItsFirstJapaneseOrEnglishWins", "fr:ja:en", "", "", "en_US.UTF-8", "UTF-8", J},
        LocaleRow{"LanguageListEnglishBeforeJapanese", "de:en_GB:ja", "", "", "ja_JP.UTF-8", "UTF-8", E},
        LocaleRow{"LanguageEntriesWithCodesetAndModifier", "ja.UTF-8:ja@x", "", "", "en_US.UTF-8", "UTF-8", J},
        LocaleRow{"LanguageNamingNeitherLeavesItToTheLocale", "fr:jam:de", "", "", "ja_JP.UTF-8", "UTF-8", J},
        LocaleRow{"LanguageIgnoredInTheCLocale", "ja", "", "", "C", "UTF-8", E},
        LocaleRow{"LanguageIgnoredInPosix", "ja", "POSIX", "", "", "UTF-8", E},
        LocaleRow{"LanguageHonouredInCUtf8AsByGettext", "ja", "", "", "C.UTF-8", "UTF-8", J},
        LocaleRow{"LanguageIgnoredInCUtf8WhereTheCodesetIsAscii", "ja", "", "", "C.UTF-8", "ANSI_X3.4-1968", E},
        LocaleRow{"LanguageIgnoredWhereNoLocaleIsSet", "ja", "", "", "", "UTF-8", E},
        LocaleRow{"LanguageJapaneseOnALatin1Terminal", "ja", "", "", "en_US", "ISO-8859-1", E},
        LocaleRow{"LangJapaneseInAStatefulCodeset", "", "", "", "ja_JP.ISO-2022-JP", "ISO-2022-JP", E},
        LocaleRow{"LangJapaneseInEucJpSpelledOtherwise", "", "", "", "ja_JP.euc_jp", "euc_jp", J}),
    tablerows::byName);

// A locale that cannot be loaded (not installed, or no memory to load it)
// gives its codeset by its name alone; where the name gives none, the
// terminal is taken for ASCII, on which Japanese cannot be written even
// where LANGUAGE asks for it.
struct UninstalledRow : tablerows::Named {
    // The name of whichever of those variables sets the codeset; an empty string where none is
    // set.
    const char* locale; // LC_ALL, LC_CTYPE or LANG
    // What codesetOf gives for that name when nothing is loaded.
    const char* codeset;
    // The language chosen with LANGUAGE set to ja and LANG set to this locale, which shows whether
    // the derived codeset can carry Japanese.
    Language underLanguageJa;
};

class UninstalledLocale : public testing::TestWithParam<UninstalledRow> {};

TEST_P(UninstalledLocale, GivesTheCodesetItsNameNamesOrAscii)
{
    const UninstalledRow& row = GetParam();
    // A null first argument tells codesetOf that the locale could not be loaded, so the name alone
    // decides.
    const std::string codeset = texts::codesetOf(nullptr, row.locale);
    EXPECT_EQ(codeset, row.codeset);
    // The codeset from the previous step is fed into languageOf, so both steps are checked
    // together. For example, "ja_XX" has no codeset, so it becomes ASCII and the result is English
    // even though LANGUAGE asks for ja.
    EXPECT_EQ(texts::languageOf("ja", "", "", row.locale, codeset), row.underLanguageJa);
}

// The codeset name codesetOf returns whenever a locale name yields no codeset.
constexpr const char* ascii = "ANSI_X3.4-1968";

// The codeset is the text after the first dot, up to any '@'. It is kept as spelt, so "xx.eucjp"
// gives "eucjp" and is not normalised. A name without a dot, or an empty name, gives ASCII.
INSTANTIATE_TEST_SUITE_P(Rows, UninstalledLocale,
                         testing::Values(UninstalledRow{"WithoutACodesetIsAscii", "xx_YY", ascii, E},
                                         UninstalledRow{"JapaneseWithoutACodesetIsAscii", "ja_XX", ascii, E},
                                         UninstalledRow{"AModifierWithoutACodesetIsAscii", "xx_YY@euro", ascii, E},
                                         UninstalledRow{"NoLocaleNamedIsAscii", "", ascii, E},
                                         UninstalledRow{"WithUtf8", "xx_YY.UTF-8", "UTF-8", J},
                                         UninstalledRow{"TheCodesetEndsAtTheModifier", "ja_XX.EUC-JP@mod", "EUC-JP", J},
                                         UninstalledRow{"TheCodesetAsSpelt", "xx.eucjp", "eucjp", J},
                                         UninstalledRow{"ALatinCodeset", "xx_YY.ISO-8859-1", "ISO-8859-1", E}),
                         tablerows::byName);

// The locale that sets the codeset, where it cannot be loaded and its name
// is all there is: LC_ALL, then LC_CTYPE, then LANG, as the C library reads
// them; LC_MESSAGES sets the language only.
struct CtypeRow : tablerows::Named {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    // The expected result: the first of the three that is not empty, or an empty string when none
    // is set.
    const char* locale;
};

class CtypeLocale : public testing::TestWithParam<CtypeRow> {};

TEST_P(CtypeLocale, IsTheFirstOfLcAllLcCtypeAndLangThatIsSet)
{
    const CtypeRow& row = GetParam();
    // The arguments go in the order LC_ALL, LC_CTYPE, LANG, matching the order in which the
    // variables are looked up.
    EXPECT_EQ(texts::ctypeLocale(row.lcAll, row.lcCtype, row.lang), row.locale);
}

// LC_ALL wins even when LC_CTYPE is also set, and LC_CTYPE wins over LANG.
INSTANTIATE_TEST_SUITE_P(Rows, CtypeLocale,
                         testing::Values(CtypeRow{"AllOverTheOthers", "ja_JP.EUC-JP", "en_US.UTF-8", "C",
                                                  "ja_JP.EUC-JP"},
                                         CtypeRow{"CtypeOverLang", "", "xx_YY.UTF-8", "C", "xx_YY.UTF-8"},
                                         CtypeRow{"LangWhereNoOtherIsSet", "", "", "xx_YY.UTF-8", "xx_YY.UTF-8"},
                                         CtypeRow{"NoneWhereNothingIsSet", "", "", "", ""}),
                         tablerows::byName);

// The terminal this process reads from its environment, where the locale
// that sets the codeset is not installed.
class ThisProcess : public testing::Test {
protected:
    // Each variable's value is copied before the test changes it, because a later setenv may
    // invalidate the pointer getenv returned. The optional tells "unset" apart from "set to
    // empty", so TearDown can unset a variable instead of leaving it set to "".
    void SetUp() override
    {
        for (const char* name : variables) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // The environment is restored so that tests running later in the same process see it as it
    // was.
    void TearDown() override
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        // The test may have changed the process's LC_CTYPE locale through setUpFromEnvironment;
        // resetting it to C keeps later tests from running under that locale.
        std::setlocale(LC_CTYPE, "C");
    }

    // These must include every variable a test under this fixture sets or unsets; any left out
    // would not be restored.
    static constexpr const char* variables[] = {"LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};
    // The names point into the static array above, so they stay valid for the life of the fixture.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(ThisProcess, TakesTheCodesetOfAnUninstalledLocaleFromLcCtypeBeforeLang)
{
    // All five variables are given a value or unset, so nothing from the environment the tests
    // were started in leaks into the result.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    setenv("LC_CTYPE", "xx_YY.UTF-8", 1); // installed nowhere
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "C", 1);
    // LC_CTYPE names a locale that cannot be loaded, so its name supplies "UTF-8". LANG's "C" is
    // not consulted, because LC_CTYPE comes first. LC_MESSAGES then picks Japanese, which UTF-8
    // can hold.
    const Terminal terminal = Terminal::setUpFromEnvironment();
    EXPECT_EQ(terminal.codeset, "UTF-8");
    EXPECT_EQ(terminal.language, Language::Japanese);
}

struct EncodingRow : tablerows::Named {
    const char* text; // UTF-8
    const char* codeset;
    // The expected output bytes in the target codeset.
    std::string bytes;
};

// Bytes as a reader compares them: two hex digits each.
std::string hex(const std::string& bytes)
{
    // Three characters per byte: a space, then two lowercase hex digits.
    std::string digits;
    for (const char byte : bytes) {
        constexpr std::string_view hexDigits = "0123456789abcdef";
        // The cast to unsigned char keeps bytes above 0x7F from going negative and indexing before
        // the start of hexDigits.
        const auto value = static_cast<unsigned char>(byte);
        // High nibble, then low nibble: 0xE9 >> 4 is 14, giving 'e', and 0xE9 & 0xF is 9, giving
        // '9', so the byte becomes " e9".
        digits += {' ', hexDigits[value >> 4], hexDigits[value & 0xF]};
    }
    return digits;
}

class Encoding : public testing::TestWithParam<EncodingRow> {};

TEST_P(Encoding, WritesWhatTheCodesetHoldsAndAQuestionMarkForTheRest)
{
    const EncodingRow& row = GetParam();
    // Both sides are compared as hex, so a failure prints bytes a terminal may not be able to
    // show.
    EXPECT_EQ(hex(texts::encode(row.text, row.codeset)), hex(row.bytes));
}

// Each character the codeset cannot hold becomes exactly one '?', however many UTF-8 bytes it has,
// from the two bytes of é to the four of an emoji. Unknown, stateful, two-byte-unit, UTF-7, EBCDIC
// and //TRANSLIT codesets are written as ASCII: "1+1 € ~" in UTF-7 comes out as "1+1 ? ~", and
// "Ab" in IBM037 keeps its ASCII bytes.
INSTANTIATE_TEST_SUITE_P(
    Codesets, Encoding,
    testing::Values(EncodingRow{"Utf8AsItIs", "閉じる", "UTF-8", "\xE9\x96\x89\xE3\x81\x98\xE3\x82\x8B"},
                    EncodingRow{"EucJp", "閉じる (C)", "EUC-JP", "\xCA\xC4\xA4\xB8\xA4\xEB (C)"},
                    EncodingRow{"ShiftJis", "閉じる", "SHIFT_JIS", "\x95\xC2\x82\xB6\x82\xE9"},
                    EncodingRow{"Latin1KeepsWhatItHolds", "é 閉", "ISO-8859-1", "\xE9 ?"},
                    EncodingRow{"AsciiReplacesEachCharacterOnce", "a閉じb", "ANSI_X3.4-1968", "a??b"},
                    EncodingRow{"AnUnknownCodesetIsTakenAsAscii", "a閉é", "NO-SUCH-CODESET", "a??"},
                    EncodingRow{"EucJpSpelledAsItsLocaleMayBe", "閉じる", "euc_jp", "\xCA\xC4\xA4\xB8\xA4\xEB"},
                    EncodingRow{"UnheldTwoByteCharacterIsOneQuestionMark", "aéb", "SHIFT_JIS", "a?b"},
                    EncodingRow{"UnheldFourByteCharacterIsOneQuestionMark", "a😀b", "EUC-JP", "a?b"},
                    EncodingRow{"UnheldFourByteCharacterInAsciiIsOneQuestionMark", "a😀b", "ANSI_X3.4-1968", "a?b"},
                    EncodingRow{"FourByteCharacterInAnUnknownCodesetIsOneQuestionMark", "a😀b", "NO-SUCH", "a?b"},
                    EncodingRow{"StatefulCodesetIsWrittenAsAscii", "日€ a", "ISO-2022-JP", "?? a"},
                    EncodingRow{"StatefulCodesetWhoseTextEndsInAsciiIsWrittenAsAscii", "日a", "ISO-2022-JP", "?a"},
                    EncodingRow{"TwoByteCodesetIsWrittenAsAscii", "a😀b", "UCS-2", "a?b"},
                    EncodingRow{"Utf16IsWrittenAsAscii", "aé", "UTF-16", "a?"},
                    EncodingRow{"Utf7IsWrittenAsAscii", "1+1 € ~", "UTF-7", "1+1 ? ~"},
                    EncodingRow{"EbcdicIsWrittenAsAscii", "Ab", "IBM037", "Ab"},
                    EncodingRow{"TransliterationIsNoCodeset", "a€", "ANSI_X3.4-1968//TRANSLIT", "a?"}),
    tablerows::byName);

TEST(Encoding, WritesNulsOnlyAsTheTextHasThem)
{
    // Built with an explicit length so the ten NULs are part of the string and do not end it.
    const std::string nuls(10, '\0');
    for (const char* codeset : {"UTF-7", "UCS-2", "EUC-JP", "ANSI_X3.4-1968"})
        EXPECT_EQ(hex(texts::encode(nuls, codeset)), hex(nuls)) << codeset;
}

struct CodesetRow : tablerows::Named {
    const char* codeset;
    // Whether the codeset is accepted as the terminal's codeset.
    bool writable;
};

class TerminalCodesets : public testing::TestWithParam<CodesetRow> {};

TEST_P(TerminalCodesets, AreStatelessAndKeepAsciiAsSingleBytes)
{
    // Going by the rows, a codeset counts as writable only when it is known, stateless and keeps
    // ASCII as single bytes, as the test's name says.
    EXPECT_EQ(texts::writable(GetParam().codeset), GetParam().writable);
}

// UTF-8, EUC-JP in either spelling, SHIFT_JIS, the Latin sets, KOI8-R, GB18030, BIG5 and ASCII are
// writable. UCS-2, UTF-16, UTF-32, UTF-7, the ISO-2022 family, IBM037, an unknown name, an empty
// name and a //TRANSLIT suffix are not.
INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalCodesets,
    testing::Values(CodesetRow{"Utf8", "UTF-8", true}, CodesetRow{"EucJp", "EUC-JP", true},
                    CodesetRow{"EucJpSpelledAsItsLocaleMayBe", "eucJP", true},
                    CodesetRow{"ShiftJis", "SHIFT_JIS", true}, CodesetRow{"Latin1", "ISO-8859-1", true},
                    CodesetRow{"Latin9", "ISO-8859-15", true}, CodesetRow{"Koi8R", "KOI8-R", true},
                    CodesetRow{"Gb18030", "GB18030", true}, CodesetRow{"Big5", "BIG5", true},
                    CodesetRow{"Ascii", "ANSI_X3.4-1968", true}, CodesetRow{"Ucs2", "UCS-2", false},
                    CodesetRow{"Utf16", "UTF-16", false}, CodesetRow{"Utf32", "UTF-32", false},
                    CodesetRow{"Utf7", "UTF-7", false}, CodesetRow{"Iso2022Jp", "ISO-2022-JP", false},
                    CodesetRow{"Iso2022Kr", "ISO-2022-KR", false}, CodesetRow{"Iso2022Cn", "ISO-2022-CN", false},
                    CodesetRow{"Ebcdic", "IBM037", false}, CodesetRow{"Unknown", "NO-SUCH-CODESET", false},
                    CodesetRow{"Empty", "", false}, CodesetRow{"Transliterating", "ANSI_X3.4-1968//TRANSLIT", false}),
    tablerows::byName);

struct PickedRow : tablerows::Named {
    const char* loaded; // nl_langinfo(CODESET), null where the locale could not be loaded
    const char* locale; // LC_ALL, LC_CTYPE or LANG
    // The codeset codesetOf is expected to pick.
    std::string codeset;
};

class TerminalCodeset : public testing::TestWithParam<PickedRow> {};

TEST_P(TerminalCodeset, IsTheLocalesWhereWritableAndAsciiOtherwise)
{
    // The arguments are the loaded codeset (or null) and the locale name, in that order.
    EXPECT_EQ(texts::codesetOf(GetParam().loaded, GetParam().locale), GetParam().codeset);
}

// A loaded codeset is used as reported whatever the locale's name, so "C" with UTF-8 loaded gives
// UTF-8. Without one, the name supplies the codeset, stripped of any modifier. ASCII is used where
// the name gives none, or gives one that is not writable, such as UCS-2, ISO-2022-JP or an unknown
// name.
INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalCodeset,
    testing::Values(PickedRow{"LoadedLocales", "EUC-JP", "ja_JP.eucJP", "EUC-JP"},
                    PickedRow{"LoadedLocalesWhateverItsName", "UTF-8", "C", "UTF-8"},
                    PickedRow{"FromTheNameOfALocaleNotLoaded", nullptr, "ja_JP.eucJP", "eucJP"},
                    PickedRow{"FromTheNameWithoutItsModifier", nullptr, "ja_JP.UTF-8@cjknarrow", "UTF-8"},
                    PickedRow{"AsciiWhereTheNameGivesNone", nullptr, "ja_JP", "ANSI_X3.4-1968"},
                    PickedRow{"AsciiWhereNoLocaleIsSet", nullptr, "", "ANSI_X3.4-1968"},
                    PickedRow{"AsciiForTwoByteUnits", nullptr, "en_US.UCS-2", "ANSI_X3.4-1968"},
                    PickedRow{"AsciiForAStatefulCodeset", nullptr, "ja_JP.ISO-2022-JP", "ANSI_X3.4-1968"},
                    PickedRow{"AsciiForAnUnknownCodeset", nullptr, "en_US.NOPE", "ANSI_X3.4-1968"}),
    tablerows::byName);

// Both terminals are UTF-8, so their help text can be compared with the UTF-8 literals in this
// file.
const Terminal english{Language::English, "UTF-8"};
const Terminal japanese{Language::Japanese, "UTF-8"};

struct HelpRow : tablerows::Named {
    Terminal terminal;
    std::string startsWith;
};

class HelpText : public testing::TestWithParam<HelpRow> {};

TEST_P(HelpText, IsInTheTerminalsLanguageAndCodeset)
{
    const HelpRow& row = GetParam();
    const std::string text = texts::helpText(row.terminal);
    EXPECT_TRUE(text.starts_with(row.startsWith)) << text;
    // Only the start of the text is compared, plus a final newline, so the rest of the help can
    // change without breaking this test.
    EXPECT_TRUE(text.ends_with('\n'));
}

// The same Japanese start is expected as bytes in each codeset that can hold it.
INSTANTIATE_TEST_SUITE_P(Rows, HelpText,
                         testing::Values(HelpRow{"English", english, "Usage: stereogram"},
                                         HelpRow{"Japanese", japanese, "使い方: stereogram"},
                                         HelpRow{"JapaneseInEucJp", Terminal{Language::Japanese, "EUC-JP"},
                                                 "\xBB\xC8\xA4\xA4\xCA\xFD: stereogram"},
                                         HelpRow{"JapaneseInShiftJis", Terminal{Language::Japanese, "SHIFT_JIS"},
                                                 "\x8E\x67\x82\xA2\x95\xFB: stereogram"}),
                         tablerows::byName);

TEST(Version, IsTheProjectsVersion)
{
    // Adjacent string literals join, so STEREOGRAM_VERSION has to expand to a string literal.
    EXPECT_EQ(texts::versionText(), "stereogram " STEREOGRAM_VERSION "\n");
}

TEST(Help, NamesEveryOptionInBothLanguages)
{
    for (const Terminal& terminal : {english, japanese}) {
        const std::string help = texts::helpText(terminal);
        // Searching for two spaces, the option, then a space matches only an option at the start
        // of its own line, as in "  --help      show this help and exit", and not a mention of the
        // option in running text.
        for (const char* option : {"-maximized", "-iconic", "--help", "--version"})
            EXPECT_NE(help.find(std::string("  ") + option + ' '), std::string::npos) << option;
    }
}

// Each option's line of --help, with the sentence that tells what it does.
struct OptionRow : tablerows::Named {
    Terminal terminal;
    // The whole line, without its newline.
    std::string line;
};

class HelpOption : public testing::TestWithParam<OptionRow> {};

TEST_P(HelpOption, IsDescribedByItsOwnSentence)
{
    const std::string help = texts::helpText(GetParam().terminal);
    // Wrapping the line in newlines makes the match cover a whole line, not a fragment of a longer
    // one.
    EXPECT_NE(help.find('\n' + GetParam().line + '\n'), std::string::npos) << help;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HelpOption,
    testing::Values(OptionRow{"HelpInEnglish", english, "  --help      show this help and exit"},
                    OptionRow{"VersionInEnglish", english, "  --version   show the version and exit"},
                    OptionRow{"HelpInJapanese", japanese, "  --help      この説明を表示して終了します"},
                    OptionRow{"VersionInJapanese", japanese, "  --version   バージョンを表示して終了します"}),
    tablerows::byName);

TEST(Help, InEnglishOnATerminalThatCannotHoldJapaneseIsPlainAscii)
{
    for (const char* codeset : {"ANSI_X3.4-1968", "ISO-8859-1", "UCS-2", "ISO-2022-JP", "UTF-7"}) {
        const std::string help = texts::helpText(Terminal{Language::English, codeset});
        // Even the English text contains "(Close)", so it has to survive on every one of these
        // codesets.
        EXPECT_NE(help.find("(Close)"), std::string::npos) << codeset;
        // Testing c > 0 && c < 0x7F rejects NUL, DEL and every byte above 0x7F, whether char is
        // signed (those bytes are then negative) or unsigned.
        EXPECT_TRUE(std::all_of(help.begin(), help.end(), [](char c) { return c > 0 && c < 0x7F; })) << codeset;
    }
}

} // namespace
