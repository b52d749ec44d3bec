// The filter panels on the Quillon II's own parameters: each filter machine's
// controls, curve and layout, every box both ways, the legacy filter's type
// buttons driving the graph, the mode knob, the filter envelope's switches,
// layout and lines, empty sizes, and a picture of each.

#include "models/quillon2/editor/panels/FilterPanels.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::FilterEnvelopePanel;
using gui_widgets::TextBoxModSlider;
using testing::Quillon2Rig;

// These tests build filter panels from the parameters of one track's sound and check them in both
// directions: a value set as the unit's must show in the control after a tick, and a control's
// edit must be stored in the sound. parametersOf hands over more handles than a machine uses,
// makePanel turns them into a panel of fixed size and hue, and fromUnit, stored and stepOf move
// and scale the values. Expected bounds are worked out by hand for 400 x 150, so a change to that
// size invalidates them. The envelope tests extend the same fixture with a bound envelope panel.
// Values persist in the rig within one test, while a new test gets a new rig.
constexpr int kTrack = 3;
constexpr int kWidth = 400;
constexpr int kHeight = 150;

juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

struct FilterPanelsTest : ::testing::Test
{
    // The default is process-wide, so panels and knobs a test makes for itself get it too. It
    // points at a member of this fixture and must be reset before that member goes, or later tests
    // would be left with a dead one.
    FilterPanelsTest() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~FilterPanelsTest() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    Ferrowane::Sound& sound() { return rig.sound(kTrack); }

    OptionalHandle make(const juce::Identifier& id) { return rig.make(sound(), id); }

    // Every parameter a filter panel can take, each machine's own where they
    // differ, so the factory has to pick.
    FilterPanelParameters parametersOf(FilterMachine machine)
    {
        FilterPanelParameters p;
        p.envDepth = make(Sound_FilterEnvDepth);
        p.keyTracking = make(Sound_FilterKeytrack);
        p.filterSwitch = make(Sound_LegacyFilterSwitch);
        p.gain = make(Sound_EqFilterGain);
        p.eqMode = make(Sound_EqFilterMode);
        p.mode = make(Sound_MultiModeFilterMode);
        // The two combs have separate feedback and low-pass parameters. The other machines are
        // handed the plain comb's, which their panels are expected to leave unshown.
        const bool plus = machine == FilterMachine::combPlus;
        p.feedback = make(plus ? Sound_CombPlusFilterFeedback : Sound_CombFilterFeedback);
        p.lowPass = make(plus ? Sound_CombPlusFilterLpf : Sound_CombFilterLpf);
        // Resonance is filled in for three machines only. For the equalizer and both combs it
        // stays empty, so code that reads it must check for a value first.
        switch (machine)
        {
        case FilterMachine::multimode:
            p.frequency = make(Sound_MultiModeFilterFrequency);
            p.resonance = make(Sound_MultiModeFilterResonance);
            break;
        case FilterMachine::fourPoleLowPass:
            p.frequency = make(Sound_Lp4FilterFrequency);
            p.resonance = make(Sound_Lp4FilterResonance);
            break;
        case FilterMachine::equalizer: p.frequency = make(Sound_EqFilterFrequency); break;
        case FilterMachine::comb: p.frequency = make(Sound_CombFilterFrequency); break;
        case FilterMachine::legacy:
            p.frequency = make(Sound_LegacyFilterFrequency);
            p.resonance = make(Sound_LegacyFilterResonance);
            break;
        case FilterMachine::combPlus: p.frequency = make(Sound_CombPlusFilterFrequency); break;
        }
        return p;
    }

    std::unique_ptr<GenericFilterPanel> makePanel(FilterMachine machine, bool combPlusFlag = true)
    {
        // The flag matters for the comb plus machine: with false its panel looks like a plain comb
        // but keeps the comb plus parameters, since parametersOf goes by the machine alone.
        auto panel = makeGenericFilterPanel(machine, parametersOf(machine), combPlusFlag);
        panel->setHue(11);
        panel->setBounds(0, 0, kWidth, kHeight);
        return panel;
    }

    // The unit's value as it arrives, then heard.
    void fromUnit(const juce::Identifier& id, int stored)
    {
        sound().setValueFromMachine(id, stored, false);
        rig.tick();
    }

