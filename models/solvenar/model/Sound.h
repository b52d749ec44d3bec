#pragma once

// Solvenar::Sound, the unit's active preset: its name and its 44 values
// registered from the parameter table (34 of them the host's parameters),
// and the unit's preset record it mirrors once one has been read or
// restored. A value set anywhere is written into that record too, so the
// record is always what the object holds; a value goes to the unit as one
// parameter message of the preset-value item, the name as one 32-byte
// record of the preset-name item.
//
// Threads: values from any thread, a host's on its audio thread too (the
// record's word is written under its own short lock, nothing allocated);
// records from the unit on the job threads; the sends on the data-update
// thread.

#include "models/solvenar/model/bases/PresetMirror.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenar/model/data/StorageLayouts.h"

#include <memory>

namespace linqora::solvenar::Solvenar
{
class SolvenarInterface;

class Sound : public SolvenarDataObject
{
public:
    static constexpr const char* kInitialName = "NEW PRESET";

    Sound(editor_core::AsyncIoProcessor& io, SolvenarInterface* owner, Hooks hooks = {});
    ~Sound() override;

    // The word of the value's device number (0..46) in the current record.
    void handleValueChanged(const juce::Identifier& id, int value) override;
    // The name's bytes in the unit's character set into the record's name.
    void handleStringValueChanged(const juce::Identifier& id, const juce::String& text) override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A registered value, or the name; false for anything else.
    bool transmitToMachine(const juce::Identifier& id) override;

    // A fresh copy of the record becomes the current one, then each word
    // reaches its parameter (sign-extended, clamped to the range, the host
    // not told) and the name follows. Always true.
    bool updateFromDevice(const preset_t& preset);

    // The current record; none before the first one.
    std::shared_ptr<const preset_t> getCurrentPreset() const;
    SolvenarInterface* getOwner() const noexcept { return owner; }

private:
    void addParameter(const juce::Identifier& id, int tableIndex, bool automatable);

    SolvenarInterface* const owner;
    PresetMirror<preset_t> preset;
};
} // namespace linqora::solvenar::Solvenar
