#pragma once

// The common base of the Solvenar family's data objects (the preset and the
// settings of either model): a parameter registered from the description of
// one entry of the model's parameter table, the conversion between a stored
// value and the value a control shows, the entry's modulation flags, and the
// one message a value goes out in. Names run to 32 characters, case kept:
// the unit shows them as typed.
//
// A registration fills the editor core's tables for the identifier (its
// description with the table index as logical number, the device number as
// destination number, the protocol id as device id; current value and
// default; range) and this class's scaling entry.
//
// Threads: registration in the constructors; the rest from any thread under
// the base's lock (the scaling entries never change after registration).

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/TransmittingDataObject.h"

#include <juce_core/juce_core.h>

#include <string>
#include <unordered_map>

namespace linqora::solvenar
{
// What a registration reads of a table entry.
struct EntryDescription
{
    int tableIndex = 0;
    int deviceNumber = -1;
    int protocolId = 0;
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
    int step = 1;
    bool bipolar = false;
    bool highResolution = false;
    std::string name;
    std::string groupName;
    bool lfoDestination = false;
    bool envelopeDestination = false;
    bool controlInputDestination = false;
};

class SolvenarDataObject : public editor_core::TransmittingDataObject
{
public:
    static constexpr int kNameCharacters = 32;
    // Where a bipolar preset word has its zero.
    static constexpr int kBipolarOffset = 0x4000;
    // A high-resolution entry's step counts in 256ths.
    static constexpr double kHighResolutionDivisor = 256.0;
    // The bits of the availability mask.
    static constexpr int kLfoDestinationBit = 1;
    static constexpr int kEnvelopeDestinationBit = 2;
    static constexpr int kControlInputDestinationBit = 4;

    SolvenarDataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // (stored - offset) / step, truncated toward zero; an identifier without
    // a scaling entry passes unchanged.
    int unscaleValue(const juce::Identifier& id, int stored) const;
    // shown x step + offset, truncated toward zero; unchanged likewise.
    int scaleValue(const juce::Identifier& id, int shown) const;
    int scaleDoubleValue(const juce::Identifier& id, double shown) const;

    // False for an identifier that is not registered, else true with the
    // entry's flag.
    bool isLfoDestination(const juce::Identifier& id, bool& out) const;
    bool isEnvelopeDestination(const juce::Identifier& id, bool& out) const;
    bool isControlInputDestination(const juce::Identifier& id, bool& out) const;
    // The entry's group name; empty for an identifier that is not registered.
    juce::String getGroupName(const juce::Identifier& id) const;
    // The entry's offset (0x4000 when bipolar, else 0) and its own step as
    // the table gives it (before a high-resolution entry's division); false
    // for an identifier that is not registered.
    bool getEntryScaling(const juce::Identifier& id, int& offset, int& entryStep) const;

    // The entry's device number, -1 for an identifier that is not
    // registered. Takes no lock and allocates nothing: a host's value may
    // arrive on the audio thread.
    int deviceNumberOf(const juce::Identifier& id) const;

    // The identifier registered with a table index or a device number; an
    // empty one when none is.
    juce::Identifier getIdentifierForTableIndex(int tableIndex) const;
    juce::Identifier getIdentifierForDeviceNumber(int deviceNumber) const;

protected:
    // One int parameter from its entry, host parameter when automatable, in
    // the given host pass.
    void registerEntry(const juce::Identifier& id, const EntryDescription& entry, bool automatable,
                       int hostGroup = 0);

    // One parameter message of the given item: {0, protocol id, value}, the
    // value's low 16 bits; false when the ring is full or the identifier is
    // not registered.
    bool queueParameterMessage(uint8_t item, const juce::Identifier& id, int value);
    // The current value of a registered int parameter through
    // transmitValueToMachine; false for anything else.
    bool transmitRegisteredIntValue(const juce::Identifier& id);
    // A text parameter as one record of the item: its bytes in the unit's
    // character set, cut at 32 and zero-filled; false without a text or when
    // the write fails.
    bool writeNameRecord(const juce::Identifier& id, uint8_t item);
    // A text parameter from the unit's bytes, up to the first zero.
    void setNameFromDevice(const juce::Identifier& id, const char* bytes, size_t size);

private:
    struct Scaling
    {
        int offset = 0;
        double step = 1.0;
    };
    struct Entry
    {
        Scaling scaling;
        int entryStep = 1;
        int deviceNumber = -1;
        int availability = 0;
        juce::String groupName;
    };

    const Entry* entryOf(const juce::Identifier& id) const;
    bool flagOf(const juce::Identifier& id, int bit, bool& out) const;

    std::unordered_map<juce::Identifier, Entry, editor_core::IdentifierHash> entries;
    std::unordered_map<int, juce::Identifier> byTableIndex;
    std::unordered_map<int, juce::Identifier> byDeviceNumber;
};
} // namespace linqora::solvenar