    int stored(const juce::Identifier& id)
    {
        // A failed read is recorded as a test failure with the parameter's name, and the caller
        // then compares against -1.
        int out = -1;
        EXPECT_TRUE(sound().getValue(id, out)) << id.toString();
        return out;
    }

    // Coarse parameters are stored in units of 256, so 30 on such a parameter is 30 * 256 = 7680.
    // One that does not say which kind it is counts as high resolution, with a step of 1.
    static int stepOf(const GuiParameterIfc& parameter) { return parameter.isHighResolution().value_or(true) ? 1 : 256; }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
};

bool shown(const juce::Component& panel, const juce::Component& child)
{
    // This asks for the child's own visible flag and its direct parent. Asking whether it is
    // showing on screen would fail here, because the panels are not put in a window.
    return child.getParentComponent() == &panel && child.isVisible();
}

struct Column
{
    // Compared with the label's text to find the box that belongs to the column, so it must match
    // the caption to the letter.
    std::string name;
    int x;
    int width;
};

// Where a box of the given width sits in a 36 px row cell at y 106 of a
// 400 x 150 panel: centred across, 16 px down (the caption and the gap).
juce::Rectangle<int> boxIn(const Column& cell, int boxWidth)
{
    // The frequency cell {0, 112} with a 48 px box gives x = (112 - 48) / 2 = 32 and y = 122. The
    // resonance cell {112, 96} with a 32 px box gives x = 112 + 32 = 144.
    return {cell.x + (cell.width - boxWidth) / 2, 106 + 16, boxWidth, 24};
}

// What one machine's panel should look like. The columns and ids are read with the same index, so
// they must have the same length and order.
struct MachineCase
{
    FilterMachine machine;
    std::vector<Column> columns; // in order from the left
    std::vector<juce::Identifier> ids;  // the columns' parameters
    int curve;
    bool selector;
    bool modeKnob;
    juce::Rectangle<int> graph;
};

