#include "foundation/DeviceNameFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace linqora::foundation
{
namespace
{
// Filters into a zero-filled 16-byte field followed by a guard byte.
std::string sanitised(const char* source, std::array<char, kDeviceNameFieldLength + 1>* fieldOut = nullptr)
{
    std::array<char, kDeviceNameFieldLength + 1> field{};
    field[kDeviceNameFieldLength] = '#';
    EXPECT_TRUE(sanitiseDeviceName(field.data(), source));
    EXPECT_EQ(field[kDeviceNameFieldLength], '#') << "wrote past the 16-byte field for " << source;
    if (fieldOut != nullptr)
        *fieldOut = field;
    return std::string(field.data(), strnlen(field.data(), kDeviceNameFieldLength));
}
} // namespace

TEST(DeviceNameFilter, KeepsWhatTheUnitCanShow)
{
    struct Case
    {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"Kick drum #2", "KICK DRUM #2"},
        {"a.b,c", "ABC"},                                  // dot and comma are dropped
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP"},      // 20 characters: the first 16
        {"..........abcdefghij", "ABCDEF"},                // cut to 16 before filtering
        {"\xE5\xC5ngstr\xF6m", "\xC5NGSTRM"},              // lower-case å and ö are dropped, Å kept
        {"\xC4\xD6\xDC\xDF\xC6\xD8\xC7\xD1", "\xC4\xD6\xDC\xDF\xC6\xD8\xC7\xD1"},
        {"0123456789", "0123456789"},
        {"~!@#$%^&()_+-= ", "~!@#$%^&()_+-= "},
        {"*/\\|<>?\"'`{}[];:", ""},
        {"tab\there\n", "TABHERE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitised(c.source), c.expected) << "source: " << c.source;
}

TEST(DeviceNameFilter, AddsNoTerminatorExceptForAnEmptyName)
{
    // The kept characters overwrite the start of the field; the rest stays as it was.
    std::array<char, 8> field;
    field.fill('x');
    EXPECT_TRUE(sanitiseDeviceName(field.data(), "a.b"));
    EXPECT_EQ(std::string(field.data(), field.size()), "ABxxxxxx");

    field.fill('x');
    EXPECT_TRUE(sanitiseDeviceName(field.data(), ""));
    EXPECT_EQ(std::string(field.data(), field.size()), std::string("\0xxxxxxx", 8));

    // Sixteen kept characters fill the field completely.
    std::array<char, kDeviceNameFieldLength + 1> full{};
    sanitised("ABCDEFGHIJKLMNOPQ", &full);
    EXPECT_EQ(std::string(full.data(), kDeviceNameFieldLength), "ABCDEFGHIJKLMNOP");
}
} // namespace linqora::foundation

namespace linqora::foundation
{
TEST(DeviceNameFilter, NormalisesAStoredNameWithTheGivenSet)
{
    const std::string_view set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ+-=&/#@?%$0123456789~ ";
    struct Case
    {
        std::string stored; // the field's bytes; shorter ones end in zeros
        std::string expected;
    };
    const Case cases[] = {
        {"Snare 2!", "SNARE 2"},
        {"!!!", ""},
        {"", ""},
        {"abcdefghijklmnop", "ABCDEFGHIJKLMNOP"},
        {"a/b?c%d$e&f#g@h~", "A/B?C%D$E&F#G@H~"},
        {"(x)_y^z*", "XYZ"},                  // characters of the other set are dropped here
        {std::string("ab\0cd", 5), "AB"},     // the name ends at its first zero byte
        {"\xE5\xC5" "b", "B"},                // no letter outside a to z is raised or kept
    };
    for (const auto& c : cases)
    {
        std::array<char, kDeviceNameFieldLength + 4> field{};
        std::copy(c.stored.begin(), c.stored.end(), field.begin());
        field[kDeviceNameFieldLength] = 'Q'; // a byte behind the field is never read
        EXPECT_EQ(normaliseDeviceName(field.data(), set), c.expected) << c.stored;
    }
    EXPECT_EQ(normaliseDeviceName("abc", ""), "") << "an empty set keeps nothing";
}
} // namespace linqora::foundation
