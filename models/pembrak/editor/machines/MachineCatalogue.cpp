/*
 * Answers which machine types a track group has and under which names the selector offers them,
 * and turns a type into its panel. The two lists of a group are separate and ordered differently,
 * so a machine meant for both must be entered in both. Panel creation tries the analog factory,
 * then the digital one, and falls back to a panel that only shows the machine's name.
 */
#include "models/pembrak/editor/machines/MachineCatalogue.h"

#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/model/data/MachineTypes.h"

namespace linqora::pembrak
{
namespace
{
const std::vector<int> kNoTypes;
const std::vector<MachineSelectorEntry> kNoEntries;
} // namespace

// The lists are static, so the returned reference stays valid between calls; an unknown group gets
// an empty list. Groups overlap: 32 to 35 are in both analog lists and 35 in the digital one too,
// so a type alone does not tell its group.
const std::vector<int>& getSynthPanelMachineTypes(int group)
{
    static const std::vector<int> drums{19, 18, 21, 8, 9, 10, 11, 12, 13, 41, 14,
                                        15, 16, 17, 42, 20, 39, 40, 32, 33, 35, 34};
    static const std::vector<int> cymbals{22, 26, 23, 27, 31, 43, 24, 28, 30, 25, 29, 32, 33, 35, 34};
    static const std::vector<int> digital{0, 1, 2, 3, 4, 5, 6, 7, 36, 37, 38, 44, 35};
    switch (group)
    {
    case kAnalogDrumGroup: return drums;
    case kAnalogCymbalGroup: return cymbals;
    case kDigitalGroup: return digital;
    default: return kNoTypes;
    }
}

// An entry is identified by its type, not its position: the third digital entry is type 6.
const std::vector<MachineSelectorEntry>& getMachineSelectorEntries(int group)
{
    // The selector's own spelling, and its own order; the digital tracks
    // cannot be disabled.
    static const std::vector<MachineSelectorEntry> digital{
        {0, "BD Modern"}, {1, "SD Basic"},  {6, "SD Vintage"}, {3, "PC Carbon"},  {7, "CP Vintage"},
        {2, "CY Alloy"},  {37, "SY Bits"},  {5, "SY Chord"},   {4, "SY Tone"},    {36, "SY Toy"},
        {38, "SY Swarm"}, {44, "SP Twinshot"}, {35, "MIDI"}};
    static const std::vector<MachineSelectorEntry> drums{
        {8, "Bass Drum Hard"},      {9, "Bass Drum Classic"},      {10, "Bass Drum FM"},
        {11, "Bass Drum Plastic"},  {12, "Bass Drum Silky"},       {13, "Bass Drum Sharp"},
        {41, "Bass Drum Acoustic"}, {14, "Snare Drum Hard"},       {15, "Snare Drum Classic"},
        {16, "Snare Drum FM"},      {17, "Snare Drum Natural"},    {42, "Snare Drum Acoustic"},
        {18, "Rimshot Drum Hard"},  {19, "Rimshot Drum Classic"},  {32, "Noise Gen"},
        {33, "Impulse"},            {20, "Dual VCO"},              {39, "SY Raw"},
        {40, "SY Chip"},            {35, "MIDI"},                  {34, "Disable"}};
    static const std::vector<MachineSelectorEntry> cymbals{
        {22, "Closed Hihat Classic"}, {23, "Open Hihat Classic"}, {26, "Closed Hihat Metallic"},
        {27, "Open Hihat Metallic"},  {31, "Hihat Basic"},        {43, "Hihat Lab"},
        {24, "Cymbal Classic"},       {28, "Cymbal Metallic"},    {30, "Cymbal Ride"},
        {25, "Cowbell Classic"},      {29, "Cowbell Metallic"},   {32, "Noise Gen"},
        {33, "Impulse"},              {35, "MIDI"},               {34, "Disable"}};
    switch (group)
    {
    case kAnalogDrumGroup: return drums;
    case kAnalogCymbalGroup: return cymbals;
    case kDigitalGroup: return digital;
    default: return kNoEntries;
    }
}

// The type must be valid: it indexes machineTypeNames unchecked, and a negative one would become a
// huge index in the cast. makeMachinePanel tests it with isMachineType first.
PlaceholderMachinePanel::PlaceholderMachinePanel(int type) : machineType(type)
{
    setName(juce::String(std::string(machineTypeNames[static_cast<size_t>(type)].shortName)));
}

void PlaceholderMachinePanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    g.setColour(juce::Colour(0xFF646464));
    g.setFont(14.0f);
    // Draws the name set by the constructor, with an ellipsis if it does not fit.
    g.drawText(getName(), getLocalBounds(), juce::Justification::centred, true);
}

// Returns null for a number that is no machine type, which callers must handle; a valid type that
// neither factory builds gets the placeholder.
std::shared_ptr<vostrel::Panel> makeMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                 Wembel::trackID_enum track)
{
    if (! isMachineType(machineType))
        return nullptr;
    // A null from a factory passes the type on to the next step.
    if (auto analog = makeAnalogMachinePanel(machineType, processor, track))
        return std::shared_ptr<vostrel::Panel>(std::move(analog));
    if (auto digital = makeDigitalMachinePanel(machineType, processor, track))
        return std::shared_ptr<vostrel::Panel>(std::move(digital));
    return std::make_shared<PlaceholderMachinePanel>(machineType);
}
} // namespace linqora::pembrak
