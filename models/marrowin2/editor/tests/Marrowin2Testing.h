#pragma once

// What the Marrowin II editor's tests share: a parameter handle of no data
// object that also has a value text and can stand for the same value as
// another handle (as two handles of one data-object parameter do), a strip
// that lays pictures side by side under the family's look-and-feel, and the
// palette entry a hue draws with.

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::marrowin2::testing
{
class Fake : public editor_components::testing::FakeParameter
{
public:
    using FakeParameter::FakeParameter;

    std::optional<std::function<std::string(int)>> getStringFunction() const override { return text; }

    // A value written here reaches the twin's listeners too, as a data
    // object tells every handle of the parameter.
    void setValue(int newValue, Listener* source) override
    {
        FakeParameter::setValue(newValue, source);
        if (twin != nullptr)
            twin->FakeParameter::setValue(newValue, nullptr);
    }

    std::optional<std::function<std::string(int)>> text;
    Fake* twin = nullptr;
};

inline std::shared_ptr<Fake> makeFake(const char* id, int minimum, int maximum, std::optional<bool> fine = true)
{
    auto fake = std::make_shared<Fake>(juce::Identifier(id));
    fake->range = juce::Range<int>(minimum, maximum);
    fake->highResolution = fine;
    return fake;
}

inline const widgets::HueColours& paletteEntry(int hue)
{
    static const auto palette = widgets::LookAndFeelVostrel::makeHuePalette();
    return palette[static_cast<size_t>(hue)];
}

// Children laid out left to right with a gap, under the look-and-feel, for
// one picture of them all.
struct PictureStrip : juce::Component
{
    PictureStrip() { setLookAndFeel(&lookAndFeel); }
    ~PictureStrip() override
    {
        for (auto* child : getChildren())
            child->setLookAndFeel(nullptr);
        setLookAndFeel(nullptr);
    }

    void add(juce::Component& child, int width, int height)
    {
        child.setBounds(nextX, 8, width, height);
        nextX += width + 8;
        addAndMakeVisible(child);
        setSize(nextX, std::max(getHeight(), height + 16));
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff101010)); }

    widgets::LookAndFeelVostrel lookAndFeel;
    int nextX = 8;
};
} // namespace linqora::marrowin2::testing
