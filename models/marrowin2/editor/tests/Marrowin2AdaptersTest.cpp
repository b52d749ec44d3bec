/*
 * Tests the adapters between a control and a parameter, with fakes in place of the processor's
 * parameters. The usual path is to build the adapter, register it as a listener, set the fake as
 * the model would and look at the control, then move the control and look at what the fake was
 * given. The locked voices tests add handles for sixteen tracks that share 16 voices, so that the
 * other tracks' values limit how far this one can be raised.
 */
#include "models/marrowin2/editor/Marrowin2Adapters.h"

#include "models/marrowin2/editor/OscillatorButtonGroups.h"
#include "models/marrowin2/editor/tests/Marrowin2Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using testing::Fake;
using testing::makeFake;

TEST(SingleSelectionButtonGroupAdapterTest, ACoarseValueSelectsByItsSteps)
{
    // A coarse parameter counts in steps of 256: 512 selects 2, and 300 selects 1 because the
    // remainder is dropped. A fine one, or one that does not say, uses the value as the index. 9 *
    // 256 would be index 9 and shows as 3. Writing index 3 back gives 768 or 3 by the same rule.
    const struct
    {
        std::optional<bool> fine;
        int value;
        int selected;
        int written;
    } cases[] = {{false, 512, 2, 3 * 256}, {true, 2, 2, 3}, {std::nullopt, 1, 1, 3}, {false, 9 * 256, 3, 3 * 256},
                 {false, 300, 1, 3 * 256}};
    for (const auto& c : cases)
    {
        gui_widgets::OscillatorModComponent group;
        auto parameter = makeFake("Sound_OscMod", 0, 3 * 256, c.fine);
        auto adapter = std::make_shared<SingleSelectionButtonGroupAdapter>(group, *parameter);
        // Must come before setValue, as the group follows the parameter only through this
        // registration.
        parameter->addListener(adapter);
        parameter->setValue(c.value, nullptr);
        EXPECT_EQ(group.getSelectedIndex(), c.selected) << c.value;

        // The pick is written once, not told back to the adapter.
        group.setSelectedIndex(3);
        // The notification is given by hand, so the write checked below comes from the adapter's
        // own handler.
        adapter->selectionChanged(group);
        EXPECT_EQ(parameter->value, c.written) << c.value;
        EXPECT_EQ(group.getSelectedIndex(), 3);
        parameter->removeListener(adapter);
    }
}

TEST(HorizontalSliderAdapterTest, RangeStepDefaultAndText)
{
    // Without a range the slider falls back to 0 to 127. A coarse parameter moves in steps of 256,
    // and its maximum 32512 is 127 * 256. Without a formatter the label shows the bare number.
    const struct
    {
        bool ranged;
        std::optional<bool> fine;
        bool formatted;
        double minimum, maximum, step;
        const char* shownAt512;
    } cases[] = {
        {false, true, false, 0.0, 127.0, 1.0, "127"},
        {true, false, false, 0.0, 32512.0, 256.0, "512"},
        {true, true, true, 0.0, 1000.0, 1.0, "512 ms"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shownAt512);
        widgets::HorizontalSlider slider;
        auto parameter = std::make_shared<Fake>("Kit_Value");
        if (c.ranged)
            parameter->range = juce::Range<int>(0, static_cast<int>(c.maximum));
        parameter->highResolution = c.fine;
        parameter->defaultValue = 256;
        if (c.formatted)
            parameter->text = [](int v) { return std::to_string(v) + " ms"; };
        auto adapter = std::make_shared<SliderAdapter<widgets::HorizontalSlider>>(slider, *parameter);
        parameter->addListener(adapter);
        EXPECT_EQ(slider.getSlider().getMinimum(), c.minimum);
        EXPECT_EQ(slider.getSlider().getMaximum(), c.maximum);
        EXPECT_EQ(slider.getSlider().getInterval(), c.step);
        // The default is passed on as it is, even in the first case, where 256 lies above the
        // slider's maximum of 127.
        EXPECT_EQ(slider.getSlider().getDoubleClickReturnValue(), 256.0);

        parameter->setValue(512, nullptr);
        EXPECT_EQ(slider.getValueLabel().getText(), c.shownAt512);
        EXPECT_EQ(slider.getSlider().changeHighlight, 1.0f);
        // Matters most in the first case: the slider can only show 127 for 512, and writing that
        // back would overwrite the model's value with the limited one.
        EXPECT_EQ(parameter->value, 512) << "a model value is not sent back";

        // 768 lies on the coarse grid, 3 * 256, and within the range up to 1000, so it arrives
        // unrounded in both ranged cases; 100 fits the fallback range. The synchronous
        // notification means the write is done when the call returns.
        slider.getSlider().setValue(c.ranged ? 768.0 : 100.0, juce::sendNotificationSync);
        EXPECT_EQ(parameter->value, c.ranged ? 768 : 100);
        parameter->removeListener(adapter);
    }
}

