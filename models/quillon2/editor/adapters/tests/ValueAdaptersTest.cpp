// The value adapters on the family's real widgets, over the Quillon II's own
// data objects (and, where no row of the unit's table has the range a case
// needs, over a handle of no data object): what each sets up, what a user's
// edit sends and what a value from the unit shows, with nothing sent back.

#include "models/quillon2/editor/adapters/ValueAdapters.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::Adaptable;
using editor_components::testing::FakeParameter;
using testing::Heard;
using testing::Quillon2Rig;
using widgets::testing::click;

// A handle of no data object with a text function of the test's choice.
struct TextedParameter : FakeParameter
{
    std::optional<std::function<std::string(int)>> getStringFunction() const override { return text; }
    std::optional<std::function<std::string(int)>> text;
};

std::shared_ptr<TextedParameter> makeTexted(int min, int max, bool highResolution,
                                            std::function<std::string(int)> text)
{
    auto parameter = std::make_shared<TextedParameter>();
    parameter->range = juce::Range<int>(min, max);
    parameter->highResolution = highResolution;
    parameter->text = std::move(text);
    return parameter;
}

std::vector<int> idsOf(const juce::ComboBox& box)
{
    std::vector<int> ids;
    for (int i = 0; i < box.getNumItems(); ++i)
        ids.push_back(box.getItemId(i));
    return ids;
}

