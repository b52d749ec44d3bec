#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The logo strip at the left of an editor's header: the maker's mark in a
// square of at most 38 px, the family name in a bold face and "/ <model>" in
// a lighter one, all in one colour. A model may bring its own mark.
class LogoPart : public juce::Component
{
public:
    // An empty mark: the maker's.
    LogoPart(juce::Colour colour, const juce::String& name, juce::Path mark = {});

    // A mark from an embedded SVG drawing: its outline, empty when the data
    // is no drawing.
    static juce::Path outlineOfSvg(const void* data, size_t size);

    void paint(juce::Graphics& g) override;
    void resized() override;

    const juce::Path& getLogo() const noexcept { return logo; }
    juce::Rectangle<int> getFamilyArea() const noexcept { return familyArea; }
    juce::Rectangle<int> getNameArea() const noexcept { return nameArea; }

    static constexpr int kLogoSquare = 38;
    static constexpr int kFamilyWidth = 80;

private:
    // The mark as drawn; each resize refits a copy of this, so that a strip
    // once squeezed to nothing gets its mark back when it grows again.
    juce::Path outline;
    juce::Path logo;
    const juce::Colour colour;
    const juce::String name;
    juce::Rectangle<int> familyArea;
    juce::Rectangle<int> nameArea;
};
} // namespace linqora::widgets
