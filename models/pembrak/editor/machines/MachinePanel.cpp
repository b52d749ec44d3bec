/*
 * Ties the shared table-driven panel to one track of the kit and picks the panel class for a
 * machine type. A derived constructor supplies a table of columns; from it the parameters to watch
 * are worked out, and both go to the shared base together with the track's data object. The base
 * then comes back through two overrides, one that opens the modulation menu for a parameter and
 * one that reads its live modulation. Updates have to be stopped before the menu and the other
 * members go.
 */
#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "models/pembrak/editor/machines/BassDrumPanels.h"
#include "models/pembrak/editor/machines/BassDrumPanels2.h"
#include "models/pembrak/editor/machines/CowbellPanels.h"
#include "models/pembrak/editor/machines/CymbalPanels.h"
#include "models/pembrak/editor/machines/HihatPanels.h"
#include "models/pembrak/editor/machines/DualVcoPanels.h"
#include "models/pembrak/editor/machines/RimshotPanels.h"
#include "models/pembrak/editor/machines/SnareDrumPanels.h"
#include "models/pembrak/editor/machines/SyChipPanel.h"
#include "models/pembrak/editor/machines/VoicePanels.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterLists.h"

#include <utility>

namespace linqora::pembrak
{
namespace
{
// The watched list: the table's own, else the machine type's.
std::vector<juce::Identifier> watchedIdsOf(const PanelTable& table)
{
    // A table that brings its own list wins, as the HH Lab table does, and then the machine type
    // is not looked up at all, so it may be -1. A table such as the hard rimshot's leaves the
    // pointer null and gets the list of type 18. The list is independent of the columns, so a
    // parameter without a control can still be watched.
    return table.parameterIds != nullptr ? *table.parameterIds : getMachineParameterIds(table.machineType);
}
} // namespace

// The data object is passed by address and stays with the kit, so it must outlive the panel. The
// shared base is built before processor and popupMenu exist. finishConstruction is left to the
// derived constructors, because a virtual call made from here would not reach their overrides.
MachinePanel::MachinePanel(WembelAudioProcessor& owner, Wembel::trackID_enum track, PanelTable panelTable)
    : editor_components::MachinePanel(owner, &owner.getWembelInterface().getKit().getTrackDataObject(track),
                                      watchedIdsOf(panelTable), std::move(panelTable)),
      processor(owner), popupMenu(owner, track, true, true)
{
}

// The body runs while popupMenu and processor are still alive, so no update can arrive at a
// half-destroyed panel. Derived destructors often call stopUpdates first, so it must tolerate
// being called again here.
MachinePanel::~MachinePanel() { stopUpdates(); }

// One menu object serves every knob of the panel.
void MachinePanel::openParameterMenu(const juce::Identifier& id)
{
    // The name must be set before the menu is shown, or the menu would still refer to the
    // parameter clicked before.
    popupMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(*getDataObject(), popupMenu, *this);
}

// The track index comes from the data object rather than from the constructor's track argument.
std::optional<std::pair<float, float>> MachinePanel::getModulation(const juce::Identifier& id)
{
    // An object without a track (the FX track's) has nothing to draw: (0, 0).
    auto* data = getDataObject();
    if (const auto track = data->getTrackIndex())
        return getModulationDisplay(processor, *track, *data, id);
    return std::make_pair(0.0f, 0.0f);
}

// Chooses by type alone: 14 gives the hard snare, 19 the classic rimshot, 40 the chip panel.
// Whether the track offers that machine is not checked here. The caller owns the result and must
// test it for null before use.
std::unique_ptr<MachinePanel> makeAnalogMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                     Wembel::trackID_enum track)
{
    // A new panel needs its type constant, its include and a case here; without the case its type
    // falls through to null. Two constants with the same number would not compile.
    switch (machineType)
    {
    case kBassDrumAcousticType:
        return std::make_unique<BassDrumAcousticPanel>(processor, track);
    case kBassDrumClassicType:
        return std::make_unique<BassDrumClassicPanel>(processor, track);
    case kSnareDrumAcousticType:
        return std::make_unique<SnareDrumAcousticPanel>(processor, track);
    case kSnareDrumClassicType:
        return std::make_unique<SnareDrumClassicPanel>(processor, track);
    case kSnareDrumFMType:
        return std::make_unique<SnareDrumFMPanel>(processor, track);
    case kSnareDrumHardType:
        return std::make_unique<SnareDrumHardPanel>(processor, track);
    case kSnareDrumNaturalType:
        return std::make_unique<SnareDrumNaturalPanel>(processor, track);
    case kRimshotClassicType:
        return std::make_unique<RimshotClassicPanel>(processor, track);
    case kRimshotHardType:
        return std::make_unique<RimshotHardPanel>(processor, track);
    case kBassDrumHardType:
        return std::make_unique<BassDrumHardPanel>(processor, track);
    case kBassDrumFMType:
        return std::make_unique<BassDrumFMPanel>(processor, track);
    case kBassDrumPlasticType:
        return std::make_unique<BassDrumPlasticPanel>(processor, track);
    case kBassDrumSilkyType:
        return std::make_unique<BassDrumSilkyPanel>(processor, track);
    case kBassDrumSharpType:
        return std::make_unique<BassDrumSharpPanel>(processor, track);
    case kClosedHihatClassicType:
        return std::make_unique<ClosedHihatClassicPanel>(processor, track);
    case kOpenHihatClassicType:
        return std::make_unique<OpenHihatClassicPanel>(processor, track);
    case kCymbalClassicType:
        return std::make_unique<CymbalClassicPanel>(processor, track);
    case kCowbellClassicType:
        return std::make_unique<CowbellClassicPanel>(processor, track);
    case kClosedHihatMetallicType:
        return std::make_unique<ClosedHihatMetallicPanel>(processor, track);
    case kOpenHihatMetallicType:
        return std::make_unique<OpenHihatMetallicPanel>(processor, track);
    case kCymbalMetallicType:
        return std::make_unique<CymbalMetallicPanel>(processor, track);
    case kCowbellMetallicType:
        return std::make_unique<CowbellMetallicPanel>(processor, track);
    case kCymbalRideType:
        return std::make_unique<CymbalRidePanel>(processor, track);
    case kHihatBasicType:
        return std::make_unique<HihatBasicPanel>(processor, track);
    case kHandClapClassicType:
        return std::make_unique<HandClapClassicPanel>(processor, track);
    case kHihatLabType:
        return std::make_unique<HihatLabPanel>(processor, track);
    case kNoiseGenType:
        return std::make_unique<NoiseGenPanel>(processor, track);
    case kNoMachineType:
        return std::make_unique<NoMachinePanel>(processor, track);
    case kImpulseType:
        return std::make_unique<ImpulsePanel>(processor, track);
    case kDualVcoType:
        return std::make_unique<DualVCOPanel>(processor, track);
    case kVcoType:
        return std::make_unique<VCOPanel>(processor, track);
    case kChipType:
        return std::make_unique<ChipPanel>(processor, track);
    default:
        return nullptr;
    }
}
} // namespace linqora::pembrak