TEST_F(FilterPanelsTest, EachMachineShowsItsBoxesCurveAndExtrasInItsColumns)
{
    // 384 px of graph width: four columns of 96 (the first 16 px wider),
    // five of (int)(384 * 0.2f) = 76; the env. depth box reaches 4 px into
    // both neighbours.
    const std::vector<Column> four{{"Frequency", 0, 112}, {"Resonance", 112, 96}, {"Env. Depth", 204, 104},
                                   {"Key Tr.", 304, 96}};
    // The columns begin at 0, 92, 168, 244 and 320. The env. depth cell, 4 px wider on both sides,
    // therefore runs from 240 for 76 + 8 = 84 px. The five widths of 76 use 380 of the 384 px, and
    // the remaining 4 stay free at the right.
    const auto five = [](const std::string& second, const std::string& third) {
        return std::vector<Column>{{"Frequency", 0, 92}, {second, 92, 76}, {third, 168, 76}, {"Env. Depth", 240, 84},
                                   {"Key Tr.", 320, 76}};
    };
    // The graph's usual height is 150 - 48 for the strip, less 16 above and 8 below, which is 78.
    // The legacy type buttons take 20 px of that from the top, leaving 58 at y 36. The multimode
    // knob takes 104 px from the width, leaving 280. The legacy curve is 0 because its type switch
    // is still at its first entry.
    const std::vector<MachineCase> cases{
        {FilterMachine::multimode, four,
         {Sound_MultiModeFilterFrequency, Sound_MultiModeFilterResonance, Sound_FilterEnvDepth, Sound_FilterKeytrack},
         filter_curve::kMultimode, false, true, {8, 16, 280, 78}},
        {FilterMachine::fourPoleLowPass, four,
         {Sound_Lp4FilterFrequency, Sound_Lp4FilterResonance, Sound_FilterEnvDepth, Sound_FilterKeytrack},
         filter_curve::kFourPole, false, false, {8, 16, 384, 78}},
        {FilterMachine::equalizer, five("Gain", "Q"),
         {Sound_EqFilterFrequency, Sound_EqFilterGain, Sound_EqFilterMode, Sound_FilterEnvDepth, Sound_FilterKeytrack},
         filter_curve::kEqualiser, false, false, {8, 16, 384, 78}},
        {FilterMachine::comb, five("Feedback", "LPF"),
         {Sound_CombFilterFrequency, Sound_CombFilterFeedback, Sound_CombFilterLpf, Sound_FilterEnvDepth,
          Sound_FilterKeytrack},
         filter_curve::kComb, false, false, {8, 16, 384, 78}},
        {FilterMachine::legacy, four,
         {Sound_LegacyFilterFrequency, Sound_LegacyFilterResonance, Sound_FilterEnvDepth, Sound_FilterKeytrack},
         0, true, false, {8, 36, 384, 58}},
        {FilterMachine::combPlus, five("Feedback", "LPF"),
         {Sound_CombPlusFilterFrequency, Sound_CombPlusFilterFeedback, Sound_CombPlusFilterLpf, Sound_FilterEnvDepth,
          Sound_FilterKeytrack},
         filter_curve::kCombPlus, false, false, {8, 16, 384, 78}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.machine));
        auto panel = makePanel(c.machine);

        // Holds the boxes of all machines, each with its caption, so that a box which should be
        // absent is noticed as well as one that is missing.
        const std::vector<std::pair<widgets::SmallLabel*, TextBoxModSlider*>> all{
            {&panel->frequencyLabel, &panel->frequencySlider}, {&panel->resonanceLabel, &panel->resonanceSlider},
            {&panel->envDepthLabel, &panel->envDepthSlider},   {&panel->keyTrackingLabel, &panel->keyTrackingSlider},
            {&panel->gainLabel, &panel->gainSlider},           {&panel->qLabel, &panel->qSlider},
            {&panel->feedbackLabel, &panel->feedbackSlider},   {&panel->lpfLabel, &panel->lpfSlider}};
        std::vector<std::string> shownCaptions;
        for (const auto& [label, slider] : all)
        {
            EXPECT_EQ(shown(*panel, *label), shown(*panel, *slider)) << label->getText();
            if (shown(*panel, *slider))
                shownCaptions.push_back(label->getText().toStdString());
        }
        std::vector<std::string> expectedCaptions;
        for (const auto& column : c.columns)
            expectedCaptions.push_back(column.name);
        // The table above is not in column order, so the captions are compared as a set. Their
        // places are checked box by box further down.
        std::sort(shownCaptions.begin(), shownCaptions.end());
        std::sort(expectedCaptions.begin(), expectedCaptions.end());
        EXPECT_EQ(shownCaptions, expectedCaptions);

        EXPECT_EQ(panel->graph.graph.type, c.curve);
        EXPECT_EQ(shown(*panel, panel->filterTypeSelector), c.selector);
        EXPECT_EQ(shown(*panel, panel->filterModeKnob), c.modeKnob);
        EXPECT_EQ(shown(*panel, panel->filterTypeLabel), c.modeKnob);
        EXPECT_EQ(panel->graph.getBounds(), c.graph);

        // Each column's box where its cell puts it, and both ways: the unit's
        // value shows, the user's edit reaches the sound.
        for (size_t i = 0; i < c.columns.size(); ++i)
        {
            const auto& column = c.columns[i];
            SCOPED_TRACE(column.name);
            auto it = std::find_if(all.begin(), all.end(),
                                   [&](const auto& pair) { return pair.first->getText().toStdString() == column.name; });
            // The iterator is dereferenced next, so a caption that is not found has to end the
            // test here.
            ASSERT_NE(it, all.end());
            auto& slider = *it->second;
            EXPECT_EQ(slider.getBounds(), boxIn(column, i == 0 ? 48 : 32));

            const auto parameter = rig.make(sound(), c.ids[i]);
            const auto range = parameter->getRange();
            ASSERT_TRUE(range.has_value());
            const int step = stepOf(*parameter);
            const int low = range->getStart();
            // Rounds the end of the range down to a whole step, as a coarse box cannot show a
            // fraction of one. With a step of 256, an end of 32767 would become 127 * 256 = 32512.
            const int high = range->getEnd() / step * step;
            fromUnit(c.ids[i], high);
            EXPECT_EQ(slider.getValue(), high);
            // The box holds the high value at this point, so going to the low end is a real change
            // and sends its message.
            slider.setValue(low, juce::sendNotificationSync);
            EXPECT_EQ(stored(c.ids[i]), low);
        }
    }
}

