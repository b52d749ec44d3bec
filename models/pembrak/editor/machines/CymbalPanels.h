#pragma once

// The cymbal panels of the analog tracks: CY Classic, CY Metallic and CY
// Ride, whose four type buttons "A" to "D" choose the ride model. Their Tune
// is a bipolar knob like the others, not a high-resolution one.

#include "editor/components/panels/VoiceColumns.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kCymbalClassicType = 24;
constexpr int kCymbalMetallicType = 28;
constexpr int kCymbalRideType = 30;

class CymbalClassicPanel final : public MachinePanel
{
public:
    CymbalClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class CymbalMetallicPanel final : public MachinePanel
{
public:
    CymbalMetallicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

// A type value past "D" shows "D", as the unit's other selectors clamp.
class CymbalRidePanel final : public editor_components::RideTypePanel<MachinePanel>
{
public:
    CymbalRidePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};
} // namespace linqora::pembrak
