#pragma once

// What the browser tests of every model share: a listener that notes which
// broadcasters sent, read after the loop has delivered everything queued
// before it; recording stand-ins for the pool's and the library's device
// interfaces; listings filled as a unit reports them; the drag descriptions
// of the tables and track keys.

#include "editor/core/LqAsyncRecords.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/testing/ModelRecords.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "linqora/testing/MessagePump.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
using testsupport::deliverQueuedMessages;

class SenderLog : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override { senders.push_back(source); }

    // The senders since the last call, in order; empty too when the loop
    // did not get through (the caller asserts on the flag).
    std::vector<foundation::SafeChangeBroadcaster*> take(bool* delivered = nullptr)
    {
        const bool ok = deliverQueuedMessages();
        if (delivered != nullptr)
            *delivered = ok;
        return std::exchange(senders, {});
    }

private:
    std::vector<foundation::SafeChangeBroadcaster*> senders;
};

// Calls as text ("pool load 4 7": track 4, slot 7), in order, from any thread.
class CallLog
{
public:
    void add(std::string call)
    {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    std::vector<std::string> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
    size_t size() const
    {
        const std::lock_guard lock(mutex);
        return calls.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> calls;
};

inline std::string words(const char* what, int a)
{
    return std::string(what) + " " + std::to_string(a);
}
inline std::string words(const char* what, int a, int b)
{
    return words(what, a) + " " + std::to_string(b);
}

class RecordingPool : public editor_core::MachineSoundPoolIfc
{
public:
    explicit RecordingPool(CallLog& l) : log(l) {}
    void saveTrackSound(int track, int slot) override { log.add(words("pool save", track, slot)); }
    void loadSoundToTrack(int track, int slot) override { log.add(words("pool load", track, slot)); }
    void deleteSound(int slot) override { log.add(words("pool delete", slot)); }
    void refreshListing() override { log.add("pool refresh"); }

private:
    CallLog& log;
};

class RecordingLibrary : public editor_core::MachineSoundLibraryIfc
{
public:
    explicit RecordingLibrary(CallLog& l) : log(l) {}
    void storeLibrarySound(int source, int position) override { log.add(words("library save", source, position)); }
    void removeLibrarySound(int position) override { log.add(words("library delete", position)); }
    void refreshBank(int bank) override { log.add(words("library refresh", bank)); }
    void saveTrackSound(int track, int position) override { log.add(words("library save", track, position)); }
    void loadSoundToTrack(int track, int position) override { log.add(words("library load", track, position)); }
    void copyPoolSoundToLibrary(int slot, int position) override { log.add(words("pool to library", slot, position)); }
    void copyLibrarySoundToPool(int position, int slot) override { log.add(words("library to pool", position, slot)); }
    void deleteSound(int position) override { log.add(words("library delete", position)); }

private:
    CallLog& log;
};

struct StoredSound
{
    int index;
    int kind;
    const char* name;
    uint32_t tags = 0;
    bool writeProtected = false;
};

inline editor_core::LqAsyncListingEntry listingRecord(int kind, bool flag, int position, uint32_t tags,
                                                      const char* name)
{
    editor_core::LqAsyncListingEntry record;
    record.status = static_cast<uint8_t>(kind);
    record.flag = flag ? 1 : 0;
    record.position = static_cast<uint16_t>(position);
    record.value = tags;
    for (size_t i = 0; name[i] != 0 && i < record.name.size(); ++i)
        record.name[i] = static_cast<uint8_t>(name[i]);
    return record;
}

// Every pool slot empty but the given ones, as the unit reports them.
inline void reportPool(editor_core::SoundPool& pool, const std::vector<StoredSound>& sounds)
{
    editor_core::testing::LqAsyncSoundPoolListing listing;
    for (auto& record : listing.entries)
        record = listingRecord(255, false, 0, 0, "");
    for (const auto& s : sounds)
        listing.entries[static_cast<size_t>(s.index)] = listingRecord(s.kind, s.writeProtected, 0, s.tags, s.name);
    pool.applyListing(listing);
}

// One bank, every position empty but the given ones (positions absolute).
inline void reportBank(editor_core::SoundLibrary& library, int bank, const std::vector<StoredSound>& sounds)
{
    editor_core::testing::LqAsyncSoundBankListing listing;
    for (size_t i = 0; i < listing.entries.size(); ++i)
        listing.entries[i] = listingRecord(255, false, bank * 256 + static_cast<int>(i), 0, "");
    for (const auto& s : sounds)
        listing.entries[static_cast<size_t>(s.index - bank * 256)] =
            listingRecord(s.kind, s.writeProtected, s.index, s.tags, s.name);
    library.applyBankListing(listing);
}

using Calls = std::vector<std::string>;

// A description as a table's drag carries it.
inline juce::var tableItem(const char* source, int index, const char* name, bool used, int machineType)
{
    return juce::Array<juce::var>{source, index, index, name, used, machineType};
}
inline juce::var itemList(std::initializer_list<juce::var> items)
{
    juce::Array<juce::var> list;
    for (const auto& item : items)
        list.add(item);
    return list;
}
inline juce::var trackKey(int track)
{
    return juce::Array<juce::var>{juce::var("FromTrack"), juce::var(juce::String(track))};
}
} // namespace linqora::editor_components::testing