TEST_F(FilterPanelsTest, TheModeKnobSitsRightOfTheGraphAndFollowsTheModeBothWays)
{
    auto panel = makePanel(FilterMachine::multimode);
    // u + 8 = 104 px wide, 6 px right of the narrowed graph, under its caption.
    EXPECT_EQ(panel->filterTypeLabel.getBounds(), juce::Rectangle<int>(294, 8, 104, 12));
    EXPECT_EQ(panel->filterModeKnob.getBounds(), juce::Rectangle<int>(294, 20, 104, 66));
    // The graph ends at 8 + 280 = 288 and the knob begins at 294. The caption takes y 8 to 20, and
    // the knob starts right below it.
    EXPECT_EQ(panel->filterModeKnob.getX() - panel->graph.getRight(), 6);
    EXPECT_TRUE(panel->filterModeKnob.compact);
    EXPECT_EQ(panel->filterModeKnob.findColour(widgets::BaseKnob::backgroundColourId), paletteColour(*panel, 11, 3));

    const auto mode = rig.make(sound(), Sound_MultiModeFilterMode);
    const int step = stepOf(*mode);
    fromUnit(Sound_MultiModeFilterMode, 30 * step);
    EXPECT_EQ(panel->filterModeKnob.getValue(), 30 * step);
    panel->filterModeKnob.setValue(90 * step, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_MultiModeFilterMode), 90 * step);
}

