// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CodePage.h"
#include "settings/SettingText.h"
#include "text/TextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One code page with a text in UTF-8 and the bytes that the same text takes in that code page.
struct Sample
{
    int codePage;
    std::string utf8;
    std::string bytes;
};

TEST(CodePage, RoundTripsEachCodePage)
{
    const Sample samples[] = {
        {1251, "Привет, мир", "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0"},
        {936, "中文 Ω", "\xd6\xd0\xce\xc4 \xa6\xb8"},
        {950, "繁體中文",
         "\xc1"
         "c\xc5\xe9\xa4\xa4\xa4\xe5"},
        {1252, "Français €",
         "Fran\xe7"
         "ais \x80"},
        {1250, "Zażółć", "Za\xbf\xf3\xb3\xe6"},
        {932, "日本語", "\x93\xfa\x96{\x8c\xea"},
        {949, "한국어", "\xc7\xd1\xb1\xb9\xbe\xee"},
        {874, "ไทย", "\xe4\xb7\xc2"},
        {1253, "Ελληνικά", "\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc"},
        {1254, "Türkçe",
         "T\xfcrk\xe7"
         "e"},
        {1255, "שלום", "\xf9\xec\xe5\xed"},
        {1256, "سلام", "\xd3\xe1\xc7\xe3"},
        {1257, "Lietuvių", "Lietuvi\xf8"},
        // Decoding holds back the last letter in case a combining mark follows.
        {1258, "Việt", "Vi\xea\xf2t"},
        // ISO 8859-3, which Windows numbers 28593, holds the Maltese letters.
        {28593, "Ħamrun ġż",
         "\xa1"
         "amrun \xf5\xbf"},
        {1252, "", ""},
    };
    // Each sample is checked in both directions. The last sample checks that empty text stays
    // empty.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.codePage);
        EXPECT_EQ(fromUtf8(s.utf8, s.codePage), s.bytes);
        EXPECT_EQ(toUtf8(s.bytes, s.codePage), s.utf8);
    }
}

TEST(CodePage, LongTextsConvertWhole)
{
    std::string utf8;
    std::string bytes;
    // Each of the 5000 pairs is three UTF-8 bytes against two code-page bytes, 15000 against 10000
    // in all. Both directions must convert the whole input, not just a leading part of it.
    for (int i = 0; i < 5000; ++i) {
        utf8 += "Жx";
        bytes += "\xc6x";
    }
    EXPECT_EQ(fromUtf8(utf8, 1251), bytes);
    EXPECT_EQ(toUtf8(bytes, 1251), utf8);
}

TEST(CodePage, ReplacesWhatCannotBeConverted)
{
    const Sample unmappable[] = {
        {1252, "Дом", "???"},
        {1251, "a中b", "a?b"},
        {1250, "año", "a?o"},
        {936, "x😀y", "x?y"},
        // Bytes that start no UTF-8 character count one by one.
        {1252,
         "a\xff"
         "b",
         "a?b"},
        {1252, "a\xe4\xb8", "a??"},
        {1251, "\xc0\xafx", "??x"},
    };
    for (const Sample& s : unmappable) {
        SCOPED_TRACE(s.utf8);
        EXPECT_EQ(fromUtf8(s.utf8, s.codePage), s.bytes);
    }

    // Bytes the code page leaves undefined read as U+FFFD. So does a lead byte whose trail is
    // missing, whether it is cut off at the end or followed by a space; a following byte such as
    // that space is kept.
    const Sample undefined[] = {
        {1251, "a\uFFFDb",
         "a\x98"
         "b"},
        {1252, "\uFFFD", "\x81"},
        {936, "\uFFFD x", "\xd6 x"},
        {936, "ab\uFFFD", "ab\xd6"},
    };
    for (const Sample& s : undefined) {
        SCOPED_TRACE(s.utf8);
        EXPECT_EQ(toUtf8(s.bytes, s.codePage), s.utf8);
    }
}

TEST(CodePage, UnknownCodePagesReadAs1252)
{
    // Zero, a negative number and an unlisted number all read and write as code page 1252.
    for (const int codePage : {0, -1, 12345}) {
        SCOPED_TRACE(codePage);
        EXPECT_EQ(toUtf8("caf\xe9", codePage), "café");
        EXPECT_EQ(fromUtf8("café", codePage), "caf\xe9");
    }
}

TEST(CodePage, AnsiCodePageFollowsTheLocale)
{
    const struct
    {
        const char* locale;
        int codePage;
    } cases[] = {
        {"ru_RU.UTF-8", 1251},
        {"uk_UA", 1251},
        {"be_BY.UTF-8", 1251},
        {"bg_BG", 1251},
        {"sr_RS.UTF-8", 1251},
        {"sr_RS@latin", 1250},
        {"sr_RS.UTF-8@latin", 1250},
        {"mk_MK", 1251},
        {"uz_UZ", 1254},
        {"uz_UZ.UTF-8@cyrillic", 1251},
        {"pl_PL.UTF-8", 1250},
        {"cs_CZ", 1250},
        {"sk_SK", 1250},
        {"hu_HU", 1250},
        {"hr_HR", 1250},
        {"sl_SI", 1250},
        {"ro_RO", 1250},
        {"sq_AL", 1250},
        {"el_GR.UTF-8", 1253},
        {"tr_TR", 1254},
        {"az_AZ", 1254},
        {"he_IL", 1255},
        {"ar_EG.UTF-8", 1256},
        {"fa_IR", 1256},
        {"ur_PK", 1256},
        {"et_EE", 1257},
        {"lv_LV", 1257},
        {"lt_LT", 1257},
        {"vi_VN", 1258},
        {"th_TH.UTF-8", 874},
        {"ja_JP.UTF-8", 932},
        {"ko_KR.EUC-KR", 949},
        {"zh_CN.UTF-8", 936},
        {"zh_SG", 936},
        {"zh", 936},
        {"zh_TW.UTF-8", 950},
        {"zh_HK", 950},
        {"ru", 1251},
        {"RU_ru", 1251},
        {"en_US.UTF-8", 1252},
        {"de_DE@euro", 1252},
        {"fr_FR", 1252},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"", 1252},
    };
    // The table shows the rules that are expected. The language part is matched whatever its case
    // ("RU_ru"). An "@latin" or "@cyrillic" modifier overrides the language's default. Anything
    // unrecognised, "C", "POSIX" and the empty locale give 1252.
    for (const auto& c : cases) {
        EXPECT_EQ(ansiCodePageForLocale(c.locale), c.codePage) << c.locale;
    }
}

} // namespace

