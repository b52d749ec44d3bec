#pragma once

// The parameter handle of the Quillon II family's editors: the shared handle
// over any of the family's data objects, with the unit's live modulation of
// the sixteen tracks' sounds. A sound's parameter follows its destination's
// entry among its track's modulation states; the kit's, the settings' and
// the FX track's parameters (the FX track is track 16), and any parameter
// without a destination number the states hold, show no live modulation.
// The modulation sources and destinations, and the destination number that
// a source's slot is pointed at (number x 256), come from the data objects.
//
// A template over the processor, so that every editor of the family makes
// its handles over its own processor: what it asks of one is the data-update
// timer every data-object listener registers with, the shared preferences
// and the modulation states of a track. Message thread only.

#include "editor/components/binding/GuiParameter.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"

#include <concepts>
#include <memory>

namespace linqora::quillon2
{
// The tracks whose sounds the unit modulates live.
inline constexpr int kModulatedTracks = LqRealtimeStates::kTracks;

template <typename Processor>
concept TrackModulationProcessor =
    std::derived_from<Processor, editor_core::MachineDataUpdateTimer::Provider> &&
    requires(Processor& processor, int track) {
        { processor.getModulationStates(track) } -> std::same_as<editor_core::RealtimeModulationStates&>;
        processor.getPreferences()->getSliderMouseWheelValue();
    };

template <typename Processor>
    requires TrackModulationProcessor<Processor>
using Quillon2GuiParameter = editor_components::TrackModulatedGuiParameter<
    Processor, editor_core::MachineDataObject,
    editor_core::MachineDataObject::Listener<int>, kModulatedTracks>;

// A handle as the panels share it.
template <typename Processor>
    requires TrackModulationProcessor<Processor>
std::shared_ptr<editor_components::GuiParameterIfc> makeGuiParameter(Processor& processor,
                                                                     editor_core::MachineDataObject& data,
                                                                     const juce::Identifier& id)
{
    return std::make_shared<Quillon2GuiParameter<Processor>>(processor, data, id);
}
} // namespace linqora::quillon2