TEST_F(FilterPanelsTest, TheModeKnobsIconsFlankItsDialAndTheBandIconTopsIt)
{
    FilterModeKnob knob;
    // A JUCE component starts out invisible, and getComponentAt finds nothing in an invisible one.
    // Without this the press further down would hit no component.
    knob.setVisible(true);
    knob.setBounds(0, 0, 104, 66);
    // The dial: 40 px square, one icon and one pixel down, centred.
    EXPECT_EQ(knob.getDialArea(), juce::Rectangle<int>(32, 15, 40, 40));
    EXPECT_EQ(knob.bandIcon.getBounds(), juce::Rectangle<int>(45, 0, 14, 14));
    EXPECT_EQ(knob.lowIcon.getBounds(), juce::Rectangle<int>(20, 13, 14, 40));
    EXPECT_EQ(knob.highIcon.getBounds(), juce::Rectangle<int>(70, 13, 14, 40));
    EXPECT_FALSE(knob.valueLabel->isVisible());
    EXPECT_EQ(knob.lowIcon.getJustificationType(), juce::Justification::bottomLeft);
    EXPECT_EQ(knob.bandIcon.getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ(knob.highIcon.getJustificationType(), juce::Justification::bottomRight);
    // A press on an icon over the dial's corner is the knob's.
    EXPECT_EQ(knob.getComponentAt(33, 50), &knob);

    // Narrower than the icons need: the right one gets what the left leaves.
    knob.setBounds(0, 0, 20, 30);
    // The square still starts at y 15, and the dial is centred in it: 15 + (29 - 20) / 2 = 19. The
    // icons keep their offsets from the dial, so the low one is at 0 - 12 and the high one at 20 -
    // 2, outside the knob's left and right edges.
    const auto dial = knob.getDialArea();
    // A 29 px square (the height less one) holding a 20 px dial in its middle.
    EXPECT_EQ(dial, juce::Rectangle<int>(0, 19, 20, 20));
    EXPECT_EQ(knob.lowIcon.getBounds(), juce::Rectangle<int>(-12, 17, 14, 20));
    EXPECT_EQ(knob.highIcon.getBounds(), juce::Rectangle<int>(18, 17, 14, 20));
}

TEST_F(FilterPanelsTest, TheLegacyFiltersOffTypeGreysTheGraphAndAnotherTypeDrawsItsCurve)
{
    auto panel = makePanel(FilterMachine::legacy);
    const auto type = rig.make(sound(), Sound_LegacyFilterSwitch);
    const int step = stepOf(*type);
    auto& selector = panel->filterTypeSelector;
    // The clicks below index the entries directly, so the count must be certain first.
    ASSERT_EQ(selector.entries.size(), 3u);

    // From the unit: index 2 is "OFF", then back to each curve.
    struct Case
    {
        // The index is what the parameter stores, in steps; the type is the number the graph draws
        // by. They differ: index 1 is type 4 and index 2 is type 7. Off comes before both curves,
        // so each has to enable the graph again.
        int index;
        int type;
        bool enabled;
    };
    for (const auto& c : {Case{2, 7, false}, Case{0, 0, true}, Case{2, 7, false}, Case{1, 4, true}})
    {
        SCOPED_TRACE(c.index);
        fromUnit(Sound_LegacyFilterSwitch, c.index * step);
        EXPECT_EQ(selector.getSelectedFilterType(), c.type);
        EXPECT_EQ(panel->graph.graph.type, c.type);
        EXPECT_EQ(panel->graph.isEnabled(), c.enabled);
    }

    // The user's clicks: off, then the first curve.
    for (const auto& c : {Case{2, 7, false}, Case{0, 0, true}})
    {
        SCOPED_TRACE(c.index);
        // JUCE's triggerClick posts a message and returns at once. The click takes effect when the
        // queue is delivered, so the checks have to wait for that.
        selector.entries[static_cast<size_t>(c.index)].first->triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(stored(Sound_LegacyFilterSwitch), c.index * step);
        EXPECT_EQ(panel->graph.graph.type, c.type);
        EXPECT_EQ(panel->graph.isEnabled(), c.enabled);
    }
    // The selector's place above the graph, centred across it.
    EXPECT_EQ(selector.getBounds(), juce::Rectangle<int>(145, 8, 110, 20));
}

TEST_F(FilterPanelsTest, ACombPlusPanelMadeWithoutTheFlagIsAComb)
{
    const auto comb = makePanel(FilterMachine::comb);
    const auto plainPlus = makePanel(FilterMachine::combPlus, false);
    const auto plus = makePanel(FilterMachine::combPlus, true);
    EXPECT_EQ(comb->graph.graph.type, filter_curve::kComb);
    EXPECT_EQ(plainPlus->graph.graph.type, filter_curve::kComb);
    EXPECT_EQ(plus->graph.graph.type, filter_curve::kCombPlus);
    // Pointers to members let one loop compare the same box on two panels. Equal bounds show that
    // the panel without the flag has the comb's layout too.
    for (auto child : {&GenericFilterPanel::feedbackSlider, &GenericFilterPanel::lpfSlider,
                        &GenericFilterPanel::frequencySlider})
    {
        EXPECT_EQ(((*plainPlus).*child).getBounds(), ((*comb).*child).getBounds());
        EXPECT_TRUE(shown(*plainPlus, (*plainPlus).*child));
    }
    // The comb plus keeps its own parameters.
    fromUnit(Sound_CombPlusFilterFeedback, 256 * 50);
    // Both panels show a feedback box, but they are bound to different parameters of the same
    // sound, so the value must appear in one and not in the other.
    EXPECT_EQ(plainPlus->feedbackSlider.getValue(), 256 * 50);
    EXPECT_NE(comb->feedbackSlider.getValue(), 256 * 50);
}

TEST_F(FilterPanelsTest, APanelLowerThanTheStripGivesAllItsHeightToTheRow)
{
    for (auto machine : {FilterMachine::fourPoleLowPass, FilterMachine::multimode, FilterMachine::legacy})
    {
        SCOPED_TRACE(static_cast<int>(machine));
        auto panel = makePanel(machine);
        // The legacy and multimode panels lose their extras' space as well: all three graphs end
        // up at y 16 with no height, though the legacy one normally starts at 36. The frequency
        // box keeps the x of 32 it has at full height.
        panel->setSize(kWidth, 40);
        // strip 40: the 36 px row at (40 - 4 - 36) / 2 = 0; no height left
        // for the graph.
        EXPECT_EQ(panel->frequencySlider.getBounds(), juce::Rectangle<int>(32, 16, 48, 24));
        EXPECT_EQ(panel->frequencyLabel.getBounds(), juce::Rectangle<int>(6, 0, 100, 12));
        EXPECT_EQ(panel->graph.getHeight(), 0);
        EXPECT_EQ(panel->graph.getY(), 16);

        panel->setSize(kWidth, 20);
        // At a height of 20 the row starts at (20 - 4 - 36) / 2 = -10, so the box is at -10 + 16 =
        // 6. The row keeps its 36 px and is cut off at both edges; it is not squeezed.
        EXPECT_EQ(panel->frequencySlider.getY(), (16 - 36) / 2 + 16);
    }
}

TEST_F(FilterPanelsTest, EveryPanelTakesAnEmptySize)
{
    for (auto machine : {FilterMachine::multimode, FilterMachine::fourPoleLowPass, FilterMachine::equalizer,
                         FilterMachine::comb, FilterMachine::legacy, FilterMachine::combPlus})
    {
        auto panel = makePanel(machine);
        panel->setSize(0, 0);
        EXPECT_EQ(panel->graph.getBounds(), juce::Rectangle<int>(8, 16, 0, 0));
        // Painting has no expected result here; the step is there to run the drawing code with an
        // empty graph. The image is 1 x 1 because an image needs at least one pixel.
        juce::Image image(juce::Image::ARGB, 1, 1, true);
        juce::Graphics g(image);
        panel->paintEntireComponent(g, false);
    }
    FilterEnvelopePanel envelope;
    // A new component is already 0 x 0, and JUCE does not call resized when the size stays the
    // same. Giving it a real size first makes the empty one a change that is laid out.
    envelope.setSize(kWidth, kHeight);
    envelope.setSize(0, 0);
    EXPECT_EQ(envelope.graph.getBounds(), juce::Rectangle<int>(8, 16, 0, 0));
    juce::Image image(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(image);
    envelope.paintEntireComponent(g, false);
}

// Being derived, it builds its panel after the rig and the look and feel it needs, and destroys it
// before them.
struct FilterEnvelopeTest : FilterPanelsTest
{
    FilterEnvelopeTest()
    {
        envelope.setHue(11);
        // The handles go in as attack, decay, sustain, release, delay and reset. This is not the
        // order on screen, where delay comes first and reset sits between attack and decay.
        envelope.bindParameters(rig.make(sound(), Sound_FilterAttack), rig.make(sound(), Sound_FilterDecay),
                                rig.make(sound(), Sound_FilterSustain), rig.make(sound(), Sound_FilterRelease),
                                rig.make(sound(), Sound_FilterEnvDelay), rig.make(sound(), Sound_FilterEnvReset));
        envelope.setBounds(0, 0, kWidth, kHeight);
    }
    FilterEnvelopePanel envelope;
};

TEST_F(FilterEnvelopeTest, TheInfiniteSwitchesWriteTheMaximumAndGiveBackTheKeptTime)
{
    struct Case
    {
        juce::Identifier id;
        widgets::LabeledOnOffButton* toggle;
    };
    // Release runs second and must still give 126 at first, although decay has just kept a 40.
    // That shows each switch keeps a time of its own.
    for (const auto& c : {Case{Sound_FilterDecay, &envelope.infiniteDecaySwitch},
                          Case{Sound_FilterRelease, &envelope.infiniteReleaseSwitch}})
    {
        SCOPED_TRACE(c.id.toString());
        const int step = stepOf(*rig.make(sound(), c.id));
        auto& toggle = *c.toggle;
        EXPECT_TRUE(toggle.isToggleable());

        // The unit's 127 turns it on; switching off with nothing kept gives 126.
        fromUnit(c.id, 127 * step);
        EXPECT_TRUE(toggle.getToggleState());
        toggle.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), 126 * step);

        // On keeps the time it replaces, off gives it back.
        fromUnit(c.id, 40 * step);
        // A finite time from the unit turns the switch off by itself. From there the stored value
        // goes 40, then 127 when switched on, then 40 again, in whole steps.
        EXPECT_FALSE(toggle.getToggleState());
        toggle.setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), 127 * step);
        toggle.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), 40 * step);
    }
}

