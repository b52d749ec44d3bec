#pragma once

// A value box of the 0..127 scale whose text is an entry of a list, given by
// the function the box is made with (the reverb's decay names).
//
// Threads: message thread.

#include "editor/widgets/TextBoxSliders.h"

#include <functional>

namespace linqora::solvenarfx
{
class ListTextBoxSlider : public widgets::TextBoxSlider
{
public:
    using TextFunction = std::function<juce::String(double)>;

    // `textFunction` is required; `iconForValue` goes to the box as it is.
    ListTextBoxSlider(juce::String name, TextFunction textFunction,
                      std::function<juce::Path(double)> iconForValue = {});
    ~ListTextBoxSlider() override;

    juce::String getTextFromValue(double value) override;

private:
    TextFunction text;
};
} // namespace linqora::solvenarfx
