/*
 * Turns parameter values into display texts and decides which values are acceptable. The three
 * rule builders at the end bundle a formatter, a fine formatter and a check; list texts go through
 * listPosition, writeList and copyText, destination texts through the preset word lookup. The
 * formula lists and the destination lists are function-local statics, filled on first use and
 * constant afterwards, so the spans handed out stay valid. Destination checks read the parameter
 * table when a value is checked, not when their rules are created.
 */
#include "models/solvenarfx/model/data/ValueRules.h"

#include "models/solvenar/model/shared/ValueTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
using linqora::solvenar::kWordStep;

// Up to this buffer size a destination shows its entry's label.
constexpr size_t kLabelSize = 8;
constexpr int kCoarseMaximum = 127;
constexpr int kBandLevelHalfway = 64; // shown as exactly -12.0dB

// Texts built once from their formulas, and the pointers the lists hand out.
class BuiltList
{
public:
    template <typename Make>
    explicit BuiltList(Make make)
    {
        for (size_t i = 0; i < kCoarseListSize; ++i)
            texts[i] = make(static_cast<int>(i));
        // These pointers lead into this object's own strings, so a copied or moved BuiltList would
        // still refer to the old object; the instances are function statics and stay in place.
        for (size_t i = 0; i < kCoarseListSize; ++i)
            pointers[i] = texts[i].c_str();
    }
    CoarseList list() const { return CoarseList(pointers); }

private:
    std::array<std::string, kCoarseListSize> texts;
    std::array<const char*, kCoarseListSize> pointers{};
};

std::string tenths(double value, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", value, unit);
    return text;
}

// Cut to size - 1 bytes and terminated.
void copyText(char* buffer, size_t size, const std::string& text)
{
    // Without this, size - 1 would wrap around to the largest size_t, and the terminator would
    // land in a buffer that has no room for it.
    if (size == 0)
        return;
    // One byte is kept for the terminator: with size 4, "-12.0dB" becomes "-12".
    const size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

// The list's text at `position`, the empty text outside the list.
void writeList(char* buffer, size_t size, std::span<const char* const> list, int position)
{
    const bool inList = position >= 0 && static_cast<size_t>(position) < list.size();
    copyText(buffer, size, inList ? list[static_cast<size_t>(position)] : "");
}

int listPosition(ListIndex index, int value)
{
    switch (index)
    {
    case ListIndex::Coarse:
        // The fraction is dropped toward zero: 300 gives 1, and -1 gives 0, the first text.
        return value / kWordStep;
    case ListIndex::Value:
        return value;
    case ListIndex::Shifted:
        return value + 1;
    case ListIndex::NonZero:
        return value != 0 ? 1 : 0;
    }
    // Reached only with a number outside the enumeration, since each enumerator returns above.
    return 0;
}

CheckFunction rangeCheck(int minimum, int maximum)
{
    // The bounds are captured by value because the check outlives this call.
    return [minimum, maximum](int value) { return value >= minimum && value <= maximum; };
}

bool targets(const Parameter& entry, ModulationSource source)
{
    switch (source)
    {
    case ModulationSource::Lfo1:
        return entry.isLfo1Target();
    case ModulationSource::Lfo2:
        return entry.isLfo2Target();
    case ModulationSource::Lfo3:
        return entry.isLfo3Target();
    case ModulationSource::Envelope:
        return entry.isEnvelopeTarget();
    case ModulationSource::ControlInput:
        return entry.isControlInputTarget();
    }
    return false;
}

std::vector<int> destinationsOf(ModulationSource source)
{
    std::vector<int> words;
    // The storage is tested first because settings entries have record words too, and those number
    // a different record.
    for (const auto& entry : parameterTable())
        if (entry.getStorage() == ParameterStorage::Preset && targets(entry, source))
            words.push_back(entry.getRecordWord());
    return words;
}
} // namespace

