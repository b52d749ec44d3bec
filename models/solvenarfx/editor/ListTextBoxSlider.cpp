/*
 * Makes a value box with whole steps from 0 to 127 whose text comes from a function supplied at
 * construction.
 */
#include "models/solvenarfx/editor/ListTextBoxSlider.h"

namespace linqora::solvenarfx
{
namespace
{
constexpr double kLargestValue = 127.0;
} // namespace

ListTextBoxSlider::ListTextBoxSlider(juce::String name, TextFunction textFunction,
                                     std::function<juce::Path(double)> iconForValue)
    : TextBoxSlider(std::move(iconForValue)), text(std::move(textFunction))
{
    // getTextFromValue calls the function unchecked, and an empty std::function throws when
    // called.
    jassert(text != nullptr);
    setName(name);
    setRange(0.0, kLargestValue, 1.0);
}

ListTextBoxSlider::~ListTextBoxSlider() = default;

juce::String ListTextBoxSlider::getTextFromValue(double value) { return text(value); }
} // namespace linqora::solvenarfx
