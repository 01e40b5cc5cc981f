/*
 * Checks UTF-8 coding, validity, counting by code point and change of case, and then Base64. Bad
 * input is met in two ways: encoding and Latin capitalising put the replacement character, bytes
 * ef bf bd, in its place, while IsValid and Base64::Decode refuse it.
 */
#include "Engine/Base/Utf8.h"

#include "Engine/Base/Base64.h"

#include <gtest/gtest.h>

namespace Axle {
namespace {

TEST(Utf8, EncodesAndDecodesEveryLength) {
    // One code point for each length from one to four bytes, and then the highest one there is.
    for (const char32_t codePoint : {U'A', U'é', U'€', U'😀', char32_t{0x10ffff}}) {
        const std::string text = Utf8::Encode(codePoint);
        const Utf8::Decoded decoded = Utf8::DecodeAt(text, 0);
        EXPECT_EQ(decoded.codePoint, codePoint);
        EXPECT_EQ(decoded.size, text.size());
    }
    // 0xd800 is a surrogate and 0x110000 is one past the last code point, so neither has a UTF-8
    // form.
    EXPECT_EQ(Utf8::Encode(0xd800), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8::Encode(0x110000), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8::FromCodePoints(Utf8::ToCodePoints("añ€😀")), "añ€😀");
}

TEST(Utf8, RefusesDamagedText) {
    // The replacement character itself is valid text. The refused ones include cut sequences, a
    // stray continuation byte, a longer form than needed (c0 af), a surrogate (ed a0 80) and a
    // value above the last code point (f4 90 80 80).
    const std::pair<std::string_view, bool> cases[] = {
        {"plain", true},      {"añ€😀", true},         {"\xef\xbf\xbd", true},      {"\xc3", false},
        {"\xc0\xaf", false},  {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}, {"\x80", false},
        {"a\xe2\x82", false}, {"\xff", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(Utf8::IsValid(text), valid) << testing::PrintToString(text);
    }
}

TEST(Utf8, CountsAndCutsByCodePoint) {
    const std::string_view text = "añ€😀z";
    EXPECT_EQ(Utf8::Length(text), 5u);
    EXPECT_EQ(Utf8::Substring(text, 1, 3), "ñ€😀");
    EXPECT_EQ(Utf8::Substring(text, 4), "z");
    // A start past the end gives empty text, where std::string::substr would throw.
    EXPECT_EQ(Utf8::Substring(text, 9), "");
    EXPECT_EQ(Utf8::Length("a\xe2\x82"), 3u); // each bad byte counts once
    EXPECT_EQ(Utf8::ToUpperAscii("ab-é"), "AB-é");
    EXPECT_EQ(Utf8::ToLowerAscii("AB-É"), "ab-É");
}

TEST(Utf8, CapitalisesTheLatinLettersOfTheShownTexts) {
    EXPECT_EQ(Utf8::ToUpperLatin("Inclinação, adherencia, ÿ"), "INCLINAÇÃO, ADHERENCIA, Ÿ");
    // The signs ÷ and × lie 0x20 apart, just like a small letter and its capital in this range, so
    // they need an exception.
    EXPECT_EQ(Utf8::ToUpperLatin("straße ÷ ×"), "STRAßE ÷ ×") << "no single capital, and signs stay";
    EXPECT_EQ(Utf8::ToUpperLatin("スピード ñ"), "スピード Ñ");
    EXPECT_EQ(Utf8::ToUpperLatin("a\xff"), "A\xef\xbf\xbd") << "a bad byte";
}

TEST(Base64, RoundTripsAndRefusesBadText) {
    // The plain lengths cover each remainder by three, and so no padding, one sign and two.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        const std::optional<Bytes> decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(AsText(*decoded), plain);
    }
    // A line break inside the text is skipped.
    EXPECT_EQ(Base64::Decode("Zm9v\nYg=="), Bytes({'f', 'o', 'o', 'b'}));
    // Padding must complete a group of four and end the text, so both a missing sign and data
    // after the padding are refused.
    for (const std::string_view bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "=Zm9", "Zg=a", "A"}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace Axle