CoarseList feedbackGainTexts()
{
    // Integer arithmetic drops the fraction: 64 gives 100, and 127 gives 25400 / 128 = 198.
    static const BuiltList list([](int i) { return std::to_string(i * 200 / 128); });
    return list.list();
}

CoarseList decayTimeTexts()
{
    static const BuiltList list([](int i) { return i == kCoarseMaximum ? std::string("INF") : std::to_string(i); });
    return list.list();
}

CoarseList makeupGainTexts()
{
    // Dividing by 127 and not 128 lets the last text reach the full 24.0dB; 64 gives 12.1dB.
    static const BuiltList list([](int i) { return tenths(i * 24.0 / kCoarseMaximum, "dB"); });
    return list.list();
}

CoarseList bandLevelTexts()
{
    static const BuiltList list([](int i) {
        // log10(0) is minus infinity, so zero gets its text before the formula is reached.
        if (i == 0)
            return std::string("-INF");
        // The formula would give -11.9dB here, as 40 log10(64 / 127) is about -11.905.
        if (i == kBandLevelHalfway)
            return std::string("-12.0dB");
        return tenths(40.0 * std::log10(static_cast<double>(i) / kCoarseMaximum), "dB");
    });
    return list.list();
}

CoarseList crossoverFrequencyTexts()
{
    // Indexed by coarse value: 45 is 303Hz. The array size is fixed, so a dropped text would still
    // compile and leave a null pointer at the end.
    static constexpr std::array<const char*, kCoarseListSize> kTexts{
        "50Hz", "52Hz", "54Hz", "56Hz", "59Hz", "61Hz", "64Hz", "66Hz", "69Hz", "72Hz", "75Hz", "78Hz", "81Hz",
        "84Hz", "88Hz", "91Hz", "95Hz", "99Hz", "103Hz", "107Hz", "111Hz", "116Hz", "121Hz", "126Hz", "131Hz",
        "136Hz", "142Hz", "147Hz", "153Hz", "160Hz", "166Hz", "173Hz", "180Hz", "187Hz", "195Hz", "203Hz", "211Hz",
        "220Hz", "229Hz", "238Hz", "248Hz", "258Hz", "269Hz", "280Hz", "291Hz", "303Hz", "315Hz", "328Hz", "342Hz",
        "356Hz", "370Hz", "385Hz", "401Hz", "417Hz", "434Hz", "452Hz", "470Hz", "490Hz", "510Hz", "531Hz", "552Hz",
        "575Hz", "598Hz", "623Hz", "648Hz", "675Hz", "702Hz", "731Hz", "761Hz", "792Hz", "824Hz", "858Hz", "893Hz",
        "929Hz", "967Hz", "1007Hz", "1048Hz", "1091Hz", "1135Hz", "1181Hz", "1230Hz", "1280Hz", "1332Hz", "1387Hz",
        "1443Hz", "1502Hz", "1564Hz", "1627Hz", "1694Hz", "1763Hz", "1835Hz", "1910Hz", "1988Hz", "2069Hz",
        "2154Hz", "2242Hz", "2333Hz", "2428Hz", "2528Hz", "2631Hz", "2738Hz", "2850Hz", "2967Hz", "3088Hz",
        "3214Hz", "3345Hz", "3482Hz", "3624Hz", "3772Hz", "3926Hz", "4086Hz", "4253Hz", "4427Hz", "4608Hz",
        "4796Hz", "4992Hz", "5196Hz", "5408Hz", "5629Hz", "5859Hz", "6098Hz", "6347Hz", "6606Hz", "6876Hz",
        "7157Hz", "7449Hz", "7754Hz", "8000Hz"};
    return CoarseList(kTexts);
}

