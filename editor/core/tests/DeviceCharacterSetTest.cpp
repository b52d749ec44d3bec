/*
 * Checks the conversion between JUCE text and the device's single-byte characters in both
 * directions. Two tables fix chosen cases, a sweep over all 256 byte values ties the two
 * directions together, and a last test converts on eight threads at once. What has no counterpart
 * on the other side becomes a question mark, one per character.
 */
#include "editor/core/DeviceCharacterSet.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_core
{
namespace
{
juce::String fromCodePoints(std::u32string text)
{
    // The pointer carries no length, so the text ends at its first zero code point.
    return juce::String(juce::CharPointer_UTF32(reinterpret_cast<const juce::juce_wchar*>(text.c_str())));
}

TEST(DeviceCharacterSet, ToDevice)
{
    const struct
    {
        std::u32string text;
        std::string bytes;
    } cases[]{
        {U"", ""},
        {U"Kick: 1/2", "Kick? 1/2"},
        {U"\"*:<>?\\|", "????????"},
        {U"caf\u00E9", "caf?"},
        {U"\u00FC\u00C4\u00DF\u00F8", "\xFC\xC4\xDF\xF8"},
        {U"a\u2013b\u2014c\u2012d\u2015e", "a-b-c-d-e"},
        {U"x\u2053y", "x~y"},
        {U"\u20AC\u00FF\u0007\u4E2D\U0001F3B5", "?????"},
        {U"\t\n", "??"},
        {U" ~", " ~"},
    };
    for (const auto& c : cases)
    {
        const auto text = fromCodePoints(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toDeviceCharacterSet(text), c.bytes);
    }
}

TEST(DeviceCharacterSet, FromDevice)
{
    const struct
    {
        // A std::string, so that the last row can give its length, 7: as a plain literal it would
        // end at its leading zero byte.
        std::string bytes;
        std::u32string text;
    } cases[]{
        {"", U""},
        {"Snare 2", U"Snare 2"},
        {"\x22\x2A\x3A\x3C\x3E\x3F\x5C\x7C", U"????????"},
        {"\xC4\xC5\xC6\xC7\xD1\xD6\xD8\xDC\xDF", U"\u00C4\u00C5\u00C6\u00C7\u00D1\u00D6\u00D8\u00DC\u00DF"},
        {"\xE4\xE5\xE6\xE7\xF1\xF6\xF8\xFC", U"\u00E4\u00E5\u00E6\u00E7\u00F1\u00F6\u00F8\u00FC"},
        {std::string("\x00\x80\x96\x9D\xE9\xFF\x7F", 7), U"???????"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(fromDeviceCharacterSet(c.bytes), fromCodePoints(c.text));
    }
}

// Every one of the 256 bytes that reads as itself also goes back as itself,
// and exactly 104 do.
TEST(DeviceCharacterSet, AllowedCharactersRoundTrip)
{
    int allowed = 0;
    for (int b = 0; b < 256; ++b)
    {
        const std::string byte(1, static_cast<char>(b));
        const auto text = fromDeviceCharacterSet(byte);
        ASSERT_EQ(text.length(), 1);
        if (text != "?")
        {
            // The byte 0x3F is the question mark itself, so it never gets here and is not counted.
            ++allowed;
            EXPECT_EQ(static_cast<int>(text[0]), b);
            EXPECT_EQ(toDeviceCharacterSet(text), byte);
        }
    }
    // 95 printable ASCII characters less the 8 refused ones make 87; the 17 accented letters of
    // the FromDevice table bring it to 104.
    EXPECT_EQ(allowed, 104);
}

TEST(DeviceCharacterSet, ConvertsFromManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    // Each thread writes only its own element of a vector already at full size, so no lock is
    // needed; i is copied because the loop goes on changing it.
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = toDeviceCharacterSet(fromCodePoints(U"Bass \u00D6 \u2013 1")); });
    for (auto& t : threads)
        t.join();
    for (const auto& each : results)
        EXPECT_EQ(each, "Bass \xD6 - 1");
}
} // namespace
} // namespace linqora::editor_core
