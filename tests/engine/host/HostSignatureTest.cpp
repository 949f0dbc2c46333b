// JNI signature parsing and UTF-8/UTF-16 conversion.
#include "engine/host/HostSignature.h"

#include <gtest/gtest.h>

#include "engine/host/internal/Utf16.h"

using eng::HostSignature;
using eng::HostType;

namespace {

TEST(HostSignature, ParsesTheShapesHostMethodsUse) {
    using T = HostType;
    struct Case {
        const char* text;
        std::vector<HostType> args;
        HostType result;
    } cases[] = {
        {"()V", {}, T::Void},
        {"()Z", {}, T::Bool},
        {"()I", {}, T::Int},
        {"()J", {}, T::Long},
        {"()F", {}, T::Float},
        {"()Ljava/lang/String;", {}, T::String},
        {"(Ljava/lang/String;)Ljava/lang/String;", {T::String}, T::String},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {T::String, T::String, T::String, T::Int},
         T::Void},
        {"(Ljava/lang/String;Z)V", {T::String, T::Bool}, T::Void},
        {"(JFZI)F", {T::Long, T::Float, T::Bool, T::Int}, T::Float},
    };
    for (const Case& c : cases) {
        auto sig = HostSignature::parse(c.text);
        ASSERT_TRUE(sig.has_value()) << c.text;
        EXPECT_EQ(sig->args, c.args) << c.text;
        EXPECT_EQ(sig->result, c.result) << c.text;
    }
}

TEST(HostSignature, RejectsMalformedAndUnsupportedTypes) {
    for (const char* text :
         {"", "V", "()", "(", "(I", "()VV", "(V)V", "()D", "(D)V", "(B)V", "(C)V", "(S)V", "()[I",
          "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "(Ljava/lang/String;", "I()V",
          "()Ljava/lang/String;X"}) {
        EXPECT_FALSE(HostSignature::parse(text).has_value()) << text;
    }
}

TEST(Utf16, RoundTripsWellFormedText) {
    for (std::string text : {std::string(""), std::string("en"), std::string("a\0b", 3),
                             std::string("\xc3\xa9t\xc3\xa9"),                     // été
                             std::string("\xe4\xb8\x96\xe7\x95\x8c"),              // two CJK
                             std::string("\xd0\x9f\xd1\x80\xd0\xb8"),              // Cyrillic
                             std::string("\xf0\x9f\x9a\x80 \xf4\x8f\xbf\xbf")}) {  // U+1F680, max
        EXPECT_EQ(eng::utf16::toUtf8(eng::utf16::fromUtf8(text)), text) << text;
    }
    EXPECT_EQ(eng::utf16::fromUtf8("\xf0\x9f\x9a\x80"), std::u16string(u"\U0001F680"));
    EXPECT_EQ(eng::utf16::fromUtf8("\xf0\x9f\x9a\x80").size(), 2u);
}

TEST(Utf16, IllFormedInputBecomesReplacementCharacters) {
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\x80", fffd},                                   // lone continuation byte
        {"a\xc3", "a" + fffd},                            // truncated at the end
        {"\xc0\xaf", fffd + fffd},                        // overlong '/'
        {"\xed\xa0\x80", fffd + fffd + fffd},             // encoded surrogate
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xe4\xb8x", fffd + fffd + "x"},                 // broken in the middle
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::utf16::toUtf8(eng::utf16::fromUtf8(c.in)), c.out) << c.in;
    EXPECT_EQ(eng::utf16::toUtf8(std::u16string(1, char16_t(0xD800))), fffd);
    EXPECT_EQ(eng::utf16::toUtf8(u"x" + std::u16string(1, char16_t(0xDC00)) + u"y"),
              "x" + fffd + "y");
}

}  // namespace
