// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace {
IniFile parseText(const std::string& text)
{
    // Views the string's bytes as uint8_t for IniFile::parse. The span only lives for the call.
    return IniFile::parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
std::string serializeText(const IniFile& ini)
{
    const auto bytes = ini.serialize();
    // Turns the serialized bytes into a string so they can be compared with text literals.
    return {bytes.begin(), bytes.end()};
}
} // namespace

TEST(IniFile, ReadsWithWindowsSemantics)
{
    // Section and key names are trimmed and matched without regard to case. Lines starting with
    // ';' are comments, and keys before the first section are dropped. Surrounding double quotes
    // are removed after trimming, keeping the spaces inside them. A line without '=' is ignored,
    // and for a repeated key only the first counts. The last line needs no newline.
    const IniFile ini = parseText("key=outside\n"
                                  "; a comment=not a key\r\n"
                                  "  [ General ]  \r\n"
                                  "  Remind Interval  =  60000  \r\n"
                                  "Quoted=\"  spaced  \"\n"
                                  "remind interval=1\n"
                                  "Empty=\n"
                                  "no equals sign\n"
                                  "[general]\n"
                                  "Later=ignored, the first section of a name wins\n"
                                  "[Other]\n"
                                  "Tail=last line without newline");
    EXPECT_EQ(ini.value("GENERAL", "remind INTERVAL"), "60000");
    EXPECT_EQ(ini.value("General", "Quoted"), "  spaced  ");
    EXPECT_EQ(ini.value("General", "Empty"), "");
    EXPECT_EQ(ini.value("General", "Later"), std::nullopt);
    EXPECT_EQ(ini.value("General", "; a comment"), std::nullopt);
    EXPECT_EQ(ini.value("", "key"), std::nullopt);
    EXPECT_EQ(ini.value("Other", "Tail"), "last line without newline");
    EXPECT_EQ(ini.value("Missing", "Tail"), std::nullopt);
}

TEST(IniFile, ParsesNumbersFlagsAndFloats)
{
    const IniFile ini = parseText("[N]\n"
                                  "dec=-42\nplus=+7\nhex1=$1F\nhex2=0xff\nallOnes=$FFFFFFFF\n"
                                  "bad=12abc\nhuge=99999999999\nemptyHex=$\nflagOn=5\nflagOff=0\n"
                                  "plusMinus=+-5\nplusPlus=++5\nminusPlus=-+5\nhexMinus=$-5\n"
                                  "dot=2.5\ncomma=1,25\nint=2\nnotFloat=fast\n"
                                  "sign=616263\nodd=61626\nbroken=61ZZ63\n");
    struct IntCase
    {
        const char* key;
        std::int32_t expected;
    };
    // readInt takes decimal with at most one sign, or hex after $ or 0x. $FFFFFFFF wraps to -1 as
    // a 32-bit value. Trailing garbage, values past 32 bits, an empty hex number, doubled signs
    // and a sign after $ all give the default. The section "n" matches [N].
    for (const IntCase& c : {IntCase{"dec", -42},
                             {"plus", 7},
                             {"hex1", 31},
                             {"hex2", 255},
                             {"allOnes", -1},
                             {"bad", 77},
                             {"huge", 77},
                             {"emptyHex", 77},
                             {"plusMinus", 77},
                             {"plusPlus", 77},
                             {"minusPlus", 77},
                             {"hexMinus", 77},
                             {"missing", 77}}) {
        EXPECT_EQ(ini.readInt("n", c.key, 77), c.expected) << c.key;
    }
    // Any nonzero integer reads as true.
    EXPECT_TRUE(ini.readFlag("N", "flagOn", false));
    EXPECT_FALSE(ini.readFlag("N", "flagOff", true));
    EXPECT_TRUE(ini.readFlag("N", "missing", true));
    EXPECT_FLOAT_EQ(ini.readFloat("N", "dot", 0), 2.5f);
    // A comma is also taken as the decimal separator.
    EXPECT_FLOAT_EQ(ini.readFloat("N", "comma", 0), 1.25f);
    EXPECT_FLOAT_EQ(ini.readFloat("N", "int", 0), 2.0f);
    EXPECT_FLOAT_EQ(ini.readFloat("N", "notFloat", 9.0f), 9.0f);
    // readHexBytes decodes pairs of hex digits. It stops at an odd last digit or at the first bad
    // pair, keeping what it has decoded so far.
    EXPECT_EQ(ini.readHexBytes("N", "sign"), "abc");
    EXPECT_EQ(ini.readHexBytes("N", "odd"), "ab");
    EXPECT_EQ(ini.readHexBytes("N", "broken"), "a");
    EXPECT_EQ(ini.readHexBytes("N", "missing"), "");
}

