#include "settings/IniFile.h"

#include <gtest/gtest.h>

namespace {
IniFile parseText(const std::string& text)
{
    return IniFile::parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
std::string serializeText(const IniFile& ini)
{
    const auto bytes = ini.serialize();
    return {bytes.begin(), bytes.end()};
}
} // namespace

TEST(IniFile, ReadsWithWindowsSemantics)
{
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
                                  "dot=2.5\ncomma=1,25\nint=2\nnotFloat=fast\n"
                                  "sign=616263\nodd=61626\nbroken=61ZZ63\n");
    struct IntCase
    {
        const char* key;
        std::int32_t expected;
    };
    for (const IntCase& c : {IntCase{"dec", -42},
                             {"plus", 7},
                             {"hex1", 31},
                             {"hex2", 255},
                             {"allOnes", -1},
                             {"bad", 77},
                             {"huge", 77},
                             {"emptyHex", 77},
                             {"missing", 77}}) {
        EXPECT_EQ(ini.readInt("n", c.key, 77), c.expected) << c.key;
    }
    EXPECT_TRUE(ini.readFlag("N", "flagOn", false));
    EXPECT_FALSE(ini.readFlag("N", "flagOff", true));
    EXPECT_TRUE(ini.readFlag("N", "missing", true));
    EXPECT_FLOAT_EQ(ini.readFloat("N", "dot", 0), 2.5f);
    EXPECT_FLOAT_EQ(ini.readFloat("N", "comma", 0), 1.25f);
    EXPECT_FLOAT_EQ(ini.readFloat("N", "int", 0), 2.0f);
    EXPECT_FLOAT_EQ(ini.readFloat("N", "notFloat", 9.0f), 9.0f);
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
    ini.writeFloat("C", "Speed", 2.0f, ',');
    ini.writeFloat("C", "Half", 0.5f, ',');
    ini.writeHexBytes("C", "Sign", std::string("\x01\xAB", 2));
    EXPECT_EQ(serializeText(ini), "; kept comment\r\n[A]\r\nold=5\r\nforeign=x\r\nnew=text\r\n\r\n"
                                  "[B]\r\nb=2\r\n\r\n[C]\r\nSpeed=2\r\nHalf=0,5\r\nSign=01AB\r\n");
    const IniFile back = parseText(serializeText(ini));
    EXPECT_EQ(back.value("A", "old"), "5");
    EXPECT_FLOAT_EQ(back.readFloat("C", "Half", 0), 0.5f);
}
