#include "editor/components/binding/GuiParameter.h"

#include "editor/components/binding/ParameterUpdaters.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace
{
const juce::Identifier kCoarse("Probe_Coarse");
const juce::Identifier kFine("Probe_Fine");
const juce::Identifier kUndescribed("Probe_Undescribed");
const juce::Identifier kSlot("Probe_LfoDestination");
const juce::Identifier kUnknown("Probe_NoSuchParameter");
constexpr int kCoarseDestination = 12;
constexpr int kFineDestination = 89;

// A data object of no model: a coarse and a fine parameter with their
// destination numbers, one without a record of its own, and a destination
// slot; its track is the test's.
class ProbeSound : public editor_core::MachineDataObject
{
public:
    explicit ProbeSound(std::optional<int> trackIndex)
        : MachineDataObject(Hooks{{}, {[](int, std::function<void()>) {}, [] {}}}), track(trackIndex)
    {
        addParameter(kCoarse, 0, {0, 32512}, false);
        addParameter(kFine, 0, {0, 16383}, true);
        addParameter(kSlot, 0, {0, 32767}, true);
        describeParameter(kCoarse, [](ParameterInfo& info) { info.destinationNumber = kCoarseDestination; });
        describeParameter(kFine, [](ParameterInfo& info) { info.destinationNumber = kFineDestination; });
        addUnrangedParameter(kUndescribed);
    }
    std::optional<int> getTrackIndex() const override { return track; }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

private:
    const std::optional<int> track;
};

struct ProbePreferences
{
    juce::Value& getSliderMouseWheelValue() { return wheel; }
    juce::Value wheel;
};

// A processor of no model as the handles see it: the update timer, the
// preferences and 16 tracks of live modulation states.
struct ProbeProcessor : editor_core::MachineDataUpdateTimer::Provider
{
    static constexpr int kTracks = 16;

    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    ProbePreferences* getPreferences() { return &preferences; }
    editor_core::RealtimeModulationStates& getModulationStates(int track)
    {
        return states[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
    }

    foundation::testing::ManualTimer clock;
    editor_core::MachineDataUpdateTimer timer{clock.hooks()};
    ProbePreferences preferences;
    std::array<editor_core::RealtimeModulationStates, kTracks> states{
        editor_core::makeRealtimeModulationStates<kTracks>(90)};
};

using Plain = GuiParameter<ProbeProcessor, editor_core::MachineDataObject, editor_core::MachineDataObject::Listener<int>>;
using Modulated = TrackModulatedGuiParameter<ProbeProcessor, editor_core::MachineDataObject,
                                             editor_core::MachineDataObject::Listener<int>, ProbeProcessor::kTracks>;

struct Heard : GuiParameterIfc::Listener
{
    void parameterValueChanged(int value, GuiParameterIfc*) override { values.push_back(value); }
    std::vector<int> take() { return std::exchange(values, {}); }
    std::vector<int> values;
};

struct GuiParameterHandle : ::testing::Test
{
    GuiParameterHandle() { juce::MessageManager::getInstance(); }
    void tick() { processor.timer.timerCallback(); }

    ProbeProcessor processor;
    ProbeSound sound{3};
};

TEST_F(GuiParameterHandle, TheStepIs256ForACoarseParameterAnd1Otherwise)
{
    const struct
    {
        const juce::Identifier* id;
        std::optional<bool> highResolution;
        int step;
    } cases[] = {
        {&kCoarse, false, 256},
        {&kFine, true, 1},
        {&kUnknown, std::nullopt, 1},
    };
    for (const auto& c : cases)
    {
        const Plain parameter(processor, sound, *c.id);
        EXPECT_EQ(parameter.isHighResolution(), c.highResolution) << c.id->toString();
        EXPECT_EQ(getValueStep(parameter), c.step) << c.id->toString();
    }
}

TEST_F(GuiParameterHandle, TheFirstTickReportsTheValueAndAWriterHearsItsOwnWriteATickLater)
{
    sound.setValueFromMachine(kFine, 4, false);
    auto parameter = std::make_shared<Plain>(processor, sound, kFine);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    parameter->addListener(a);
    parameter->addListener(b);

    tick();
    EXPECT_EQ(a->take(), std::vector<int>{4});
    EXPECT_EQ(b->take(), std::vector<int>{4});
    tick();
    EXPECT_TRUE(a->take().empty());

    parameter->setValue(1001, a.get());
    EXPECT_TRUE(a->take().empty());
    EXPECT_EQ(b->take(), std::vector<int>{1001});
    EXPECT_EQ(parameter->getValue(), std::optional<int>(1001));
    tick();
    EXPECT_EQ(a->take(), std::vector<int>{1001});
    EXPECT_EQ(b->take(), std::vector<int>{1001});

    // Changed and changed back between two ticks: nothing to report.
    sound.setValueFromMachine(kFine, 2, false);
    sound.setValueFromMachine(kFine, 1001, false);
    tick();
    EXPECT_TRUE(a->take().empty());
}

// The widget that wrote a value the unit refuses hears the unit's value at
// the next tick, though it equals the value reported before the edit.
TEST_F(GuiParameterHandle, AWidgetWhoseEditTheUnitRefusesShowsTheUnitsValueAtTheNextTick)
{
    sound.setValueFromMachine(kFine, 4, false);
    auto parameter = std::make_shared<Plain>(processor, sound, kFine);
    auto widget = std::make_shared<Heard>();
    parameter->addListener(widget);
    tick();
    EXPECT_EQ(widget->take(), std::vector<int>{4});

    parameter->setValue(1001, widget.get());
    sound.setValueFromMachine(kFine, 4, false);
    tick();
    EXPECT_EQ(widget->take(), std::vector<int>{4});
    EXPECT_EQ(parameter->getValue(), std::optional<int>(4));
}

TEST_F(GuiParameterHandle, AListenerAddedTwiceHearsTwiceAndOneRemovalDropsBoth)
{
    auto parameter = std::make_shared<Plain>(processor, sound, kFine);
    auto a = std::make_shared<Heard>();
    auto b = std::make_shared<Heard>();
    parameter->addListener(a);
    parameter->addListener(b);
    parameter->addListener(a);
    parameter->setValue(3, nullptr);
    EXPECT_EQ(a->take(), (std::vector<int>{3, 3}));
    parameter->removeListener(a);
    parameter->setValue(5, nullptr);
    EXPECT_TRUE(a->take().empty());
    EXPECT_EQ(b->take(), (std::vector<int>{3, 5}));
}

// The number is the one the record held when the handle was made: a slot
// pointed at the parameter holds it in its high byte.
TEST_F(GuiParameterHandle, AssigningASlotWritesTheDestinationNumberInTheHighByte)
{
    const Plain coarse(processor, sound, kCoarse);
    EXPECT_EQ(coarse.getDestinationNumber(), std::optional<int>(kCoarseDestination));
    Plain(processor, sound, kCoarse).assignToModulationSlot(kSlot);
    int slot = -1;
    ASSERT_TRUE(sound.getValue(kSlot, slot));
    EXPECT_EQ(slot, 3072);

    Plain unknown(processor, sound, kUnknown);
    EXPECT_EQ(unknown.getDestinationNumber(), std::nullopt);
    unknown.assignToModulationSlot(kSlot);
    Plain(processor, sound, kUndescribed).assignToModulationSlot(kSlot);
    ASSERT_TRUE(sound.getValue(kSlot, slot));
    EXPECT_EQ(slot, 3072) << "no number: the slot stays";
}

// The plain handle never follows live modulation, whatever its processor
// keeps.
TEST_F(GuiParameterHandle, ThePlainHandleRegistersNoModulation)
{
    Plain parameter(processor, sound, kCoarse);
    EXPECT_FALSE(parameter.supportsRealtimeModulation());
    EXPECT_FALSE(parameter.addRealtimeModulationCallback([](float, float) {}).isValid());
    EXPECT_EQ(processor.states[3].getListenerCount(kCoarseDestination), 0);
}

struct ProbeKnob
{
    bool updateChangeHighlight(float) { return false; }
    void setModulationValues(float low, float high) { spans.emplace_back(low, high); }
    std::vector<std::pair<float, float>> spans;
};

// Where a control of a parameter follows the unit's modulation: only on the
// processor's tracks 0..15 and the destinations 0..89 their states hold;
// a kit or settings parameter (no track) and an FX one (track 16) never.
TEST_F(GuiParameterHandle, ModulationIsFollowedOnlyOnTheProcessorsTracksAndDestinations)
{
    const struct
    {
        std::optional<int> track;
        const juce::Identifier* id;
        bool follows;
    } cases[] = {
        {0, &kCoarse, true},  {15, &kFine, true},           {3, &kUndescribed, false}, // no number
        {16, &kCoarse, false}, {std::nullopt, &kFine, false}, {-1, &kCoarse, false},
        {3, &kUnknown, false},
    };
    for (const auto& c : cases)
    {
        ProbeSound data(c.track);
        const auto parameter = std::make_shared<Modulated>(processor, data, *c.id);
        ProbeKnob knob;
        const int track = c.track.value_or(0);
        const int destination = parameter->getDestinationNumber().value_or(0);
        auto& states = processor.getModulationStates(track);
        {
            const auto updater = std::make_shared<RealtimeModulationUpdater<ProbeKnob>>(knob, *parameter);
            EXPECT_EQ(parameter->supportsRealtimeModulation(), c.follows) << c.track.value_or(-99);
            EXPECT_EQ(updater->isRegistered(), c.follows) << c.track.value_or(-99);
            EXPECT_EQ(states.getListenerCount(destination), c.follows ? 1 : 0) << c.track.value_or(-99);
        }
        EXPECT_EQ(states.getListenerCount(destination), 0) << "always removed";
    }
}

// The unit's span reaches the control through its track's states; the same
// span again leaves the control alone.
TEST_F(GuiParameterHandle, TheTracksSpanReachesTheControlOnceForEachChange)
{
    const auto parameter = std::make_shared<Modulated>(processor, sound, kCoarse);
    ProbeKnob knob;
    const auto updater = std::make_shared<RealtimeModulationUpdater<ProbeKnob>>(knob, *parameter);
    auto& states = processor.states[3];
    const auto report = [&](float value) {
        states.setValue(kCoarseDestination, value);
        states.accumulate();
        states.timerCallback();
    };
    report(0.25f);
    report(0.25f);
    EXPECT_EQ(knob.spans, (std::vector<std::pair<float, float>>{{0.0f, 0.25f}}));
    report(-0.5f);
    EXPECT_EQ(knob.spans.back(), std::make_pair(-0.5f, 0.0f));
    EXPECT_EQ(knob.spans.size(), 2u);
}

// The states of the track bound the destinations: over 72 entries a
// parameter does not follow number 72 or above.
TEST(TrackModulationStates, TheStatesOfTheTrackBoundTheDestinations)
{
    juce::MessageManager::getInstance();
    std::array<editor_core::RealtimeModulationStates, 1> narrow{editor_core::RealtimeModulationStates(72)};
    struct OneTrack
    {
        editor_core::RealtimeModulationStates& getModulationStates(int) { return states; }
        editor_core::RealtimeModulationStates& states;
    } oneTrack{narrow[0]};
    EXPECT_EQ(findTrackModulationStates(oneTrack, 1, 0, 71), &narrow[0]);
    EXPECT_EQ(findTrackModulationStates(oneTrack, 1, 0, 72), nullptr);
    EXPECT_EQ(findTrackModulationStates(oneTrack, 1, 1, 0), nullptr);
    EXPECT_EQ(findTrackModulationStates(oneTrack, 1, 0, std::nullopt), nullptr);
}
} // namespace
} // namespace linqora::editor_components