TEST_F(FilterEnvelopeTest, TheBoxesAndTheResetSwitchGoBothWays)
{
    struct Case
    {
        juce::Identifier id;
        TextBoxModSlider* slider;
    };
    for (const auto& c : {Case{Sound_FilterAttack, &envelope.attackSlider}, Case{Sound_FilterDecay, &envelope.decaySlider},
                          Case{Sound_FilterSustain, &envelope.sustainSlider},
                          Case{Sound_FilterRelease, &envelope.releaseSlider},
                          Case{Sound_FilterEnvDelay, &envelope.delaySlider}})
    {
        SCOPED_TRACE(c.id.toString());
        const int step = stepOf(*rig.make(sound(), c.id));
        fromUnit(c.id, 20 * step);
        EXPECT_EQ(c.slider->getValue(), 20 * step);
        // The edit goes to 60 and not back to 20, so a stored value left over from the unit's side
        // cannot pass for the user's.
        c.slider->setValue(60 * step, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), 60 * step);
    }
    const auto reset = rig.make(sound(), Sound_FilterEnvReset);
    const auto range = reset->getRange();
    ASSERT_TRUE(range.has_value());
    // The switch stands for the two ends of its range: the end is on, the start is off. The test
    // reads both from the parameter, so it holds whatever numbers they are.
    fromUnit(Sound_FilterEnvReset, range->getEnd());
    EXPECT_TRUE(envelope.resetSwitch.getToggleState());
    envelope.resetSwitch.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_FilterEnvReset), range->getStart());
}

