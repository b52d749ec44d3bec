/*
 * Turns knob positions into text, either from a fixed table of 128 lengths or from a list the
 * caller supplies.
 */
#include "models/pembrak/editor/machines/ValueTexts.h"

#include <algorithm>
#include <array>

namespace linqora::pembrak
{
juce::String getValueText128(double value)
{
    // From position 15 on, the value doubles every 16 positions and so does the step: 15 is 1.00,
    // 31 is 2.00, 47 is 4.00 and 127 is 128. Texts are rounded, so 1.0625 reads 1.06.
    static const std::array<const char*, 128> texts{
    "Off", ".125", ".188", ".250", ".313", ".375", ".438", ".500", ".563", ".625", ".688", ".750", ".813", ".875",
    ".938", "1.00", "1.06", "1.13", "1.19", "1.25", "1.31", "1.38", "1.44", "1.50", "1.56", "1.63", "1.69", "1.75",
    "1.81", "1.88", "1.94", "2.00", "2.13", "2.25", "2.38", "2.50", "2.63", "2.75", "2.88", "3.00", "3.13", "3.25",
    "3.38", "3.50", "3.63", "3.75", "3.88", "4.00", "4.25", "4.50", "4.75", "5.00", "5.25", "5.50", "5.75", "6.00",
    "6.25", "6.50", "6.75", "7.00", "7.25", "7.50", "7.75", "8.00", "8.50", "9.00", "9.50", "10.0", "10.5", "11.0",
    "11.5", "12.0", "12.5", "13.0", "13.5", "14.0", "14.5", "15.0", "15.5", "16.0", "17.0", "18.0", "19.0", "20.0",
    "21.0", "22.0", "23.0", "24.0", "25.0", "26.0", "27.0", "28.0", "29.0", "30.0", "31.0", "32.0", "34.0", "36.0",
    "38.0", "40.0", "42.0", "44.0", "46.0", "48.0", "50.0", "52.0", "54.0", "56.0", "58.0", "60.0", "62.0", "64.0",
    "68.0", "72.0", "76.0", "80.0", "84.0", "88.0", "92.0", "96.0", "100", "104", "108", "112", "116", "120", "124",
    "128"};
    // NaN fails to equal itself and becomes 0, "Off"; clamp would let it through to the cast.
    // Fractions are cut, so 15.9 gives 1.00.
    const int index = value != value ? 0 : static_cast<int>(std::clamp(value, 0.0, 127.0));
    return texts[static_cast<size_t>(index)];
}

std::unique_ptr<widgets::ListKnob> createListKnobFromTextVector(const std::string& name,
                                                                const std::vector<std::string>& texts)
{
    const int count = static_cast<int>(texts.size());
    // The texts are captured by copy, so the knob may outlive the caller's vector.
    return std::make_unique<widgets::ListKnob>(juce::String(name), count, [texts, count](double value) {
        const int index = static_cast<int>(value);
        // The sign is tested on value, since -0.5 would truncate to index 0. With three texts, 2.9
        // names the third and 3.0 is blank.
        if (value < 0.0 || index >= count)
            return juce::String();
        return juce::String(texts[static_cast<size_t>(index)]);
    });
}
} // namespace linqora::pembrak