// Sixteen tracks' locked voices of a unit with 16 voices, each handle of
// this track's list standing for the same value as the track's own handle.
struct LockedVoices
{
    explicit LockedVoices(int track, bool formatted = true)
    {
        for (int i = 0; i < 16; ++i)
        {
            auto fake = makeFake("Kit_LockedVoices", 0, 16);
            fake->value = 0;
            all.push_back(fake);
        }
        own = makeFake("Kit_LockedVoices", 0, 16);
        own->value = 0;
        own->defaultValue = 0;
        if (formatted)
            own->text = [](int v) { return std::to_string(v); };
        // Linked in both directions, because the track has two handles for one value: its own and
        // the one in the list. The links are raw pointers, so both fakes have to live as long as
        // this struct.
        own->twin = all[static_cast<size_t>(track)].get();
        all[static_cast<size_t>(track)]->twin = own.get();
        std::vector<std::shared_ptr<editor_components::GuiParameterIfc>> list(all.begin(), all.end());
        adapter = SliderAdapterForTrackedLockedVoices::create(slider, *own, list);
        // The adapter listens to the track's own handle for the fader and to the handles of the
        // list for the count of free voices.
        own->addListener(adapter);
        for (auto& fake : all)
            fake->addListener(adapter);
    }
    // Detaches the adapter while it and the fakes still exist; the members are destroyed only
    // after this body, the adapter first and the slider last.
    ~LockedVoices()
    {
        own->removeListener(adapter);
        for (auto& fake : all)
            fake->removeListener(adapter);
    }

    // Another track's value as the unit reports it.
    void unitSets(int track, int value) { all[static_cast<size_t>(track)]->setValue(value, nullptr); }
    // Synchronous, so an accepted move has been written, or a refused one taken back, by the time
    // this returns.
    void userMoves(int value) { slider.getSlider().setValue(value, juce::sendNotificationSync); }

    widgets::HorizontalSlider slider;
    std::vector<std::shared_ptr<Fake>> all;
    std::shared_ptr<Fake> own;
    std::shared_ptr<SliderAdapterForTrackedLockedVoices> adapter;
};

TEST(LockedVoicesAdapterTest, ARaiseBeyondTheFreeVoicesIsRefusedAndSendsNothing)
{
    LockedVoices voices(2);
    voices.unitSets(0, 6);
    voices.unitSets(5, 4);
    // 16 voices less 6 and 4 on other tracks leaves 6, with none held by this track. The label
    // shows the track's value with the free voices in brackets.
    EXPECT_EQ(voices.adapter->getFreeVoices(), 6);
    EXPECT_EQ(voices.slider.getValueLabel().getText(), "0(6)");

    struct Move
    {
        int to;
        bool accepted;
        int freeAfter;
    };
    // This track can hold 6 at most, and what counts is the raise: from 4 with 2 free, 6 is
    // accepted and 7 refused. Going down to 1 gives 5 back, so 6 is possible again.
    const Move moves[] = {{4, true, 2}, {7, false, 2}, {6, true, 0}, {7, false, 0}, {1, true, 5}, {6, true, 0}};
    // The last value that was accepted; after a refusal the parameter must still hold it.
    int sent = 0;
    for (const auto& m : moves)
    {
        // Read before the move, since a refused move has to put the fader back on this value.
        const int lastBefore = voices.adapter->getLastValue();
        voices.userMoves(m.to);
        if (m.accepted)
            sent = m.to;
        EXPECT_EQ(voices.own->value, sent) << "move to " << m.to;
        EXPECT_EQ(voices.adapter->getLastValue(), m.accepted ? m.to : lastBefore) << m.to;
        EXPECT_EQ(voices.slider.getSlider().getValue(), static_cast<double>(m.accepted ? m.to : lastBefore)) << m.to;
        EXPECT_EQ(voices.adapter->getFreeVoices(), m.freeAfter) << m.to;
        EXPECT_EQ(voices.slider.getValueLabel().getText().toStdString(),
                  std::to_string(m.accepted ? m.to : lastBefore) + "(" + std::to_string(m.freeAfter) + ")")
            << m.to;
    }
}

TEST(LockedVoicesAdapterTest, TheUnitsValuesMoveTheFaderAndTheCount)
{
    LockedVoices voices(3);
    // This track's value from the unit: the fader follows, and the list's
    // handle of the same track updates the count.
    voices.own->setValue(5, nullptr);
    EXPECT_EQ(voices.slider.getSlider().getValue(), 5.0);
    EXPECT_EQ(voices.adapter->getLastValue(), 5);
    EXPECT_EQ(voices.adapter->getFreeVoices(), 11);
    EXPECT_EQ(voices.slider.getValueLabel().getText(), "5(11)");
    // 5 here and 11 on another track use up all 16, so the count drops to 0 while this fader stays
    // at 5.
    voices.unitSets(9, 11);
    EXPECT_EQ(voices.adapter->getFreeVoices(), 0);
    EXPECT_EQ(voices.slider.getValueLabel().getText(), "5(0)");
    // Lowering is always taken.
    voices.userMoves(2);
    EXPECT_EQ(voices.own->value, 2);
    // 16 less 11 on the other track and 2 here. Lowering works even from a count of 0.
    EXPECT_EQ(voices.adapter->getFreeVoices(), 3);
}

TEST(LockedVoicesAdapterTest, WithoutARangeOrAFormatterThePlainNumber)
{
    widgets::HorizontalSlider slider;
    auto own = std::make_shared<Fake>("Kit_LockedVoices1");
    own->value = 3;
    // The track's own handle also serves as the whole list. The adapter is not registered as a
    // listener here, so the test drives the slider and the count by hand.
    auto adapter = SliderAdapterForTrackedLockedVoices::create(slider, *own, {own});
    EXPECT_EQ(slider.getSlider().getMinimum(), 0.0);
    EXPECT_EQ(slider.getSlider().getMaximum(), 127.0);
    EXPECT_EQ(slider.getSlider().getInterval(), 1.0);
    slider.setValueFromModel(3, juce::dontSendNotification);
    EXPECT_EQ(slider.getValueLabel().getText(), "3");
    adapter->recomputeFreeVoices();
    EXPECT_EQ(slider.getValueLabel().getText(), "3");
}
} // namespace
} // namespace linqora::marrowin2