TEST_F(FilterEnvelopeTest, TheGraphTopsARowOfEightCellsJoinedByThreeLines)
{
    // The graph: the area above the 48 px strip, 8 px in and 16 px down.
    EXPECT_EQ(envelope.graph.getBounds(), juce::Rectangle<int>(8, 16, 384, 78));
    EXPECT_TRUE(envelope.graph.showDelayHandle);

    // The row (8, 102, 384, 44): eight 48 px cells, 36 px high at y 106.
    const std::vector<std::pair<juce::Component*, juce::Component*>> cells{
        {&envelope.delayLabel, &envelope.delaySlider},          {&envelope.attackLabel, &envelope.attackSlider},
        {&envelope.resetLabel, &envelope.resetSwitch},          {&envelope.decayLabel, &envelope.decaySlider},
        {&envelope.infiniteDecayLabel, &envelope.infiniteDecaySwitch}, {&envelope.sustainLabel, &envelope.sustainSlider},
        {&envelope.releaseLabel, &envelope.releaseSlider},      {&envelope.infiniteReleaseLabel, &envelope.infiniteReleaseSwitch}};
    for (size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The cells begin at 8, 56, 104 and so on up to 344. A 100 px caption is wider than its
        // cell and centred on it, at x + 24 - 50 = x - 26, so neighbouring captions' bounds
        // overlap.
        const int x = 8 + 48 * static_cast<int>(i);
        EXPECT_EQ(cells[i].first->getBounds(), juce::Rectangle<int>(x - 26, 106, 100, 12));
        // The kind of control decides its size: a switch is 16 x 8 and a box 24 x 24. Both have
        // their middle line at y 130, the switch at 126 + 4 and the box's text row at 122 + 8,
        // which is where the joining lines run.
        const bool toggle = dynamic_cast<widgets::LabeledOnOffButton*>(cells[i].second) != nullptr;
        EXPECT_EQ(cells[i].second->getBounds(), toggle ? juce::Rectangle<int>(x + 16, 126, 16, 8)
                                                        : juce::Rectangle<int>(x + 12, 122, 24, 24));
    }

    // From the right edge of a box (24 px wide) to its switch, through the
    // middle of the box's 16 px text row.
    EXPECT_EQ(envelope.attackLine.getBounds(), juce::Rectangle<int>(92, 130, 28, 1));
    // The decay box is in the cell at 152 and ends at 152 + 12 + 24 = 188. Its switch is in the
    // cell at 200 and starts at 216, which leaves 28 px for the line. The other two lines follow
    // in the same way.
    EXPECT_EQ(envelope.decayLine.getBounds(), juce::Rectangle<int>(188, 130, 28, 1));
    EXPECT_EQ(envelope.releaseLine.getBounds(), juce::Rectangle<int>(332, 130, 28, 1));
    EXPECT_EQ(envelope.attackLine.findColour(widgets::RectangleWidget::kColourId), paletteColour(envelope, 11, 2));
}

