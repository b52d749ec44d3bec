#pragma once

// Solvenar::Sound, the +FX's current preset: its name, 113 values
// registered from the parameter table (104 of them the host's, in two host
// groups: the drive block and the modulation first, the digital effects
// second), and the effect chain as eleven values of its own (the effect at
// each of the ten positions and the active mask) that the unit's effect
// routing sets. The preset it mirrors, once one was read or restored, follows
// every value set anywhere, the chain's included, so that a capture carries
// what the editor shows. A value goes to the unit as one parameter entry of
// kind 4, the name as one 32-byte write; the chain is the routing's.
//
// Threads: values from any thread, a host's on its audio thread too (the
// preset's word is written under its own short lock, nothing allocated);
// records from the unit on the job threads; the sends on the data-update
// thread.

#include "models/solvenar/model/bases/PresetMirror.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <array>
#include <memory>

namespace linqora::solvenarfx::Solvenar
{
class SolvenarInterface;

class Sound : public solvenar::SolvenarDataObject
{
public:
    static constexpr const char* kInitialName = "NEW PRESET";
    static constexpr uint8_t kPresetValueKind = 4;
    static constexpr uint8_t kNameItem = 5;
    static constexpr int kAnalogModeWord = 113;
    // The mask's 16 bits: bit i, the effect at position i + 1 is active.
    static constexpr int kMaskMaximum = 0xFFFF;
    static constexpr int kLastEffect = 7;

    Sound(editor_core::AsyncIoProcessor& io, SolvenarInterface* owner, Hooks hooks = {});
    ~Sound() override;

    // The value's preset word in the current preset (the chain's included).
    void handleValueChanged(const juce::Identifier& id, int value) override;
    // The name's bytes in the unit's character set into the preset's name.
    void handleStringValueChanged(const juce::Identifier& id, const juce::String& text) override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A registered value, or the name; false for anything else.
    bool transmitToMachine(const juce::Identifier& id) override;

    // A fresh copy becomes the current preset, then each word reaches its
    // parameter (the host not told), the name and the chain follow. True.
    bool updateFromDevice(const preset_t& preset);
    // The chain's positions and mask from the unit's routing. True.
    bool updateRoutingFromDevice(const LqAsyncFxRouting& routing);

    // The current preset; none before the first one.
    std::shared_ptr<const preset_t> getCurrentPreset() const;
    SolvenarInterface* getOwner() const noexcept { return owner; }

    // The chain's values: position 1..10, then the mask.
    static const std::array<juce::Identifier, kChainLength>& chainIds();

private:
    int wordOf(const juce::Identifier& id) const;

    SolvenarInterface* const owner;
    solvenar::PresetMirror<preset_t> preset;
};
} // namespace linqora::solvenarfx::Solvenar
