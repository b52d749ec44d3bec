/*
 * Tests the two ways in which widgets reach parameters: a row of buttons whose states form a bit
 * mask, and knobs whose values are encoded before they are stored. The button tests use a fake row
 * and a fake parameter that record calls, so echoes and the source of a write can be seen. The
 * knob tests use real knobs on a one-parameter data object. The last part asks a sound from the
 * processor rig for its high-resolution flags and its modulation targets.
 */
#include "editor/components/header/KnobBindings.h"
#include "editor/components/header/MultiSelectionButtonGroupAdapter.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobVariants.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <map>

namespace linqora::editor_components
{
namespace
{
// A button row that keeps states and enablement, and tells its listeners
// when the test clicks.
class FakeGroup : public MultiSelectionButtonGroupIfc
{
public:
    // Thirteen buttons match bits 0 to 12 of a mask, so a 16-bit mask has three bits with no
    // button.
    int getNumButtons() const override { return 13; }
    bool getButtonState(int i) const override { return selected.at(static_cast<size_t>(i)); }
    // at throws on an index past the row, so an adapter that walked all 16 bits would fail the
    // test and not write out of bounds.
    void setButtonState(int i, bool on) override { selected.at(static_cast<size_t>(i)) = on; }
    void setButtonEnabled(int i, bool on) override { enabled.at(static_cast<size_t>(i)) = on; }
    void addListener(Listener* l) override { listeners.push_back(l); }
    void removeListener(Listener* l) override { std::erase(listeners, l); }

    void click(int i)
    {
        // The state flips before listeners are told, because they read the new states from the
        // group during the call.
        selected.at(static_cast<size_t>(i)) = ! selected.at(static_cast<size_t>(i));
        for (auto* l : listeners)
            l->buttonGroupChanged(*this);
    }
    std::vector<int> selectedButtons() const
    {
        std::vector<int> result;
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                result.push_back(static_cast<int>(i));
        return result;
    }
    std::vector<int> disabledButtons() const
    {
        std::vector<int> result;
        for (size_t i = 0; i < enabled.size(); ++i)
            if (! enabled[i])
                result.push_back(static_cast<int>(i));
        return result;
    }

    std::vector<bool> selected = std::vector<bool>(13, false);
    std::vector<bool> enabled = std::vector<bool>(13, true);
    std::vector<Listener*> listeners;
};

// A handle that keeps what was written and by whom, and tells its listeners
// as the real one does (all but the source).
class FakeParameter : public GuiParameterIfc
{
public:
    void addListener(std::shared_ptr<Listener> l) override { listeners.push_back(std::move(l)); }
    void removeListener(std::shared_ptr<Listener> l) override { std::erase(listeners, l); }
    std::optional<juce::Range<int>> getRange() const override { return {}; }
    std::optional<int> getDefaultValue() const override { return {}; }
    juce::Identifier getIdentifier() const override { return "Kit_LayerMask3"; }
    std::optional<std::function<std::string(int)>> getStringFunction() const override { return {}; }
    std::optional<bool> isHighResolution() const override { return {}; }
    // Knows what went through setValue alone. A value announced by tell is not kept, and before
    // the first write there is none.
    std::optional<int> getValue() const override { return written.empty() ? std::nullopt : std::optional(written.back()); }
    std::optional<std::string> getName() const override { return {}; }
    bool supportsRealtimeModulation() const override { return false; }
    RealtimeModulationHandle addRealtimeModulationCallback(RealtimeModulationCallback) override { return {}; }
    void removeRealtimeModulationCallback(RealtimeModulationHandle) override {}
    std::optional<std::string> getTooltip() const override { return {}; }
    void setValue(int value, Listener* source) override
    {
        // Recorded before the listeners are told, so one that asks for the value during the call
        // gets the new one.
        written.push_back(value);
        sources.push_back(source);
        tell(value, source);
    }
    std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const override { return {}; }
    void assignToModulationSlot(const juce::Identifier&) override {}
    juce::Value& getMouseWheelValue() override { return wheel; }
    std::vector<NamedItemGroup> getModulationDestinations() const override { return {}; }

    // A value from elsewhere (the unit, another widget).
    void tell(int value, Listener* except = nullptr)
    {
        for (const auto& l : listeners)
            if (l.get() != except)
                l->parameterValueChanged(value, this);
    }