TEST_F(FilterPanelsTest, PicturesOfEveryMachinesPanel)
{
    const std::vector<std::pair<FilterMachine, std::string>> machines{
        {FilterMachine::multimode, "multimode"}, {FilterMachine::fourPoleLowPass, "four-pole"},
        {FilterMachine::equalizer, "equalizer"}, {FilterMachine::comb, "comb"},
        {FilterMachine::legacy, "legacy"},       {FilterMachine::combPlus, "comb-plus"}};
    for (const auto& [machine, name] : machines)
    {
        SCOPED_TRACE(name);
        auto panel = makePanel(machine);
        // These are new handles to the sound the panel is already bound to. Setting a value
        // through them changes the panel too, once the rig has ticked.
        const auto p = parametersOf(machine);
        // Values the unit might hold, so the curves have a shape.
        for (const auto* slot : {&p.frequency, &p.resonance, &p.gain, &p.eqMode, &p.feedback, &p.lowPass, &p.mode})
        {
            // The equalizer and the combs have no resonance handle, so the slot is empty for them.
            if (!slot->has_value())
                continue;
            const auto range = (**slot)->getRange();
            // Five eighths of the range, rounded down to a whole step. A length of 32512 gives
            // 20320, which is 79 steps of 256, or 20224. Multiplying by 5 before dividing by 8
            // keeps the integer division from losing more than needed.
            if (range)
                (**slot)->setValue(range->getStart() + (range->getLength() * 5 / 8) / stepOf(***slot) * stepOf(***slot),
                                   nullptr);
        }
        rig.tick();
        testsupport::writeAndCheckPicture(*panel, pictureFolder(), juce::String("filter-") + name + ".png");
        if (machine == FilterMachine::legacy)
        {
            (*p.filterSwitch)->setValue(2 * stepOf(**p.filterSwitch), nullptr);
            rig.tick();
            // Index 2 is off. The check makes sure the picture really shows the greyed graph,
            // which the picture alone would not prove.
            ASSERT_FALSE(panel->graph.isEnabled());
            testsupport::writeAndCheckPicture(*panel, pictureFolder(), "filter-legacy-off.png");
        }
    }
}

TEST_F(FilterEnvelopeTest, PictureOfTheFilterEnvelope)
{
    for (const auto& [id, v] : std::vector<std::pair<juce::Identifier, int>>{{Sound_FilterAttack, 20},
                                                                              {Sound_FilterDecay, 60},
                                                                              {Sound_FilterSustain, 80},
                                                                              {Sound_FilterRelease, 127},
                                                                              {Sound_FilterEnvDelay, 15}})
    {
        const int step = stepOf(*rig.make(sound(), id));
        // The release of 127 is the infinite setting, so its switch is drawn turned on, while the
        // decay of 60 leaves the other one off. One tick after the loop serves all five values.
        sound().setValueFromMachine(id, v * step, false);
    }
    rig.tick();
    // The lines are one colour through and through, so the picture is
    // checked as the section's child and the lines by their colour.
    juce::Component section;
    section.setSize(kWidth, kHeight);
    // The envelope sits at (0, 0) in the section, so a position inside it is the same position in
    // the picture.
    section.addAndMakeVisible(envelope);
    const auto image = testsupport::writeAndCheckPicture(section, pictureFolder(), "filter-envelope.png");
    for (auto* line : {&envelope.attackLine, &envelope.decayLine, &envelope.releaseLine})
    {
        const auto centre = line->getBounds().getCentre();
        EXPECT_EQ(image.getPixelAt(centre.x, centre.y), paletteColour(envelope, 11, 2));
        // The line is 1 px high, so 2 px above it there must be another colour. Without this check
        // a picture filled with the line's colour would pass. For the attack line the two points
        // are (106, 130) and (106, 128).
        EXPECT_NE(image.getPixelAt(centre.x, centre.y - 2), paletteColour(envelope, 11, 2));
    }
}
} // namespace
} // namespace linqora::quillon2
