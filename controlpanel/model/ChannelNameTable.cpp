/*
 * Builds the channel lists of a product type, one for each direction, from literal tables and
 * short loops. getChannelNameTable chooses the pair of builders by number and adds the two flags;
 * several types share a builder, so an edit to one list can reach several models. The order of the
 * entries is part of the data, since a position serves as a mask bit: inserting an entry in the
 * middle moves the bits of those behind it. Nothing is cached or shared between calls, so they can
 * come in any order and the caller may change its result.
 */
#include "controlpanel/model/ChannelNameTable.h"

namespace linqora::controlpanel_model
{
namespace
{
using List = std::vector<ChannelName>;

// Serves types 2 and 5, which are configurable, and 17, which is fixed. Each code of the opposite
// direction in brennicTo is the one here less 0x80, such as 0xA0 and 0x20 for "Main L"; the two
// inputs have no counterpart there.
List brennicFrom()
{
    return {{"Main L", 0xA0},        {"Main R", 0xA1},        {"Synth Track 1", 0x80}, {"Synth Track 2", 0x81},
            {"Synth Track 3", 0x82}, {"Synth Track 4", 0x83}, {"Input L", 0xC0},       {"Input R", 0xC1}};
}

List brennicTo()
{
    return {{"Main L", 0x20},        {"Main R", 0x21},        {"Synth Track 1", 0x00},
            {"Synth Track 2", 0x01}, {"Synth Track 3", 0x02}, {"Synth Track 4", 0x03}};
}

List torvasseFrom()
{
    return {{"Main L", 0xA0}, {"Main R", 0xA1},     {"BD 1", 0x80},       {"SD 2", 0x81},       {"RS/CP 3/4", 0x82},
            {"BT 5", 0x83},   {"LT 6", 0x84},       {"MT/HT 7/8", 0x85},  {"CH/OH 9/10", 0x86}, {"CY/CB 11/12", 0x87}};
}

// The FX pair sits in positions 2 and 3, so a name's bit differs by direction: "BD 1" is bit 4
// here but bit 2 in torvasseFrom.
List torvasseTo()
{
    return {{"Main L", 0x20},    {"Main R", 0x21},     {"Main FX L", 0x46},  {"Main FX R", 0x47},
            {"BD 1", 0x00},      {"SD 2", 0x01},       {"RS/CP 3/4", 0x02},  {"BT 5", 0x03},
            {"LT 6", 0x04},      {"MT/HT 7/8", 0x05},  {"CH/OH 9/10", 0x06}, {"CY/CB 11/12", 0x07}};
}

List solvenarFrom()
{
    return {{"Input L", 0xA0}, {"Input R", 0xA1}, {"FX Return L", 0x80}, {"FX Return R", 0x81}};
}

List solvenarTo()
{
    return {{"Output L", 0x20}, {"Output R", 0x21}, {"FX Send L", 0x00}, {"FX Send R", 0x01}};
}

List quillonFrom()
{
    return {{"Main L", 0xA0},    {"Main R", 0xA1},       {"Kick 1", 0x80},     {"Snare 2", 0x81},
            {"Tom 3", 0x82},     {"Clap 4", 0x83},       {"Cowbell 5", 0x84},  {"Closed Hat 6", 0x85},
            {"Open Hat 7", 0x86}, {"Cymbal 8", 0x87},    {"Input L", 0xC0},    {"Input R", 0xC1}};
}

// Shared by types 14, 24 and 30. kestruneTo has the same names but codes of 0, so the two can't
// replace each other.
List mainPairTo()
{
    return {{"Main L", 0x20}, {"Main R", 0x21}};
}

// The inputs go behind the base list, which keeps its positions 0 to 9; they take 10 and 11. A
// channel added to torvasseFrom would shift them.
List torvasseVarnFrom()
{
    List list = torvasseFrom();
    list.push_back({"Input L", 0xC0});
    list.push_back({"Input R", 0xC1});
    return list;
}

List marrowinFrom()
{
    List list{{"Main L", 0xA0}, {"Main R", 0xA1}};
    for (int track = 1; track <= 4; ++track)
    {
        // Two codes per track, left on the even one: track 3 gives 0x80 + 2 * 2 = 0x84 and 0x85,
        // and track 4 ends at 0x87.
        const int code = 0x80 + (track - 1) * 2;
        list.push_back({"Track " + std::to_string(track) + " L", code});
        list.push_back({"Track " + std::to_string(track) + " R", code + 1});
    }
    list.push_back({"Input L", 0xC0});
    list.push_back({"Input R", 0xC1});
    return list;
}

List pembrakFrom()
{
    List list{{"Main L", 0xA0}, {"Main R", 0xA1}};
    // One code per track, 0x80 to 0x8B for tracks 1 to 12, so the FX track can follow at 0x8C
    // without a clash.
    for (int track = 1; track <= 12; ++track)
        list.push_back({"Track " + std::to_string(track), 0x80 + track - 1});
    list.push_back({"FX Track L", 0x8C});
    list.push_back({"FX Track R", 0x8D});
    list.push_back({"Delay/Reverb L", 0x8E});
    list.push_back({"Delay/Reverb R", 0x8F});
    list.push_back({"Input L", 0xC0});
    list.push_back({"Input R", 0xC1});
    return list;
}

List pembrakTo()
{
    return {{"Main L", 0x46},   {"Main R", 0x47},   {"Pre FX L", 0x48}, {"Pre FX R", 0x49},
            {"Analog 1", 0x00}, {"Analog 2", 0x01}, {"Analog 3", 0x02}, {"Analog 4", 0x03}};
}

// Left and right channels of one naming, all with code 0: these models'
// codes do not tell the channels apart.
void appendPairs(List& list, const std::string& prefix, int count)
{
    // Numbers start at 1 and the prefix brings its own blank: "Bus " with a count of 4 adds eight
    // entries, "Bus 1 L" to "Bus 4 R". A count of 0 adds none.
    for (int n = 1; n <= count; ++n)
    {
        list.push_back({prefix + std::to_string(n) + " L", 0x00});
        list.push_back({prefix + std::to_string(n) + " R", 0x00});
    }
}

// Makes 2 + 32 + 8 = 42 entries, so the bits run from 0 to 41 and don't fit a 32-bit mask.
List quillonTwoFrom()
{
    List list{{"Main L", 0x00}, {"Main R", 0x00}};
    appendPairs(list, "Track ", 16);
    for (const char* name : {"Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R", "Input L", "Input R"})
        list.push_back({name, 0x00});
    return list;
}

List quillonTwoTo()
{
    List list{{"Main L", 0x46}, {"Main R", 0x47}};
    for (const char* name : {"Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R"})
        list.push_back({name, 0x00});
    return list;
}

// Makes 4 + 16 + 8 + 6 + 2 = 36 entries; the order of the three appendPairs calls fixes their
// bits.
List kestruneFrom()
{
    List list{{"Main A & B L", 0x00}, {"Main A & B R", 0x00}, {"Out C & D L", 0x00}, {"Out C & D R", 0x00}};
    appendPairs(list, "Track ", 8);
    appendPairs(list, "Bus ", 4);
    appendPairs(list, "Send FX ", 3);
    list.push_back({"In A & B L", 0x00});
    list.push_back({"In A & B R", 0x00});
    return list;
}

List kestruneTo()
{
    return {{"Main L", 0x00}, {"Main R", 0x00}};
}
} // namespace

ChannelNameTable getChannelNameTable(int productType)
{
    // The braces fill the struct by position: from, to, fixedChannels, configurable. The last two
    // are both bool, so swapping them would still compile.
    switch (productType)
    {
        case 2:
        case 5:
            return {brennicFrom(), brennicTo(), false, true};
        case 8:
            return {torvasseFrom(), torvasseTo(), false, true};
        case 11:
        case 27:
        case 36:
            return {solvenarFrom(), solvenarTo(), true, false};
        case 14:
            return {quillonFrom(), mainPairTo(), true, false};
        case 17:
            return {brennicFrom(), brennicTo(), true, false};
        case 20:
            return {torvasseVarnFrom(), torvasseTo(), true, false};
        case 24:
        case 30:
            return {marrowinFrom(), mainPairTo(), true, false};
        case 33:
            return {pembrakFrom(), pembrakTo(), true, false};
        case 39:
        case 42:
            return {quillonTwoFrom(), quillonTwoTo(), true, false};
        case 44:
            return {kestruneFrom(), kestruneTo(), true, false};
        default:
            // Also reached by types that isKnownProductType accepts, such as 1, and by 0, the
            // product type of a failed read. Callers must cope with empty lists.
            return {};
    }
}

bool isKnownProductType(int productType)
{
    return productType >= 1 && productType <= 45 && productType != 22;
}
} // namespace linqora::controlpanel_model