TEST(IniFile, WritingKeepsForeignLinesAndGroupsKeysBySection)
{
    IniFile ini = parseText("; kept comment\r\n[A]\r\nold=1\r\nforeign=x\r\n\r\n[B]\r\nb=2\r\n");
    ini.writeInt("a", "OLD", 5);
    ini.writeString("A", "new", "text");
    // Floats are written in their shortest form, 2 rather than 2.0, with the separator given.
    ini.writeFloat("C", "Speed", 2.0f, ',');
    ini.writeFloat("C", "Half", 0.5f, ',');
    ini.writeHexBytes("C", "Sign", std::string("\x01\xAB", 2));
    // A changed value is rewritten in place, and a new key goes after the last key line of its
    // section, before the blank line. A new section is added at the end after a blank line.
    // Comments and unknown keys are kept, and lines end in CRLF.
    EXPECT_EQ(serializeText(ini), "; kept comment\r\n[A]\r\nold=5\r\nforeign=x\r\nnew=text\r\n\r\n"
                                  "[B]\r\nb=2\r\n\r\n[C]\r\nSpeed=2\r\nHalf=0,5\r\nSign=01AB\r\n");
    const IniFile back = parseText(serializeText(ini));
    EXPECT_EQ(back.value("A", "old"), "5");
    EXPECT_FLOAT_EQ(back.readFloat("C", "Half", 0), 0.5f);
}

TEST(IniFile, FloatsThatAreNoNumberReadAsTheDefault)
{
    // NaN, infinities and values outside float range, such as 1e39, are refused and read as the
    // default.
    for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e39", "-1e39", "nan(1)"}) {
        const IniFile ini = parseText(std::string("[Alpha]\nSpeed=") + text + "\n");
        EXPECT_FLOAT_EQ(ini.readFloat("Alpha", "Speed", 2.0f), 2.0f) << text;
    }
}

TEST(IniFile, FloatsAreWrittenWithADecimalSeparatorTheReaderKnows)
{
    // '\0' is what a separator outside Latin-1 (Arabic, Persian) becomes as a single byte.
    const struct
    {
        char separator;
        const char* written;
    } cases[] = {{'.', "2.5"}, {',', "2,5"}, {'\0', "2.5"}, {'\xb7', "2.5"}};
    for (const auto& c : cases) {
        IniFile ini;
        ini.writeFloat("Alpha", "Speed", 2.5f, c.separator);
        EXPECT_EQ(serializeText(ini), std::string("[Alpha]\r\nSpeed=") + c.written + "\r\n")
            << int(c.separator);
        EXPECT_FLOAT_EQ(parseText(serializeText(ini)).readFloat("Alpha", "Speed", 0), 2.5f);
    }
}

TEST(IniFile, TextsReadBackExactlyAsWritten)
{
    const struct
    {
        const char* value;
        const char* line;
    } cases[] = {
        {"Comic Sans MS", "Name=Comic Sans MS"},
        {" ", "Name=\" \""},
        {"  lead", "Name=\"  lead\""},
        {"trail\t", "Name=\"trail\t\""},
        {"\"quoted\"", "Name=\"\"quoted\"\""},
        {"'single'", "Name=\"'single'\""},
        {"\"half", "Name=\"half"},
        {"", "Name="},
    };
    for (const auto& c : cases) {
        IniFile ini = parseText("[Font]\r\nName=old\r\n");
        ini.writeString("Font", "Name", c.value);
        EXPECT_EQ(ini.value("Font", "Name"), c.value);
        EXPECT_EQ(serializeText(ini), std::string("[Font]\r\n") + c.line + "\r\n") << c.value;
        EXPECT_EQ(parseText(serializeText(ini)).value("Font", "Name"), c.value);
    }
}