TEST(CodePage, ExactConversionFailsForWhatTheCodePageLacks)
{
    // Returns nullopt when any character has no exact byte form in the code page, or when the
    // input is not valid UTF-8.
    EXPECT_EQ(toCodePageExactly("café", 1252), "caf\xe9");
    EXPECT_EQ(toCodePageExactly("Жук", 1251), "\xc6\xf3\xea");
    EXPECT_EQ(toCodePageExactly("Жук", 1252), std::nullopt);
    EXPECT_EQ(toCodePageExactly("ā", 1252), std::nullopt); // no look-alike stands in for it
    EXPECT_EQ(toCodePageExactly("☕", 936), std::nullopt);
    EXPECT_EQ(toCodePageExactly("caf\xe9", 1252), std::nullopt); // not UTF-8 to begin with
    // Gives the byte count of each character in the code page, with 0 for a character the code
    // page cannot hold.
    EXPECT_EQ(charLengthsInCodePage("aé你😀", 936), (std::vector<std::size_t>{1, 2, 2, 0}));
}

TEST(CodePage, WellFormedUtf8)
{
    for (const char* good : {"", "plain", "café", "你好", "😀"}) {
        EXPECT_TRUE(isUtf8(good)) << good;
    }
    for (const char* bad :
         {"caf\xe9", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"}) {
        EXPECT_FALSE(isUtf8(bad)) << testing::PrintToString(bad);
    }
}

TEST(CodePage, CutsFallBetweenWholeCharacters)
{
    const std::string gbk = "a\xc4\xe3\xba\xc3";              // a你好
    const std::string big5 = "\xa7\x41\xa6\x6e";              // 你好: trail bytes in the ASCII range
    const std::string utf8 = "a\xe4\xbd\xa0\xf0\x9f\x98\x80"; // a你😀
    // Returns the longest prefix within the byte limit that ends between characters. In the GBK
    // text, limit 2 gives 1, because bytes 2 and 3 form one character. With Big5, limit 1 gives 0,
    // because the first character is two bytes. A limit past the end gives the whole length.
    EXPECT_EQ(wholeCharLengthInCodePage(gbk, 2, 936), 1u);
    EXPECT_EQ(wholeCharLengthInCodePage(gbk, 4, 936), 3u);
    EXPECT_EQ(wholeCharLengthInCodePage(big5, 3, 950), 2u);
    EXPECT_EQ(wholeCharLengthInCodePage(big5, 1, 950), 0u);
    EXPECT_EQ(wholeCharLengthInCodePage("\xe9t\xe9", 2, 1252), 2u);
    EXPECT_EQ(wholeCharLengthInCodePage(gbk, 99, 936), gbk.size());
    // Here the characters end after 1, 4 and 8 bytes, so limits 3, 4, 7 and 8 give 1, 4, 4 and 8.
    EXPECT_EQ(wholeCharLengthInUtf8(utf8, 3), 1u);
    EXPECT_EQ(wholeCharLengthInUtf8(utf8, 4), 4u);
    EXPECT_EQ(wholeCharLengthInUtf8(utf8, 7), 4u);
    EXPECT_EQ(wholeCharLengthInUtf8(utf8, 8), 8u);
}

TEST(CodePage, SettingTextsAreAnsiWhenTheyFitAndUtf8Otherwise)
{
    struct Case
    {
        const char* what;
        std::string stored;
        int codePage;
        std::string value;
    };
    const Case cases[] = {
        {"ASCII", "/usr/share/sounds/a.wav", 1252, "/usr/share/sounds/a.wav"},
        {"1252 text", "M\xfcller Sans", 1252, "Müller Sans"},
        // Three 1252 letters whose bytes happen to form a UTF-8 lead and trails are not: C3 is
        // followed by a letter that is no trail byte.
        {"1252 text that starts like UTF-8", "\xc3ta \xe9t\xe9", 1252, "Ãta été"},
        {"1251 text", "\xc6\xf3\xea", 1251, "Жук"},
        {"UTF-8 text", "/home/Иван/звонок.wav", 1252, "/home/Иван/звонок.wav"},
        {"UTF-8 under a Chinese code page", "Привет ☕", 936, "Привет ☕"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stored value that is valid UTF-8 reads as UTF-8, and any other value reads in the code
        // page. ASCII reads the same either way.
        EXPECT_EQ(settingTextFromFile(c.stored, c.codePage), c.value);
        // Writing gives the same bytes back: ANSI where it fits, UTF-8 otherwise.
        EXPECT_EQ(settingTextForFile(c.value, c.codePage), c.stored);
    }
    // When any character does not fit the code page, the whole text stays UTF-8 rather than being
    // converted in part.
    EXPECT_EQ(ansiOrUtf8("Coffee ☕", 1252), "Coffee ☕");
    EXPECT_EQ(ansiOrUtf8("café", 1252), "caf\xe9");
}
