/*
 * Lays out a track's preset strip and answers its buttons. SoundNamePanelBase supplies the
 * buttons, the name editor and the tag line; this class gives it the texts, the actions and the
 * bounds. The track number is read from the sound at construction and later taken from getTrack,
 * for clearing, loading and tagging alike. resized works from the right end inwards, so the name
 * editor gets whatever width the buttons leave.
 */
#include "models/quillon2/editor/panels/PresetPanel.h"

#include "editor/components/ComponentsModel.h"
#include "models/quillon/editor/common/SoundLibraryMenu.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
// The name starts here; the buttons take slots from the right end, each
// button at its slot's left edge.
constexpr int kNameX = 50;
constexpr int kNameGap = 4;
constexpr int kNameLeftBorder = 8;
// Four pixels wider than the button: in a full slot the button sits at the left edge, and the four
// pixels part it from its right neighbour.
constexpr int kButtonSlot = 74;
constexpr int kButtonWidth = 70;
constexpr int kRowHeight = 24;
// Equals kNameX plus kNameLeftBorder (50 + 8), which lines the tags up with the name's left
// border; change the three together.
constexpr int kTagsX = 58;
constexpr int kTagsHeight = 16;

// A sound without a track index counts as track 0.
int trackOf(editor_core::MachineDataObject& sound) { return sound.getTrackIndex().value_or(0); }
} // namespace

editor_components::TagPanelTexts presetTagPanelTexts()
{
    editor_components::TagPanelTexts texts;
    texts.libraryButton = "Save to empty preset LIBRARY position";
    texts.poolButton = "Save to empty preset POOL slot";
    texts.poolFull = "There is no space in the Preset Pool to save your preset! Make some room.";
    // Both "saved" texts end in a space, so a position can be joined straight on.
    texts.poolSaved = "Sound saved to Preset Pool position ";
    texts.libraryFull = "There is no space in the Orvalt to save your preset! Make some room.";
    texts.librarySaved = "Preset saved to Orvalt Library position ";
    return texts;
}

std::unique_ptr<editor_components::SoundTagPanel> makePresetTagPanel(editor_core::SynthAudioProcessor& processor,
                                                                     int track)
{
    return std::make_unique<editor_components::SoundTagPanel>(&processor, track, PresetPanel::kTagPanelWidth,
                                                              PresetPanel::kTagPanelHeight, PresetPanel::kHue,
                                                              presetTagPanelTexts());
}

// The base is built before the members processor and sound, so its arguments must come from the
// constructor's own parameters.
PresetPanel::PresetPanel(editor_core::SynthAudioProcessor& owner, editor_core::MachineDataObject& presetSound)
    : SoundNamePanelBase(owner, presetSound, trackOf(presetSound),
                         {{juce::translate("Save..."), juce::translate("Save the preset to the first available "
                                                                       "position in the Orvalt Preset Library.")},
                          {juce::translate("Load..."), juce::translate("Load preset from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the preset to default settings.")}},
                         kHue, juce::sendNotification),
      processor(owner), sound(presetSound)
{
    nameEditor.setTooltip(juce::translate("Change the name of your preset. ENTER to confirm, ESC to cancel."));
}

PresetPanel::~PresetPanel() = default;

void PresetPanel::setNameIdentifier(const juce::Identifier& identifier) { setNameParameter(identifier); }

void PresetPanel::clearSound()
{
    editor_components::sendTrackSoundCommand(processor, kClearCommand, getTrack());
}

void PresetPanel::showLoadMenu()
{
    auto& library = editor_components::componentsModelOf(processor).getSoundLibrary();
    // Without a machine in the library no menu opens.
    if (auto* machine = library.getMachine())
        quillon::showSoundMenu(loadButton, library, *machine, getTrack());
}

std::unique_ptr<juce::Component> PresetPanel::createTagCallOutPanel()
{
    return makePresetTagPanel(processor, getTrack());
}

void PresetPanel::resized()
{
    const int rowArea = std::max(getHeight() - 16, 0);
    // At a height of 60, rowArea is 44 and y is 12: the buttons cover 12 to 36, and the tag line
    // follows from 36 to 52.
    const int y = (rowArea - 30) / 2 + 5;
    // Clear, Load... and Save... take their slots from the right end, right
    // to left, out of what lies between the name's start and that end; a
    // short slot centres its button.
    int left = std::max(getWidth() - 16, 0) - 80;
    int slotRight = left + kNameX;
    // At a width of 400, left starts at 304 and slotRight at 354. The slots then begin at 280 for
    // Clear, 206 for Load... and 132 for Save..., and the name gets 132 - 4 - 50 = 78 pixels.
    for (auto* button : {&clearButton, &loadButton, &saveButton})
    {
        // Once left is used up or negative the slot is 0 wide, so the remaining buttons pile up
        // around the same spot instead of moving further left.
        const int slot = std::clamp(left, 0, kButtonSlot);
        const int slotX = slotRight - slot;
        button->setBounds(slot < kButtonSlot ? slotX + (slot - kButtonWidth) / 2 : slotX, y, kButtonWidth,
                          kRowHeight);
        slotRight = slotX;
        left -= slot;
    }
    nameEditor.setBounds(kNameX, y, std::max(slotRight - kNameGap - kNameX, 0), kRowHeight);
    nameEditor.setJustificationType(juce::Justification::centredLeft);
    nameEditor.setBorderSize(juce::BorderSize<int>(0, kNameLeftBorder, 0, 0));
    const int tagsH = std::min(rowArea, kTagsHeight);
    // 116 is twice kTagsX, which leaves the same margin at both ends.
    tagSummary.setBounds(kTagsX, rowArea - tagsH + 8, std::max(getWidth() - 116, 0), tagsH);
}
} // namespace linqora::quillon2
