#pragma once

// Small helpers that many panels share: an update posted at most once per
// interval, the captions' global-mode colours, and the modulation
// sections of a track that offer modulation destinations. Message thread only.

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The section lists themselves are the data library's getModulationDestinationIds.
#include "models/pembrak/model/data/ParameterLists.h"

#include <atomic>
#include <vector>

namespace linqora::pembrak
{
// The first trigger after a quiet interval posts the update at once; later
// triggers within the interval collapse into one update at its end, and the
// timer stops after an interval without a trigger. Gone, it leaves no update
// to be delivered.
class AsyncUpdaterWithCappedFrequency : public juce::Timer, public juce::AsyncUpdater
{
public:
    ~AsyncUpdaterWithCappedFrequency() override;
    void triggerUpdate();
    void timerCallback() override;

protected:
    int minimumIntervalMs = 100;

private:
    std::atomic<bool> updatePending{false};
};

// Captions of a section in global mode are drawn inverted.
void setColourScheme(bool inverted, const std::vector<juce::Component*>& components);

// The section flags a section type offers, in menu order; none for an
// unknown type. Flags: 1 amp, 2 filter, 4 filter with base and width,
// 8 machine, 16 LFO1, 32 LFO2, 64 delay, 128 reverb, 256 overdrive,
// 512 external input, 1024 none.
std::vector<int> getDestinationSections(int sectionType);

} // namespace linqora::pembrak
