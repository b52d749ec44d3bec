#pragma once

// The unit's current preset as a Solvenar family preset object mirrors it:
// none until the first one was read or restored, then a shared copy that is
// replaced whole by the next and edited in place between two, under a short
// lock of its own. Holders of an earlier copy keep it unchanged. A preset
// name field takes the name's bytes in the unit's character set.
//
// Threads: any; an edit allocates nothing (a host's value may arrive on the
// audio thread).

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <mutex>

namespace linqora::solvenar
{
// The text's bytes in the unit's character set, cut at `size` and zero-filled
// behind.
void writeNameField(char* field, size_t size, const juce::String& text);

template <typename Preset>
class PresetMirror
{
public:
    std::shared_ptr<const Preset> current() const
    {
        const std::lock_guard lock(mutex);
        return preset;
    }
    // A fresh copy becomes the current preset.
    void replace(const Preset& received)
    {
        auto fresh = std::make_shared<Preset>(received);
        const std::lock_guard lock(mutex);
        preset = std::move(fresh);
    }
    // The edit on the current preset, when there is one.
    template <typename Edit>
    void edit(Edit&& change)
    {
        const std::lock_guard lock(mutex);
        if (preset)
            change(*preset);
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<Preset> preset;
};
} // namespace linqora::solvenar
