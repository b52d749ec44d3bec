// The columns two models' hi-hat lab, ride and impulse panels share: the lab
// frequency knob's read-out and typed figures, the lab's rows and the two
// selectors' buttons. Each model's panel tests check the columns in place.

#include "editor/components/panels/VoiceColumns.h"

#include "editor/widgets/ActionButton.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(FrequencyKnob, ShowsHalfTheValueAndTakesFiguresInShownUnits)
{
    FrequencyKnob knob("Osc1 Freq");
    EXPECT_EQ(knob.getMinimum(), 0.0);
    EXPECT_EQ(knob.getMaximum(), 32512.0);
    // The fraction is dropped, not rounded: 1001.7 shows 500 and 1 shows 0. Neighbours such as 880
    // and 881 therefore share the text 440.
    for (auto [at, text] : {std::pair{32512.0, "16256"}, std::pair{1001.7, "500"}, std::pair{1.0, "0"},
                            std::pair{0.0, "0"}, std::pair{881.0, "440"}, std::pair{4660.0, "2330"}})
        EXPECT_EQ(knob.getTextFromValue(at), text) << at;

    // A typed figure is doubled and clamped to the knob's range.
    for (auto [typed, value] : {std::pair{"440", 880.0}, std::pair{"500", 1000.0}, std::pair{"20000", 32512.0},
                                std::pair{"-5", 0.0}, std::pair{"16256", 32512.0}})
    {
        // Starting from 1, which is no expected result, makes each figure move the knob, even the
        // -5 that ends at 0.
        knob.setValue(1.0, juce::dontSendNotification);
        // The synchronous notice has the knob take the figure before this call returns, so its
        // value can be read straight away.
        knob.highResLabel.setText(typed, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ(knob.getValue(), value) << typed;
    }
}

TEST(HihatLabRows, SixFrequenciesThenTheDecayInTheIdentifiersGiven)
{
    // The rows point into this struct, so it has to outlive them.
    const HihatLabIdentifiers ids{"Level", "Decay", {"F1", "F2", "F3", "F4", "F5", "F6"}};
    const auto rows = hihatLabRows(ids);
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(juce::String(rows[i].caption), "Osc. " + juce::String(i + 1) + " Freq.");
        EXPECT_EQ(rows[i].kind, ControlKind::highRes);
        EXPECT_EQ(rows[i].id, &ids.oscillatorIds[i]);
        EXPECT_STREQ(rows[i].tooltip, "Sets the pitch of the oscillator.");
        // Asserted because the next line calls it.
        ASSERT_NE(rows[i].makeControl, nullptr);
        auto control = rows[i].makeControl();
        EXPECT_NE(dynamic_cast<FrequencyKnob*>(control.get()), nullptr);
    }
    EXPECT_STREQ(rows[6].caption, "Decay Time");
    EXPECT_EQ(rows[6].kind, ControlKind::knob);
    EXPECT_EQ(rows[6].id, &ids.decayId);
    EXPECT_STREQ(rows[6].tooltip, "Sets the length of the decay phase.");
    // The decay row brings no factory and is described by its kind alone, unlike the six above it.
    EXPECT_EQ(rows[6].makeControl, nullptr);
}

TEST(VoiceColumnButtons, RideTypesAToDAndTheTwoPolarityGlyphs)
{
    const auto ride = makeRideTypeButtons();
    ASSERT_EQ(ride.size(), 4u);
    for (size_t i = 0; i < ride.size(); ++i)
    {
        EXPECT_NE(dynamic_cast<widgets::ActionButton*>(ride[i].get()), nullptr);
        // Adding i makes the sum an integer, so it is cast back to a character: i = 3 gives D.
        EXPECT_EQ(ride[i]->getButtonText(), juce::String::charToString(static_cast<char>('A' + i)));
        EXPECT_EQ(ride[i]->getTooltip(), "");
    }
    const auto polarity = makePolarityButtons();
    ASSERT_EQ(polarity.size(), 2u);
    EXPECT_EQ(polarity[0]->getButtonText(), "4");
    EXPECT_EQ(polarity[1]->getButtonText(), "5");
    for (const auto& button : polarity)
    {
        auto* glyph = dynamic_cast<widgets::FontActionButton*>(button.get());
        // A null here has to end the test, since the next line reads the font through this
        // pointer.
        ASSERT_NE(glyph, nullptr);
        EXPECT_FLOAT_EQ(glyph->font.getHeight(), 20.0f);
    }
}
} // namespace
} // namespace linqora::editor_components
