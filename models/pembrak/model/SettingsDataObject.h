#pragma once

// The unit's project-wide values that the editor shows and changes: the
// active edit track, the twelve tracks' mutes, solos and levels, the
// external input's mono/stereo mode, the global mix mode, and two editor
// values without a table row. Every parameter goes to the unit as a realtime
// entry of kind 25, with or without a row. It also answers the sample
// selectors' questions about the unit's global sample bank, and announces
// through its broadcaster face that the unit's project settings were applied.

#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/model/WembelDataObject.h"

#include <mutex>
#include <vector>

namespace linqora::pembrak::Wembel
{
// The unit's global sample bank as last listed: whoever reads the listing
// replaces it, the sample selectors read it on the message thread.
class GlobalSampleBank
{
public:
    struct Entry
    {
        bool inUse = false;
        juce::String name;
    };

    void setEntries(std::vector<Entry> entries);
    std::vector<Entry> getEntries() const;
    int size() const;

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

class Settings : public WembelDataObject, public foundation::SafeChangeBroadcaster
{
public:
    static constexpr uint8_t kEntryKind = 25;
    static constexpr int kTracks = 12;

    // The bank is not owned; without one the bank reads as empty.
    Settings(editor_core::AsyncIoProcessor& io, const GlobalSampleBank* sampleBank, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // One text per listing entry, in listing order: its name, "---" when the
    // entry is not in use.
    void getSampleNames(juce::StringArray& names) const;
    int getNumSamples() const;

private:
    const GlobalSampleBank* const sampleBank;
};
} // namespace linqora::pembrak::Wembel
