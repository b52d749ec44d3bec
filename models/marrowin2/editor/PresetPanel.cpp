/*
 * Places the name editor, buttons and tag summary inherited from the sound name panel, and
 * supplies the Load, Clear and tagging steps for this machine. Each step passes on getTrack(), so
 * it acts on the panel's own track. Clearing only sends a command through the processor and
 * touches no data here.
 */
#include "models/marrowin2/editor/PresetPanel.h"

#include "models/marrowin2/editor/PageLayout.h"
#include "models/quillon/editor/common/SoundLibraryMenu.h"

#include "editor/components/browser/TagPanel.h"

namespace linqora::marrowin2
{
using namespace page_layout;

// A sound that reports no track index is treated as track 0. The texts run Save, Load, Clear, the
// reverse of the order in which resized() places the buttons.
PresetPanel::PresetPanel(Marrowin2AudioProcessor& owner, Ferrowane::Sound& sound)
    : SoundNamePanelBase(owner, sound, sound.getTrackIndex().value_or(0),
                         {{juce::translate("Save..."), juce::translate("Save the preset to the first available "
                                                                       "position in the Orvalt Preset Library.")},
                          {juce::translate("Load..."), juce::translate("Load preset from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the preset to default settings.")}},
                         kHue),
      processor(owner)
{
    nameEditor.setTooltip(juce::translate("Change the name of your preset. ENTER to confirm, ESC to cancel."));
    nameEditor.setBorderSize(juce::BorderSize<int>(4));
}

PresetPanel::~PresetPanel() = default;

void PresetPanel::setNameIdentifier(const juce::Identifier& identifier) { setNameParameter(identifier); }

void PresetPanel::clearSound()
{
    editor_components::sendTrackSoundCommand(processor, kClearCommand, getTrack());
}

void PresetPanel::showLoadMenu()
{
    // Without a machine no menu opens, because the pointer is dereferenced in the call below.
    auto& library = processor.getMarrowin2Interface().getSoundLibrary();
    if (auto* machine = library.getMachine())
        quillon::showSoundMenu(loadButton, library, *machine, getTrack());
}

std::unique_ptr<juce::Component> PresetPanel::createTagCallOutPanel()
{
    return std::make_unique<editor_components::TagPanel>(processor, getTrack());
}

void PresetPanel::resized()
{
    const juce::Rectangle<int> area(kInset, kInset, std::max(getWidth() - 2 * kInset, 0),
                                    std::max(getHeight() - 2 * kInset, 0));
    const auto rows = split(area, {weight(1), weight(1), weight(1)}, Orientation::vertical, kGap);
    nameEditor.setBounds(rows[0]);
    nameEditor.setJustificationType(juce::Justification::centredLeft);
    // Replaces the even 4 px border set in the constructor. BorderSize takes top, left, bottom,
    // right, so the text is held 8 px off the left edge and can centre in the full row height.
    nameEditor.setBorderSize(juce::BorderSize<int>(0, kNameLeftBorder, 0, 0));
    const auto cells = split(rows[1], {weight(1), weight(1), weight(1)}, Orientation::horizontal, kGap);
    clearButton.setBounds(cells[0]);
    loadButton.setBounds(cells[1]);
    saveButton.setBounds(cells[2]);
    tagSummary.setBounds(rows[2]);
}
} // namespace linqora::marrowin2
