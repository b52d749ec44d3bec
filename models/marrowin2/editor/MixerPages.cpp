/*
 * Lays out the send effects page and builds the mixer page, both on top of the shared
 * second-generation pages, which are fed from the processor and its kit.
 */
#include "models/marrowin2/editor/MixerPages.h"

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/editor/MachinePanel.h"
#include "models/marrowin2/editor/PageLayout.h"
#include "models/quillon2/editor/panels/PageSources.h"

#include <algorithm>

namespace linqora::marrowin2
{
using namespace page_layout;

SendFx::SendFx(Marrowin2AudioProcessor& processor)
    : quillon2::gui_widgets::SendFx(quillon2::parameterFactory(processor), processor.getKit().getFx())
{
}

void SendFx::resized()
{
    const juce::Rectangle<int> area(kInset, kInset, std::max(getWidth() - 2 * kInset, 0),
                                    std::max(getHeight() - 2 * kInset, 0));
    // The last row takes the height left over, so a taller page adds empty space below and does
    // not stretch the two effect rows.
    const auto rows = split(area, {fixed(kRowHeight), fixed(kRowHeight), weight(1)}, Orientation::vertical, kGap);
    const auto top = split(rows[0], {fixed(kDelayWidth), weight(1)}, Orientation::horizontal, kGap);
    delaySection.setBounds(top[0]);
    reverbSection.setBounds(top[1]);
    chorusSection.setBounds(rows[1].withWidth(std::min(rows[1].getWidth(), kChorusMaxWidth)));
}

std::unique_ptr<quillon2::MixerTab> makeMixerTab(Marrowin2AudioProcessor& processor)
{
    auto sources = quillon2::mixerTabSources(processor);
    // The machine type has to be filled in before the tab is built from these sources.
    sources.midiMachineType = kMidiMachine;
    return std::make_unique<quillon2::MixerTab>(sources);
}
} // namespace linqora::marrowin2