struct ValueAdaptersTest : ::testing::Test
{
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    // A listener beside the adapter: hears every value the parameter is told,
    // so an echo of the adapter's own edit would show as one more value.
    std::shared_ptr<Heard> overhear(GuiParameterIfc& parameter)
    {
        auto heard = std::make_shared<Heard>();
        parameter.addListener(heard);
        return heard;
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
};

TEST_F(ValueAdaptersTest, AComboBoxListsTheValuesInStepsWithTheirTextsTheValuesFirstFirst)
{
    const auto coarse = rig.make(rig.sound(0), Sound_AmpVolume);
    // Every third step has no text.
    const auto gappy = makeTexted(0, 32512, false, [](int v) { return (v / 256) % 3 == 2 ? "" : std::to_string(v); });
    const auto eight = makeTexted(0, 7, true, [](int v) { return "v" + std::to_string(v); });
    const auto negative = makeTexted(-2, 1, true, [](int v) { return "v" + std::to_string(v); });
    struct Case
    {
        const char* what;
        GuiParameterIfc& parameter;
        std::vector<int> first;
        std::vector<int> ids;
    };
    std::vector<int> everyStep, everyTextedStep;
    for (int v = 0; v <= 32512; v += 256)
    {
        everyStep.push_back(v + 1);
        if ((v / 256) % 3 != 2)
            everyTextedStep.push_back(v + 1);
    }
    const Case cases[] = {
        {"a coarse unit row", *coarse, {}, everyStep},
        {"empty texts get no item", *gappy, {}, everyTextedStep},
        {"values first, one out of range", *eight, {5, 0, 9}, {6, 1, 2, 3, 4, 5, 7, 8}},
        {"no item for the value whose id would be 0", *negative, {}, {-1, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::ComboBox box;
        box.addItem("the panel's", 999);
        ComboBoxAdapter adapter(box, c.parameter, c.first);
        EXPECT_EQ(idsOf(box), c.ids);
    }
    juce::ComboBox box;
    ComboBoxAdapter adapter(box, *coarse);
    EXPECT_EQ(box.getItemText(2), juce::String(coarse->getStringFunction().value()(512)));
    EXPECT_EQ(box.getItemId(127), 32513);

    // Without a text function the panel's items stay.
    const auto untexted = std::make_shared<FakeParameter>();
    untexted->range = juce::Range<int>(0, 7);
    juce::ComboBox own;
    own.addItem("kept", 3);
    ComboBoxAdapter keeps(own, *untexted);
    EXPECT_EQ(idsOf(own), std::vector<int>{3});
}

TEST_F(ValueAdaptersTest, AComboBoxSendsTheChosenValueAndShowsTheUnitsWithoutSendingItBack)
{
    const auto parameter = rig.make(rig.sound(1), Sound_AmpVolume);
    Adaptable<juce::ComboBox> box;
    box.addAdapterAndParameters(std::make_shared<ComboBoxAdapter>(box, *parameter), parameter);
    const auto heard = overhear(*parameter);
    rig.tick();
    heard->take();

    box.setSelectedId(256 * 20 + 1, juce::sendNotificationSync);
    EXPECT_EQ(parameter->getValue(), 256 * 20);
    EXPECT_EQ(heard->take(), std::vector<int>{256 * 20});
    rig.tick();
    EXPECT_EQ(heard->take(), std::vector<int>{256 * 20}) << "the tick's report, and no echo after it";

    parameter->setValue(256 * 7, nullptr);
    EXPECT_EQ(box.getSelectedId(), 256 * 7 + 1);
    rig.tick();
    EXPECT_EQ(heard->take(), (std::vector<int>{256 * 7, 256 * 7}));
}

TEST_F(ValueAdaptersTest, AToggleSendsTheEndsOfItsRangeAndShowsOnAboveTheLow)
{
    const auto mute = rig.make(rig.processor->getSettings(), editor_core::getTrackMuteIdentifier(3, 16));
    const auto ranged = makeTexted(0, 127, true, nullptr);
    const auto unranged = std::make_shared<FakeParameter>();
    struct Case
    {
        const char* what;
        std::shared_ptr<GuiParameterIfc> parameter;
        int on, off;
    };
    const Case cases[] = {
        {"a unit's coarse toggle row", mute, 256, 0},
        {"a range of 0 .. 127", ranged, 127, 0},
        {"no range", unranged, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Adaptable<widgets::LabeledOnOffButton> button;
        button.setSize(40, 20);
        button.setVisible(true);
        button.addAdapterAndParameters(std::make_shared<ButtonAdapter>(button, *c.parameter), c.parameter);
        const auto heard = overhear(*c.parameter);

        click(button);
        EXPECT_TRUE(button.getToggleState());
        click(button);
        EXPECT_FALSE(button.getToggleState());
        EXPECT_EQ(heard->take(), (std::vector<int>{c.on, c.off}));

        c.parameter->setValue(1, nullptr);
        EXPECT_TRUE(button.getToggleState()) << "1 is above the low end";
        c.parameter->setValue(c.off, nullptr);
        EXPECT_FALSE(button.getToggleState());
        EXPECT_EQ(heard->take(), (std::vector<int>{1, c.off})) << "the unit's values are not sent back";
    }
}

// The "Inf" switch of a time over (current, remembered, on) = (0, 126, 127).
TEST_F(ValueAdaptersTest, ASwitchPutsItsValueInAndGivesBackTheOneKeptAtTheLastSwitchOn)
{
    const auto decay = rig.make(rig.sound(2), Sound_AmpDecay);
    ASSERT_EQ(editor_components::getValueStep(*decay), 256);
    DecayParamAdapter values;
    values.current = 0;
    values.remembered = 126;
    values.onValue = 127;
    Adaptable<widgets::LabeledOnOffButton> button;
    button.setSize(40, 20);
    button.setVisible(true);
    button.addAdapterAndParameters(std::make_shared<ButtonWithParamAdapterAdapter>(button, values, *decay), decay,
                                   values);
    const auto heard = overhear(*decay);

    struct Step
    {
        const char* what;
        std::optional<int> fromUnit; // else a click
        bool on;
        std::vector<int> sent;
    };
    const Step steps[] = {
        {"the decay is 40", 40, false, {}},
        {"switched on", std::nullopt, true, {127 * 256}},
        {"switched off: 40 again", std::nullopt, false, {40 * 256}},
        {"the decay moves to 90", 90, false, {}},
        {"127 set elsewhere turns it on", 127, true, {}},
        {"switched off: the 40 kept at the last switch-on", std::nullopt, false, {40 * 256}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.fromUnit)
        {
            decay->setValue(*step.fromUnit * 256, nullptr);
            heard->take();
        }
        else
            click(button);
        EXPECT_EQ(button.getToggleState(), step.on);
        EXPECT_EQ(heard->take(), step.sent);
    }

    // A switch that was never switched on gives back its own remembered step.
    Adaptable<widgets::LabeledOnOffButton> fresh;
    fresh.setSize(40, 20);
    fresh.setVisible(true);
    fresh.addAdapterAndParameters(std::make_shared<ButtonWithParamAdapterAdapter>(fresh, values, *decay), decay);
    decay->setValue(127 * 256, nullptr);
    heard->take();
    ASSERT_TRUE(fresh.getToggleState());
    click(fresh);
    EXPECT_EQ(heard->take(), std::vector<int>{126 * 256});
}

TEST_F(ValueAdaptersTest, SlidersAndKnobsTakeTheRangeStepAndDefaultAndSendTruncatedValues)
{
    const auto volume = rig.make(rig.sound(0), Sound_AmpVolume);
    const auto frequency = rig.make(rig.sound(0), Sound_MultiModeFilterFrequency);
    const auto text = volume->getStringFunction().value();

    Adaptable<widgets::CircleSlider> slider;
    slider.addAdapterAndParameters(std::make_shared<BaseSliderAdapter>(slider, *volume), volume);
    EXPECT_EQ(slider.getMinimum(), 0.0);
    EXPECT_EQ(slider.getMaximum(), 32512.0);
    EXPECT_EQ(slider.getInterval(), 256.0);
    EXPECT_EQ(slider.getDoubleClickReturnValue(), static_cast<double>(volume->getDefaultValue().value()));
    EXPECT_TRUE(slider.isDoubleClickReturnEnabled());
    EXPECT_EQ(slider.getTextFromValue(512.0), juce::String(text(512)));

    Adaptable<widgets::UniversalKnob> knob;
    knob.addAdapterAndParameters(std::make_shared<UniversalKnobAdapter>(knob, *frequency), frequency);
    const auto range = frequency->getRange().value();
    EXPECT_EQ(knob.getMinimum(), range.getStart());
    EXPECT_EQ(knob.getMaximum(), range.getEnd());
    EXPECT_EQ(knob.getInterval(), 1.0);
    EXPECT_EQ(knob.valueLabel->getText(),
              juce::String(frequency->getStringFunction().value()(static_cast<int>(knob.getValue()))));

    const auto volumeHeard = overhear(*volume);
    const auto frequencyHeard = overhear(*frequency);
    rig.tick();
    volumeHeard->take();
    frequencyHeard->take();

    slider.setValue(256 * 30, juce::sendNotificationSync);
    knob.setValue(range.getStart() + 1000.0, juce::sendNotificationSync);
    EXPECT_EQ(volumeHeard->take(), std::vector<int>{256 * 30});
    EXPECT_EQ(frequencyHeard->take(), std::vector<int>{range.getStart() + 1000});
    rig.tick();
    EXPECT_EQ(volumeHeard->take(), std::vector<int>{256 * 30}) << "only the tick's report";
    EXPECT_EQ(frequencyHeard->take(), std::vector<int>{range.getStart() + 1000});

    volume->setValue(256 * 3, nullptr);
    frequency->setValue(range.getStart() + 5, nullptr);
    EXPECT_EQ(slider.getValue(), 256.0 * 3);
    EXPECT_EQ(knob.getValue(), range.getStart() + 5.0);
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    EXPECT_EQ(volumeHeard->take(), std::vector<int>{256 * 3});
    EXPECT_EQ(frequencyHeard->take(), std::vector<int>{range.getStart() + 5});
}

// Stands in for the text-box slider: its range setter and text function as
// the adapter meets them.
struct ProbeTextBoxSlider : juce::Slider
{
    void setValueRange(int min, int max, int step)
    {
        ranges.push_back({min, max, step});
        setRange(min, max, step);
    }
    std::vector<std::vector<int>> ranges;
    std::optional<std::function<juce::String(int)>> valueToText;
};

TEST_F(ValueAdaptersTest, ATextBoxSliderTakesTheRangeThroughItsOwnSetterAndTheTextAsItsFunction)
{
    const auto volume = rig.make(rig.sound(0), Sound_AmpVolume);
    Adaptable<ProbeTextBoxSlider> slider;
    auto adapter = std::make_shared<TextBoxModSliderAdapterFor<ProbeTextBoxSlider>>(slider, *volume);
    slider.addAdapterAndParameters(adapter, volume);
    EXPECT_EQ(adapter->getStep(), 256);
    EXPECT_EQ(slider.ranges, (std::vector<std::vector<int>>{{0, 32512, 256}}));
    EXPECT_EQ(slider.getDoubleClickReturnValue(), static_cast<double>(volume->getDefaultValue().value()));
    ASSERT_TRUE(slider.valueToText.has_value());
    EXPECT_EQ((*slider.valueToText)(768), juce::String(volume->getStringFunction().value()(768)));

    const auto heard = overhear(*volume);
    rig.tick();
    heard->take();
    slider.setValue(256 * 9, juce::sendNotificationSync);
    EXPECT_EQ(heard->take(), std::vector<int>{256 * 9});
    rig.tick();
    EXPECT_EQ(heard->take(), std::vector<int>{256 * 9}) << "no echo after the tick's report";
    volume->setValue(256 * 2, nullptr);
    EXPECT_EQ(slider.getValue(), 512.0);
    EXPECT_EQ(heard->take(), std::vector<int>{256 * 2});
}

// The family's own text-box slider: the range reaches its box and the text
// its function.
TEST_F(ValueAdaptersTest, TheFamilysTextBoxSliderIsBoundTheSameWay)
{
    const auto volume = rig.make(rig.sound(0), Sound_AmpVolume);
    Adaptable<gui_widgets::TextBoxModSlider> slider;
    auto adapter = std::make_shared<TextBoxModSliderAdapter>(slider, *volume);
    slider.addAdapterAndParameters(adapter, volume);
    EXPECT_EQ(slider.getMaximum(), 32512.0);
    EXPECT_EQ(slider.getInterval(), 256.0);
    EXPECT_EQ(slider.getTextFromValue(768), juce::String(volume->getStringFunction().value()(768)));
    volume->setValue(256 * 2, nullptr);
    EXPECT_EQ(slider.getValue(), 512.0);
}

TEST_F(ValueAdaptersTest, RadioRowsAndTheWaveformSelectorCountInSteps)
{
    const auto trig = rig.make(rig.sound(0), Sound_Lfo1Trig);
    const auto wave = rig.make(rig.sound(0), Sound_Lfo1Waveform);
    const int trigStep = editor_components::getValueStep(*trig);
    const int waveStep = editor_components::getValueStep(*wave);

    Adaptable<widgets::TriggerModeSelector> modes;
    modes.addAdapterAndParameters(
        std::make_shared<RadioButtonSelectorAdapter<widgets::TriggerModeSelector>>(modes, *trig), trig);
    Adaptable<widgets::SelectLFOWaveform> waveforms;
    waveforms.addAdapterAndParameters(std::make_shared<SelectLFOWaveformAdapter>(waveforms, *wave), wave);
    const auto trigHeard = overhear(*trig);
    const auto waveHeard = overhear(*wave);

    trig->setValue(3 * trigStep, nullptr);
    wave->setValue(5 * waveStep, nullptr);
    EXPECT_EQ(modes.getSelectedIndex(), 3);
    EXPECT_EQ(widgets::testing::togglesOf(modes.buttons), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(waveforms.getSelectedWaveform(), 5);
    wave->setValue(40 * waveStep, nullptr);
    EXPECT_EQ(waveforms.getSelectedWaveform(), 5) << "no button for it";
    trigHeard->take();
    waveHeard->take();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(trigHeard->take().empty()) << "the unit's values broadcast nothing";
    EXPECT_TRUE(waveHeard->take().empty());

    click(*modes.buttons[1]);
    click(*waveforms.waveformButtons[2]);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(trigHeard->take(), std::vector<int>{1 * trigStep});
    EXPECT_EQ(waveHeard->take(), std::vector<int>{2 * waveStep});
}

TEST_F(ValueAdaptersTest, AFilterTypeIsItsPositionInTheSelectorsList)
{
    const auto type = rig.make(rig.sound(0), Sound_MultiModeFilterMode);
    const int step = editor_components::getValueStep(*type);
    Adaptable<vostrel::SelectFilterType> selector(std::vector<vostrel::MultiModeFilterType>{4, 2, 7});
    selector.addAdapterAndParameters(std::make_shared<SelectFilterTypeAdapter>(selector, *type), type);
    const auto heard = overhear(*type);

    type->setValue(1 * step, nullptr);
    EXPECT_EQ(selector.getSelectedFilterType(), 2);
    type->setValue(3 * step, nullptr);
    EXPECT_EQ(selector.getSelectedFilterType(), 2) << "past the list: the selection stays";
    heard->take();

    click(*selector.entries[2].first);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(heard->take(), std::vector<int>{2 * step});

    // A type the list does not hold sends position 0.
    selector.selectedType = 5;
    selector.sendChangeMessage({});
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(heard->take(), std::vector<int>{0});
}

TEST_F(ValueAdaptersTest, ADottedListMakesOneOptionPerValueAndFollowsItsRuleOutsideThem)
{
    const auto mode = rig.make(rig.sound(0), Sound_AmpMode);
    const auto text = mode->getStringFunction().value();
    Adaptable<widgets::DottedRadioButtonGroupSelector> selector;
    selector.setSize(60, 40);
    selector.addAdapterAndParameters(std::make_shared<DottedRadioButtonGroupSelectorAdapter>(selector, *mode), mode);
    ASSERT_EQ(selector.getNumOptions(), 2);
    EXPECT_EQ(selector.getOption(0)->getButtonText(), juce::String(text(0)));
    EXPECT_EQ(selector.getOption(1)->getButtonText(), juce::String(text(256)));
    const auto heard = overhear(*mode);

    mode->setValue(256, nullptr);
    EXPECT_EQ(selector.getSelectedIndex(), 1);
    EXPECT_TRUE(selector.getOption(1)->getToggleState());
    mode->setValue(5 * 256, nullptr);
    EXPECT_FALSE(selector.getOption(0)->getToggleState() || selector.getOption(1)->getToggleState())
        << "an index without an option turns every option off";
    heard->take();

    click(*selector.getOption(0));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(heard->take(), std::vector<int>{0});

    // Without a text function the panel's options stay.
    const auto untexted = std::make_shared<FakeParameter>();
    untexted->range = juce::Range<int>(0, 7);
    widgets::DottedRadioButtonGroupSelector own(
        std::vector<widgets::DottedRadioButtonGroupSelector::ButtonConfig>{{"a", ""}});
    DottedRadioButtonGroupSelectorAdapter keeps(own, *untexted);
    EXPECT_EQ(own.getNumOptions(), 1);
}

TEST_F(ValueAdaptersTest, AFunctionWrapperIsCalledWithEachValueInSteps)
{
    const auto mode = rig.make(rig.sound(0), Sound_AmpMode);
    std::vector<int> calls;
    Adaptable<FunctionWrapper> wrapper([&calls](int index) { calls.push_back(index); });
    wrapper.addAdapterAndParameters(std::make_shared<FunctionWrapperAdapter>(wrapper, *mode), mode);
    rig.tick();
    const int initial = *mode->getValue() / 256;
    mode->setValue(256, nullptr);
    mode->setValue(511, nullptr);
    EXPECT_EQ(calls, (std::vector<int>{initial, 1, 1}));
}

// The root entries of a menu: (id, text, ticked, whether a sub-menu), and the
// ids of the ticked items inside its sub-menus.
struct MenuEntry
{
    int id;
    juce::String text;
    bool ticked;
    bool subMenu;
};

std::vector<MenuEntry> rootOf(juce::ComboBox& box)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it(*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back({item.itemID, item.text, item.isTicked, item.subMenu != nullptr});
    }
    return entries;
}

TEST_F(ValueAdaptersTest, TheDestinationBoxShowsNoneUntilChosenAndTicksTheChosenSubMenu)
{
    auto& sound = rig.sound(0);
    const auto destination = rig.make(sound, Sound_Lfo1Destination);
    const auto other = rig.make(sound, Sound_Lfo2Destination);
    const int step = editor_components::getValueStep(*destination);
    const auto groups = destination->getModulationDestinations();
    const auto several = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.items.size() > 1; });
    ASSERT_NE(several, groups.end()) << "the unit's destinations have a group of several";

    Adaptable<juce::ComboBox> box;
    auto adapter = DestinationBoxAdapter::create(box, *destination, {other});
    box.addAdapterAndParameters(adapter, destination);

    // One root entry per group: a single item, or a sub-menu of the group.
    const auto root = rootOf(box);
    ASSERT_EQ(root.size(), groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
    {
        EXPECT_EQ(root[i].subMenu, groups[i].items.size() > 1) << i;
        EXPECT_EQ(root[i].text, groups[i].items.size() > 1 ? groups[i].name : groups[i].items.front().second) << i;
    }

    // Nothing selected: the box reads "None".
    box.setSelectedId(0, juce::dontSendNotification);
    EXPECT_EQ(box.getSelectedId(), 0);
    EXPECT_EQ(box.getTextWhenNothingSelected(), "None");

    const auto heard = overhear(*destination);
    const auto [value, text] = several->items.back();
    box.setSelectedId(value + 1, juce::sendNotificationSync);
    EXPECT_EQ(heard->take(), std::vector<int>{value * step});
    EXPECT_EQ(box.getSelectedId(), value + 1);
    EXPECT_EQ(box.getText(), text);
    const auto rebuilt = rootOf(box);
    const auto index = static_cast<size_t>(several - groups.begin());
    for (size_t i = 0; i < rebuilt.size(); ++i)
        EXPECT_EQ(rebuilt[i].ticked, i == index) << i;

    // A value from the unit selects its item and moves the tick, and is not
    // sent back.
    const auto single = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.items.size() == 1; });
    ASSERT_NE(single, groups.end());
    destination->setValue(single->items.front().first * step, nullptr);
    EXPECT_EQ(box.getSelectedId(), single->items.front().first + 1);
    EXPECT_FALSE(rootOf(box)[index].ticked);
    EXPECT_EQ(heard->take(), std::vector<int>{single->items.front().first * step});

    // A change of a parameter it also hears builds the list again, from the
    // destination's stored value.
    sound.setValueFromGui(Sound_Lfo1Destination, value * step);
    EXPECT_EQ(box.getSelectedId(), single->items.front().first + 1);
    other->setValue(0, nullptr);
    EXPECT_EQ(box.getSelectedId(), value + 1);
    EXPECT_TRUE(rootOf(box)[index].ticked);
    other->removeListener(adapter);
}
} // namespace
} // namespace linqora::quillon2