CoarseList bitDepthTexts()
{
    // One decimal from 10.0 up and two below it: 23 is 10.0, 24 is 9.89.
    static constexpr std::array<const char*, kCoarseListSize> kTexts{
        "16.0", "15.7", "15.4", "15.1", "14.8", "14.5", "14.2", "14.0", "13.7", "13.4", "13.2", "12.9", "12.6",
        "12.4", "12.0", "11.9", "11.7", "11.4", "11.2", "11.0", "10.7", "10.5", "10.3", "10.0", "9.89", "9.69",
        "9.49", "9.29", "9.10", "8.91", "8.72", "8.54", "8.36", "8.19", "8.00", "7.85", "7.68", "7.52", "7.36",
        "7.21", "7.05", "6.90", "6.76", "6.62", "6.48", "6.34", "6.21", "6.07", "5.95", "5.82", "5.70", "5.58",
        "5.46", "5.35", "5.24", "5.13", "5.03", "4.92", "4.82", "4.72", "4.63", "4.53", "4.44", "4.36", "4.27",
        "4.19", "4.10", "4.00", "3.95", "3.87", "3.80", "3.73", "3.66", "3.59", "3.53", "3.47", "3.41", "3.35",
        "3.29", "3.24", "3.18", "3.13", "3.08", "3.03", "2.99", "2.94", "2.90", "2.86", "2.81", "2.78", "2.74",
        "2.70", "2.67", "2.63", "2.60", "2.57", "2.54", "2.51", "2.48", "2.46", "2.43", "2.40", "2.38", "2.36",
        "2.34", "2.32", "2.30", "2.28", "2.26", "2.24", "2.22", "2.21", "2.19", "2.17", "2.16", "2.15", "2.13",
        "2.12", "2.11", "2.09", "2.08", "2.07", "2.06", "2.04", "2.03", "2.02", "2.01", "2.00"};
    return CoarseList(kTexts);
}

std::span<const int> destinationList(ModulationSource source)
{
    // The order must match the numbers of ModulationSource, because the source itself is the index
    // below. Nothing changes the vectors after construction, so spans into them stay valid.
    static const std::array<std::vector<int>, 5> lists{
        destinationsOf(ModulationSource::Lfo1), destinationsOf(ModulationSource::Lfo2),
        destinationsOf(ModulationSource::Lfo3), destinationsOf(ModulationSource::Envelope),
        destinationsOf(ModulationSource::ControlInput)};
    return lists[static_cast<size_t>(source)];
}

bool isDestinationOf(ModulationSource source, int value)
{
    const auto list = destinationList(source);
    // All values within a word match alike: 768 to 1023 are word 3. Truncation also makes -1 word
    // 0.
    return std::find(list.begin(), list.end(), value / kWordStep) != list.end();
}

void writeDestinationText(char* buffer, size_t size, int value)
{
    // For example, 5376 is word 21, Filter Env: size 8 writes its label Env, size 32 its name.
    const Parameter& target = getParameter(presetWordToParameter(value / kWordStep));
    copyText(buffer, size, size <= kLabelSize ? target.getLabel() : target.getName());
}

ValueRules numericRules(NumericText format, NumericText formatFine, int minimum, int maximum)
{
    return {format, formatFine, rangeCheck(minimum, maximum)};
}

ValueRules listRules(std::span<const char* const> list, ListIndex index, int minimum, int maximum)
{
    // Only the span is captured, so the pointer array behind it must outlive the rules; the
    // constexpr and static lists do.
    const FormatFunction text = [list, index](char* buffer, size_t size, int value) {
        writeList(buffer, size, list, listPosition(index, value));
    };
    // The minimum and maximum are ignored here, because listPosition turns any value into 0 or 1.
    if (index == ListIndex::NonZero)
        return {text, text, [](int) { return true; }};
    return {text, text, rangeCheck(minimum, maximum)};
}

ValueRules destinationRules(ModulationSource source)
{
    return {writeDestinationText, writeDestinationText,
            [source](int value) { return isDestinationOf(source, value); }};
}
} // namespace linqora::solvenarfx::Solvenar
