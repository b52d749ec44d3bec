/*
 * Connects the shared name strip to one track's sound and lays it out. The base is given the
 * sound, the button texts and the hue; it calls back here for what differs, such as clearing, the
 * load menu and the tag panel. Clearing and the menu go through the processor with getTrack(). The
 * layout hands out the width from left to right, and the controls in the row keep their size when
 * it runs short.
 */
#include "models/quillon/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/TagPanel.h"
#include "models/quillon/editor/common/SoundLibraryMenu.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
constexpr int kLastTrack = Quillon::kTracks - 1;

// The name's slot is at most this wide and the editor in it this wide; each
// button has a slot of its own beside it.
constexpr int kNameSlot = 360;
constexpr int kNameWidth = 332;
constexpr int kButtonSlot = 74;
constexpr int kButtonWidth = 70;
constexpr int kRowHeight = 28;
constexpr int kTagsHeight = 32;
} // namespace

SoundNamePanel::SoundNamePanel(QuillonAudioProcessor& owner, int trackIndex)
    : SoundNamePanelBase(owner, owner.getKit().getSound(trackIndex), std::clamp(trackIndex, 0, kLastTrack),
                         {{juce::translate("Save..."), juce::translate("Save the sound to the first available "
                                                                       "position in the Orvalt Sound Library.")},
                          {juce::translate("Load..."), juce::translate("Load sound from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the sound to default settings.")}},
                         kHue),
      processor(owner), sound(owner.getKit().getSound(trackIndex))
{
    nameEditor.setTooltip(juce::translate("Change the name of your sound. ENTER to confirm, ESC to cancel."));
}

SoundNamePanel::~SoundNamePanel() = default;

void SoundNamePanel::setNameIdentifier() { setNameParameter(Sound_Name); }

void SoundNamePanel::clearSound()
{
    editor_components::sendTrackSoundCommand(processor, kClearCommand, getTrack());
}

void SoundNamePanel::showLoadMenu()
{
    auto& device = processor.getQuillonInterface();
    showSoundMenu(loadButton, device.getSoundLibrary(), device.getSoundStorage().libraryFace(), getTrack());
}

std::unique_ptr<juce::Component> SoundNamePanel::createTagCallOutPanel()
{
    return std::make_unique<editor_components::TagPanel>(processor, getTrack());
}

void SoundNamePanel::resized()
{
    const int w = std::max(0, getWidth() - 16);
    const int h = std::max(0, getHeight() - 16);
    // Centres a 30 pixel row and moves it down by 3: a panel 80 high has h 64 and y 20. A very low
    // panel gives a negative y, never a negative size.
    const int y = (h - 30) / 2 + 3;
    // The name's slot shrinks first, centring the editor in it; the buttons'
    // slots then take what is left, in order, each centring its button.
    const int nameSlot = std::min(w - 44, kNameSlot);
    // The editor keeps its width and shifts by half of what the slot lacks: a slot of 300 puts it
    // at 58 - 30 = 28.
    nameEditor.setBounds(58 + (nameSlot - kNameSlot) / 2, y, kNameWidth, kRowHeight);
    // Never negative: if w is below 44, nameSlot is too, and the difference is 0. A panel 646 wide
    // or more has room for the gap and three full button slots.
    int rest = w - 44 - nameSlot;
    const int gap = std::min(rest, 4);
    rest -= gap;
    int x = nameSlot + 30 + gap;
    for (auto* button : {&saveButton, &loadButton, &clearButton})
    {
        const int slot = std::min(rest, kButtonSlot);
        // At width 500 the slots are 74, 2 and 0. The load button then moves 36 pixels left at its
        // full width, so buttons overlap instead of shrinking.
        button->setBounds(x + 2 + (slot - kButtonSlot) / 2, y, kButtonWidth, kRowHeight);
        x += slot;
        rest -= slot;
    }
    const int band = std::min(h, kTagsHeight);
    // h is 16 less than the height, so adding 8 ends the band 8 pixels above the panel's bottom.
    tagSummary.setBounds(68, h - band + 8, std::max(0, w - 120), band);
}
} // namespace linqora::quillon
