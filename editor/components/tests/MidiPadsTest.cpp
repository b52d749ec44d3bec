// The pads' shared face (lit only while pressed, at any size) and the pads
// strip made with a model's own pad factory.

#include "editor/components/header/MidiPadsComponent.h"
#include "editor/components/header/PadFace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
namespace
{
bool near(juce::Colour seen, juce::uint32 wanted)
{
    const juce::Colour b(wanted);
    if (b.getAlpha() == 0)
        return seen.getAlpha() == 0;
    const auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(seen.getAlpha(), b.getAlpha()) && close(seen.getRed(), b.getRed())
           && close(seen.getGreen(), b.getGreen()) && close(seen.getBlue(), b.getBlue());
}

TEST(PadFace, IsFilledAndBrightOnlyWhilePressed)
{
    struct Case
    {
        bool pressed;
        juce::uint32 fill, line;
    };
    for (const auto& c : {Case{false, kPadIdleFill, kPadIdleLine}, Case{true, kPadPressedFill, kPadPressedLine}})
    {
        SCOPED_TRACE(c.pressed);
        juce::Image image(juce::Image::ARGB, 60, 30, true);
        juce::Colour textColour;
        {
            juce::Graphics g(image);
            textColour = paintPadFace(g, {0, 0, 60, 30}, c.pressed);
        }
        EXPECT_EQ(textColour.getARGB(), c.line);
        EXPECT_TRUE(near(image.getPixelAt(30, 15), c.fill)) << image.getPixelAt(30, 15).toDisplayString(true);
        // The outline's middle on the top and left edges, one pixel in.
        EXPECT_TRUE(near(image.getPixelAt(30, 1), c.line)) << image.getPixelAt(30, 1).toDisplayString(true);
        EXPECT_TRUE(near(image.getPixelAt(1, 15), c.line)) << image.getPixelAt(1, 15).toDisplayString(true);
        // The corners are rounded off.
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
    }
}

TEST(PadFace, PaintsNothingOutsideATinyPad)
{
    for (int size : {0, 1, 2, 3})
    {
        SCOPED_TRACE(size);
        juce::Image image(juce::Image::ARGB, 8, 8, true);
        {
            juce::Graphics g(image);
            paintPadFace(g, {0, 0, size, size}, true);
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const bool outside = x >= size + 1 || y >= size + 1;
                EXPECT_TRUE(! outside || image.getPixelAt(x, y).getAlpha() == 0) << x << ", " << y;
            }
    }
}

// The factory makes each pad once, in index order; the strip keeps at most
// one pad per MIDI channel and plays the pad's note on the first channel.
TEST(MidiPadsStrip, TakesTheModelsFactoryPads)
{
    juce::MidiKeyboardState keyboard;
    std::vector<int> made;
    const MidiPadsComponent::PadFactory factory = [&made](int track) {
        made.push_back(track);
        return std::make_unique<juce::TextButton>("pad" + juce::String(track));
    };
    MidiPadsOptions options;
    options.pads = 20;
    MidiPadsComponent pads(keyboard, factory, options);
    ASSERT_EQ(pads.getNumPads(), MidiPadsComponent::kMaxPads);
    std::vector<int> expected;
    for (int i = 0; i < MidiPadsComponent::kMaxPads; ++i)
        expected.push_back(i);
    EXPECT_EQ(made, expected);
    EXPECT_EQ(pads.getIndexOfChildComponent(pads.pads[7].get()), 7);
    EXPECT_TRUE(pads.pads[7]->isVisible());

    pads.pads[7]->setState(juce::Button::buttonDown);
    EXPECT_TRUE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 7));
    pads.pads[7]->setState(juce::Button::buttonNormal);
    EXPECT_FALSE(keyboard.isNoteOn(MidiPadsComponent::kPadChannel, 7));

    options.pads = 0;
    made.clear();
    MidiPadsComponent none(keyboard, factory, options);
    EXPECT_EQ(none.getNumPads(), 0);
    EXPECT_TRUE(made.empty());
}
} // namespace
} // namespace linqora::editor_components
