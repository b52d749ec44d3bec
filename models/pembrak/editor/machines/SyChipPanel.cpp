/*
 * Assembles the chip panel from the shared chip voice rows plus this model's overdrive column, and
 * adjusts two knobs after each layout.
 */
#include "models/pembrak/editor/machines/SyChipPanel.h"

#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <utility>

namespace linqora::pembrak
{
namespace
{
// Both indices must follow the row order: tune is 0, waveform 1, speed 2.
constexpr size_t kWaveformColumn = 1;
constexpr size_t kSpeedColumn = 2;

PanelTable chipTable()
{
    auto columns = editor_components::makeChipVoiceRows({&Sound_SyChipTune, &Sound_SyChipWaveform, &Sound_SyChipSpeed,
                                                         &Sound_SyChipDecay, &Sound_SyChipOffset2,
                                                         &Sound_SyChipOffset3, &Sound_SyChipOffset4});
    // Appended at the end, so the waveform and speed indices do not shift.
    columns.push_back(overdriveRow(Sound_SyChipLevel, BindingStyle::valueChange));
    return {kChipType, std::move(columns)};
}
} // namespace

ChipPanel::ChipPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track) : MachinePanel(owner, track, chipTable())
{
    finishConstruction();
}

ChipPanel::~ChipPanel() { stopUpdates(); }

void ChipPanel::resized()
{
    // The base layout comes first; run afterwards, it could undo the placement of the two selector
    // knobs. Both columns must hold a control, as they are dereferenced.
    MachinePanel::resized();
    editor_components::placeChipSelectorKnobs(*getControl(kWaveformColumn), *getControl(kSpeedColumn));
}
} // namespace linqora::pembrak
