#pragma once

// One controller source's tab of the Brennic's modulators pages (velocity,
// aftertouch, mod wheel, pitch bend or breath, on a track's sound, the FX
// track or the CV track): per slot a destination box and a depth knob, and
// for the velocity its "Bipolar" switch.
//
// A depth is stored 0..65536 about 32768 (no modulation); the knob shows it
// as -128..127, the stored word's low byte ignored, and writes
// (x + 128) << 8. The switch writes 256 for on and 0 for off, and any
// non-zero value shows it on. The destination box edits its slot's
// destination itself.
//
// The page is the data object's kind; the three pages lay their slots out
// differently: the sound's under captions in a narrow column, the CV track's
// and the FX track's in wide rows (the CV track's captions are made but never
// seen, the FX track's colours follow its own hue). The owner binds every
// slot once, in order, right after construction, and the velocity tab's
// switch; until then nothing is written and the switch stays hidden (on the
// FX page it is not even a child). Message thread only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "models/brennic/editor/panels/DestinationBox.h"
#include "models/brennic/model/ModulationKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
class BrennicAudioProcessor;
class BrennicDataObject;
namespace Brennic
{
class Fx;
class Sound;
} // namespace Brennic

class ModulationTabContent : public editor_components::ParameterPanel, public widgets::BaseKnob::Listener
{
public:
    enum class Page
    {
        sound,
        fx,
        cv,
    };

    // The FX page always has this many slots.
    static constexpr int kFxSlots = 5;
    static constexpr int kDepthCentre = 128;
    static constexpr int kSwitchOn = 256;
    static constexpr int kLastHue = 17;

    // data: a track's sound, the kit's FX or CV object; slots: how many the
    // owner binds (ignored on the FX page).
    ModulationTabContent(BrennicAudioProcessor& processor, int slots, BrennicDataObject& data);
    ~ModulationTabContent() override;

    // Binds one slot; a slot out of range binds the nearest one.
    void setSlotParameterIds(int slot, const juce::Identifier& depth, const juce::Identifier& destination);
    // Binds and shows the Bipolar switch.
    void setParameterId(const juce::Identifier& bipolar);
    // What every owner does for one source: its slots in order and, for the
    // velocity, the switch.
    void bindSource(const ModulationKeys& keys, ModulationSource source);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void timerCallback() override;
    void resized() override;
    // The FX page colours its knobs, boxes and switch from the hue's palette.
    void setHue(int newHue) override;

    static int depthToShown(int stored) { return stored / 256 - kDepthCentre; }
    static int shownToDepth(int shown) { return (shown + kDepthCentre) * 256; }
    // A slot's depth knob as every modulation page has it: -128..127, its
    // read-out on the right, turned by the wheel as the user's preference says.
    static void setUpDepthKnob(widgets::DuodirectionalKnob& knob, juce::Value& wheel);

    Page getPage() const noexcept { return page; }
    int getSlotCount() const noexcept { return static_cast<int>(slots.size()); }
    DestinationBox& destinationOf(int slot) { return *slots[static_cast<size_t>(slot)].destination; }
    widgets::DuodirectionalKnob& depthOf(int slot) { return *slots[static_cast<size_t>(slot)].depth; }
    // Empty on the FX page.
    widgets::SmallLabel* destinationCaptionOf(int slot)
    {
        return slots[static_cast<size_t>(slot)].destinationCaption.get();
    }
    widgets::SmallLabel* depthCaptionOf(int slot) { return slots[static_cast<size_t>(slot)].depthCaption.get(); }
    const juce::Identifier& depthIdOf(int slot) const { return slots[static_cast<size_t>(slot)].depthId; }
    const juce::Identifier& getBipolarId() const noexcept { return bipolarId; }

    widgets::LabeledOnOffButton bipolarSwitch{"Bipolar"};

private:
    struct Slot
    {
        std::unique_ptr<DestinationBox> destination;
        std::unique_ptr<widgets::DuodirectionalKnob> depth;
        std::unique_ptr<widgets::SmallLabel> destinationCaption, depthCaption;
        juce::Identifier depthId;
    };

    void layOutSlot(Slot& slot, int top, int row, int areaWidth);

    const Page page;
    std::vector<Slot> slots;
    juce::Identifier bipolarId;
};

// The content as a track's sound page and the FX track's page make it.
class SoundModulationTabContent : public ModulationTabContent
{
public:
    SoundModulationTabContent(BrennicAudioProcessor& processor, int slots, Brennic::Sound& sound);
};

class FxModulationTabContent : public ModulationTabContent
{
public:
    FxModulationTabContent(BrennicAudioProcessor& processor, Brennic::Fx& fx);
};
} // namespace linqora::brennic
