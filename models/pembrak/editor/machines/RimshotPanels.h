#pragma once

// The rimshot panels of the analog tracks: seven columns each. The
// machines' symmetry parameter is watched but has no control here.

#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kRimshotHardType = 18;
constexpr int kRimshotClassicType = 19;

class RimshotClassicPanel final : public MachinePanel
{
public:
    RimshotClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class RimshotHardPanel final : public MachinePanel
{
public:
    RimshotHardPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};
} // namespace linqora::pembrak
