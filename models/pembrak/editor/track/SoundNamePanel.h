#pragma once

// The row that names a track's sound and manages it whole: the editable
// name, "Save..." (tag the sound and store it in the library), "Load..."
// (replace it by one of the unit's library sounds), "Clear" (reset it on the
// unit), and a line with the sound's tags below. The name follows the unit
// through the processor's update timer; nothing a user does here changes the
// editor's copy until the unit reports the sound again. Message thread only.

#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/SoundPool.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// The track's bit in a machine type's track mask (tracks 1..8 bits 4..11,
// tracks 9..12 bits 0..3); -1 for an index outside 0..11.
int getLibraryTrackBit(int trackIndex);
// One page of the load menu: up to 32 entries from start that may run on
// the track, each as "<position % 256 + 1> - <name>" with id position + 1.
void buildLibraryPageMenu(juce::PopupMenu& menu, const std::vector<editor_core::SoundLibraryEntry>& listing,
                          int start, int bit);
// Banks "A" to "H", each with the pages that hold an item; a bank is only
// filled when all its 256 entries are in the listing.
juce::PopupMenu buildLibraryLoadMenu(const std::vector<editor_core::SoundLibraryEntry>& listing, int trackIndex);

class SoundNamePanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kPanelHue = 9;
    static constexpr int kMenuItemHeight = 28;

    SoundNamePanel(WembelAudioProcessor& processor, int trackIndex);
    ~SoundNamePanel() override;

    void resized() override;

    void showLoadMenu() override;
    void clearSound() override;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;

private:
    WembelAudioProcessor& processor;
};
} // namespace linqora::pembrak