    std::vector<int> written;
    std::vector<Listener*> sources;
    std::vector<std::shared_ptr<Listener>> listeners;
    juce::Value wheel;
};

struct AdapterFixture : ::testing::Test
{
    void SetUp() override
    {
        // The group keeps a plain pointer to the adapter while the parameters share ownership of
        // it, which decides how it is taken down below.
        adapter = std::make_shared<MultiSelectionButtonGroupAdapter>(group, selection, &disable, true);
        group.addListener(adapter.get());
        selection.addListener(adapter);
        disable.addListener(adapter);
    }
    void TearDown() override
    {
        // Both parameters hold a share of the adapter, so they must let go before reset can
        // destroy it. Its destruction then removes it from the group, which is still alive.
        selection.removeListener(adapter);
        disable.removeListener(adapter);
        adapter.reset();
    }

    FakeGroup group;
    FakeParameter selection;
    FakeParameter disable;
    std::shared_ptr<MultiSelectionButtonGroupAdapter> adapter;
};

TEST_F(AdapterFixture, ParameterValuesSetAndDisableButtonsFromTheirLow16Bits)
{
    struct Case
    {
        const char* what;
        FakeParameter* parameter;
        int value;
        std::vector<int> selected;
        std::vector<int> disabled;
    };
    // The cases run in order on one adapter and build on each other. 0x10005 loses bit 16 and
    // leaves bits 0 and 2; 0x6000 is bits 13 and 14, which have no button, and so clears the row.
    // That empty selection still stands while the disable masks 0x0012, bits 1 and 4, and then
    // 0x10010, bit 4, are applied.
    const Case cases[] = {
        {"bits above 15 are dropped", &selection, 0x10005, {0, 2}, {}},
        {"a new mask replaces the old one", &selection, 0x1001, {0, 12}, {}},
        {"bits above the buttons select nothing", &selection, 0x6000, {}, {}},
        {"the disable mask disables its bits", &disable, 0x0012, {}, {1, 4}},
        {"and enables the others again", &disable, 0x10010, {}, {4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Goes around setValue, so anything found in written at the end would have come from the
        // adapter.
        c.parameter->tell(c.value);
        EXPECT_EQ(group.selectedButtons(), c.selected);
        EXPECT_EQ(group.disabledButtons(), c.disabled);
    }
    EXPECT_TRUE(selection.written.empty()) << "showing a value writes nothing back";
}

TEST_F(AdapterFixture, AClickWritesTheGroupsMaskNamingTheAdapterSoItHearsNoEcho)
{
    group.click(0);
    group.click(12);
    // The whole mask is written on a click and not just the changed bit: the second click adds
    // 0x1000 for button 12 to the 0x0001 already there.
    EXPECT_EQ(selection.written, (std::vector<int>{0x0001, 0x1001}));
    EXPECT_EQ(selection.sources, (std::vector<GuiParameterIfc::Listener*>{adapter.get(), adapter.get()}));
    EXPECT_TRUE(disable.written.empty());
    // Told its own write it would have set the buttons again; the group
    // still shows exactly what was clicked.
    EXPECT_EQ(group.selectedButtons(), (std::vector<int>{0, 12}));
}

TEST(MultiSelectionButtonGroupAdapter, WithoutADisableParameterItsValuesChangeNothingAndTheAdapterLeavesTheGroup)
{
    FakeGroup group;
    FakeParameter selection;
    FakeParameter other;
    {
        auto adapter = std::make_shared<MultiSelectionButtonGroupAdapter>(group, selection, &other, false);
        group.addListener(adapter.get());
        other.addListener(adapter);
        // The adapter does hear this value, but as it was built with false it must not take the
        // set bits for buttons to disable.
        other.tell(0xFFFF);
        EXPECT_TRUE(group.disabledButtons().empty());
        // Leaves the local pointer as the last owner, so the adapter is destroyed at the end of
        // the block.
        other.removeListener(adapter);
    }
    // The group holds plain pointers, so an adapter that stayed in the list would be called after
    // its destruction.
    EXPECT_TRUE(group.listeners.empty());
}

// A data object whose values the bindings write, and the panel that
// listens to it.
class ProbeObject : public editor_core::MachineDataObject
{
public:
    // id is declared further down but is already initialised here, since members are built before
    // the constructor's body runs.
    ProbeObject() { addParameter(id, 0, {0, 32767}, false); }
    // There is no machine behind this object, so sending simply reports success.
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
    const juce::Identifier id{"Probe_Value"};
};

// The timer first: the listener registers with it while it is built.
struct ProbeTimer : editor_core::MachineDataUpdateTimer::Provider
{
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    editor_core::MachineDataUpdateTimer timer{{[](int, std::function<void()>) {}, [] {}}};
};

struct ProbePanel : ProbeTimer, editor_core::MachineDataObject::Listener<int>
{
    // The object may be null, which a later test uses for a panel with nothing to write to.
    explicit ProbePanel(editor_core::MachineDataObject* object) : Listener(*this, object, {}) {}
};

TEST(KnobBindings, EachEncodingWritesTheTruncatedKnobValueAfterTheCallback)
{
    ProbeObject object;
    ProbePanel panel(&object);
    widgets::UnidirectionalKnob unipolar;
    widgets::DuodirectionalKnob bipolar;
    widgets::UniHighResKnob highRes;
    widgets::UniHighResKnob bipolarHighRes;
    // The same knob class serves both high-resolution cases; the range around zero is what makes
    // this one bipolar.
    bipolarHighRes.setRange(-16384.0, 16383.0, 0.0);
    highRes.setRange(0.0, 32767.0, 0.0);
    unipolar.setRange(0.0, 127.0, 0.0);

    std::vector<double> heard;
    const auto record = [&heard](double v) { heard.push_back(v); };
    // All four knobs are bound to the one parameter, so they differ in their encoding and not in
    // where they write.
    setOnValueChanged(unipolar, &panel, object.id, record);
    setOnValueChangedBipolar(bipolar, &panel, object.id, record);
    setOnValueChangedHighRes(highRes, &panel, object.id, record);
    setOnValueChangedBipolarHighRes(bipolarHighRes, &panel, object.id, record);

    struct Case
    {
        const char* what;
        juce::Slider* knob;
        double value;
        int written;
    };
    // Unipolar values are truncated and multiplied by 256: 12.9 gives 12 * 256 = 3072. Bipolar
    // ones are moved up by 64 first: 63 gives 127 * 256 = 32512. High-resolution values are stored
    // as they are, and their bipolar form adds 16384. There the truncation comes before the shift:
    // -0.5 becomes 0 and then 16384, where the other order would give 16383.
    const Case cases[] = {
        {"unipolar top", &unipolar, 127.0, 32512},
        {"unipolar truncates", &unipolar, 12.9, 3072},
        {"unipolar bottom", &unipolar, 0.0, 0},
        {"bipolar bottom", &bipolar, -64.0, 0},
        {"bipolar centre", &bipolar, 0.0, 16384},
        {"bipolar top", &bipolar, 63.0, 32512},
        {"high resolution", &highRes, 12345.7, 12345},
        {"bipolar high resolution bottom", &bipolarHighRes, -16384.0, 0},
        {"bipolar high resolution centre", &bipolarHighRes, 0.0, 16384},
        {"bipolar high resolution toward zero", &bipolarHighRes, -0.5, 16384},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        object.setValueFromGui(object.id, -1);
        // Emptied for each case, so the check below also proves that the callback ran exactly
        // once.
        heard.clear();
        // The synchronous notification runs the binding before this returns, so the result can be
        // read at once. A JUCE slider notifies only when its value changes, so a new case must
        // differ from what its knob already shows; the zero cases therefore follow other values.
        c.knob->setValue(c.value, juce::sendNotificationSync);
        int stored = 0;
        ASSERT_TRUE(object.getValue(object.id, stored));
        EXPECT_EQ(stored, c.written);
        // The callback gets the knob's own value and not the encoded number that was stored.
        EXPECT_EQ(heard, std::vector<double>{c.knob->getValue()});
    }
}

TEST(KnobBindings, WithoutAnIdentifierOrADataObjectOnlyTheCallbackRuns)
{
    ProbeObject object;
    ProbePanel withObject(&object);
    ProbePanel withoutObject(nullptr);
    // A default-built identifier is JUCE's null identifier and stands for no parameter.
    const juce::Identifier none;
    widgets::UnidirectionalKnob first;
    widgets::UnidirectionalKnob second;
    int calls = 0;
    // One knob lacks the identifier and the other the object. In both cases the callback still has
    // to run.
    setOnValueChanged(first, &withObject, none, [&calls](double) { ++calls; });
    setOnValueChanged(second, &withoutObject, object.id, [&calls](double) { ++calls; });
    first.setValue(100.0, juce::sendNotificationSync);
    second.setValue(100.0, juce::sendNotificationSync);
    EXPECT_EQ(calls, 2);
    int stored = -1;
    ASSERT_TRUE(object.getValue(object.id, stored));
    // Still the starting value: neither knob's 100, which would be stored as 25600, has reached
    // the object.
    EXPECT_EQ(stored, 0);
}

// The two queries a parameter handle makes, on the model's own sound.
struct SoundQueries : ::testing::Test
{
    pembrak::testing::PembrakRig rig;
    // Comes from rig, so it has to be declared after it.
    pembrak::Wembel::Sound& sound = rig.processor->getWembelInterface().getKit().getSound(2);
    const juce::Identifier undeclared{"Sound_NoSuchParameter"};
};

TEST_F(SoundQueries, TheHighResolutionFlagIsTheTablesAndNoneForAnUndeclaredId)
{
    int highRes = 0;
    int coarse = 0;
    for (const auto& id : sound.getAllParameterIds())
    {
        const auto info = sound.getParameterInfo(id);
        ASSERT_TRUE(info.has_value());
        // Parameters without a number have no table row to compare with.
        if (info->logicalNumber < 0)
            continue;
        const bool expected = pembrak::getParameterTableEntry(info->logicalNumber).highResolution != 0;
        EXPECT_EQ(sound.getHighResolutionFlag(id), std::optional<bool>(expected)) << id.toString();
        ++(expected ? highRes : coarse);
    }
    // Both kinds must have turned up, or the loop could pass without having tested one of them.
    EXPECT_GT(highRes, 0);
    EXPECT_GT(coarse, 0);
    EXPECT_EQ(sound.getHighResolutionFlag(undeclared), std::nullopt);
}

TEST_F(SoundQueries, ModulationTargetsListEverySourceWithItsSlotsAndWhatTheyTarget)
{
    using pembrak::Sound_AmpVolume;
    using pembrak::Sound_Lfo1Dest;
    const auto volume = sound.getParameterInfo(Sound_AmpVolume);
    ASSERT_TRUE(volume.has_value());
    // The first LFO is pointed at the volume, so its slot has a known target to report.
    sound.setValueFromMachine(Sound_Lfo1Dest, volume->destinationNumber * 256, false);
    sound.setValueFromMachine(pembrak::Sound_Lfo2Dest, 0, false);

    // Asked for the filter frequency, yet the slots report what they point at now, here the
    // volume. A menu can thus show what an assignment would replace.
    const auto groups = sound.getModulationTargets(pembrak::Sound_FilterFrequency);
    std::vector<std::string> names;
    for (const auto& group : groups)
        names.push_back(group.sourceName);
    // The order of the sources is part of what is checked, since the groups are picked by index
    // below.
    EXPECT_EQ(names, (std::vector<std::string>{"LFO1", "LFO2", "Velocity", "Pitch Bend", "Mod Wheel", "Breath",
                                               "Aftertouch", "Key Tracking"}));
    ASSERT_EQ(groups.size(), 8u);
    ASSERT_EQ(groups[0].slots.size(), 1u);
    EXPECT_EQ(groups[0].slots[0].first, Sound_Lfo1Dest);
    EXPECT_EQ(groups[0].slots[0].second, sound.getParameterName(Sound_AmpVolume).toStdString());
    // Rules out that the comparison above passed because both names were empty.
    EXPECT_FALSE(groups[0].slots[0].second.empty());
    ASSERT_EQ(groups[2].slots.size(), 4u);
    // Group 2 is Velocity, and its fourth and last slot is the D destination.
    EXPECT_EQ(groups[2].slots[3].first, pembrak::Sound_VelocityDDestination);

    // An identifier the sound does not declare gets no groups at all, not groups with empty slots.
    EXPECT_TRUE(sound.getModulationTargets(undeclared).empty());
}
} // namespace
} // namespace linqora::editor_components
