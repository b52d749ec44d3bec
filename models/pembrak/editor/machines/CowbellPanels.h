#pragma once

// The cowbell panels of the analog tracks: Tune (a bipolar knob, not a
// high-resolution one), Decay Time, Detune (7-bit) and Overdrive.

#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kCowbellClassicType = 25;
constexpr int kCowbellMetallicType = 29;

class CowbellClassicPanel final : public MachinePanel
{
public:
    CowbellClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class CowbellMetallicPanel final : public MachinePanel
{
public:
    CowbellMetallicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};
} // namespace linqora::pembrak
