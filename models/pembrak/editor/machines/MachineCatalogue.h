#pragma once

// Which machines a track offers, and the panel of each: the one table of the
// three track groups (the synth panel's creation order and the machine
// selector's items with their texts), and the factory every machine panel
// comes from. A type whose panel is not built yet gets a plain stand-in that
// names the machine. Message thread only.

#include "editor/widgets/Panel.h"
#include "models/pembrak/model/WembelInterface.h"

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// The track groups (getTrackGroup): tracks 9 to 11 the analog drum tracks,
// track 12 the analog cymbal track, tracks 1 to 8 the digital tracks.
constexpr int kAnalogDrumGroup = 0;
constexpr int kAnalogCymbalGroup = 1;
constexpr int kDigitalGroup = 2;

// The machine types of a group in the synth panel's order (its first entry
// is shown before the sound's value is known); empty for an unknown group.
const std::vector<int>& getSynthPanelMachineTypes(int group);

struct MachineSelectorEntry
{
    int machineType;
    const char* text; // untranslated
};
// The machine selector's items of a group, in item order.
const std::vector<MachineSelectorEntry>& getMachineSelectorEntries(int group);

// The stand-in of a machine whose panel is not built yet: dark, with the
// machine's short name in its middle.
class PlaceholderMachinePanel : public vostrel::Panel
{
public:
    static constexpr juce::uint32 kBackground = 0xFF1E1E1E;
    explicit PlaceholderMachinePanel(int machineType);
    void paint(juce::Graphics& g) override;
    const int machineType;
};

// The panel of a machine type 0..44 on the track (the stand-in where no panel
// exists yet); null for any other type.
std::shared_ptr<vostrel::Panel> makeMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                 Wembel::trackID_enum track);
} // namespace linqora::pembrak
