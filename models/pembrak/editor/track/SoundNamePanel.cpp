/*
 * Turns the library listing into the nested load menu and carries the row's actions to the device
 * interface. A menu id is the entry's position plus one; it travels from buildLibraryPageMenu to
 * the callback in showLoadMenu, which takes the one off again before loading. Filtering by track
 * rests on a single bit: getLibraryTrackBit picks it, and a page drops entries whose machine type
 * lacks it in the mask.
 */
#include "models/pembrak/editor/track/SoundNamePanel.h"

#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
namespace
{
constexpr int kLastTrack = 11;
constexpr int kPages = 8;
constexpr int kPageEntries = 32;
constexpr int kBanks = 8;
constexpr int kBankEntries = 256;

editor_core::MachineDataObject* soundOf(WembelAudioProcessor& processor, int track)
{
    // The clamp makes an index outside 0..11 land on an existing sound, as the base class is given
    // a reference.
    return &processor.getWembelInterface().getKit().getSound(std::clamp(track, 0, kLastTrack));
}
} // namespace

int getLibraryTrackBit(int trackIndex)
{
    if (trackIndex < 0 || trackIndex > kLastTrack)
        return -1;
    // Rotates the indices by four: 7 gives 11, while 8 gives 12 % 12 = 0.
    return (trackIndex + 4) % 12;
}

void buildLibraryPageMenu(juce::PopupMenu& menu, const std::vector<editor_core::SoundLibraryEntry>& listing,
                          int start, int bit)
{
    // The -1 for a bad track index ends here, before it could serve as a shift count, and the page
    // stays empty.
    if (bit < 0 || bit > 15)
        return;
    for (int i = 0; i < kPageEntries && start + i < static_cast<int>(listing.size()); ++i)
    {
        const auto& entry = listing[static_cast<size_t>(start + i)];
        // The type check has to come first, because kind indexes machineTypeInfo in the second
        // test.
        if (! isMachineType(entry.kind)
            || ((machineTypeInfo[static_cast<size_t>(entry.kind)].trackMask >> bit) & 1u) == 0)
            continue;
        const auto name = entry.name.isEmpty() ? juce::String("Empty") : entry.name;
        // JUCE reports a dismissed menu as 0, so ids start at 1. Position 300 gets id 301 and the
        // number 300 % 256 + 1 = 45.
        menu.addItem(entry.position + 1, juce::String(entry.position % kBankEntries + 1) + " - " + name, true, false);
    }
}

juce::PopupMenu buildLibraryLoadMenu(const std::vector<editor_core::SoundLibraryEntry>& listing, int trackIndex)
{
    const int bit = getLibraryTrackBit(trackIndex);
    std::vector<juce::PopupMenu> banks(kBanks);
    const int size = static_cast<int>(listing.size());
    // With 600 entries, A and B are filled, while C would need 768 and stays empty.
    for (int k = 0; k < kBanks && size >= kBankEntries * (k + 1); ++k)
        for (int p = 0; p < kPages; ++p)
        {
            juce::PopupMenu page;
            buildLibraryPageMenu(page, listing, kBankEntries * k + kPageEntries * p, bit);
            if (page.getNumItems() > 0)
                banks[static_cast<size_t>(k)].addSubMenu(
                    juce::String(kPageEntries * p + 1) + " - " + juce::String(kPageEntries * (p + 1)), page);
        }
    juce::PopupMenu root;
    // Empty banks are added too, so the letters keep their places; JUCE shows a submenu without
    // items as disabled.
    for (int k = 0; k < kBanks; ++k)
        root.addSubMenu(juce::String::charToString(static_cast<juce::juce_wchar>('A' + k)),
                        banks[static_cast<size_t>(k)]);
    return root;
}

SoundNamePanel::SoundNamePanel(WembelAudioProcessor& owner, int trackIndex)
    : SoundNamePanelBase(owner, *soundOf(owner, trackIndex), std::clamp(trackIndex, 0, kLastTrack),
                         {{juce::translate("Save..."), juce::translate("Save the sound to the first available "
                                                                       "position in the Orvalt Sound Library.")},
                          {juce::translate("Load..."), juce::translate("Load sound from list.")},
                          {juce::translate("Clear"), juce::translate("Clear / reset the sound to default settings.")}},
                         kPanelHue),
      processor(owner)
{
}

SoundNamePanel::~SoundNamePanel() = default;

void SoundNamePanel::clearSound() { processor.getWembelInterface().clearTrackSound(getTrack()); }

void SoundNamePanel::showLoadMenu()
{
    auto menu = buildLibraryLoadMenu(processor.getWembelInterface().getSoundLibrary().getEntries(), getTrack());
    const auto options = editor_components::menuOptionsUnder(loadButton, kMenuItemHeight)
                             .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards);
    auto& storage = processor.getWembelInterface().getSoundStorage();
    const int track = getTrack();
    // The callback holds the track number and the storage rather than the panel, so it is the
    // storage that must outlive the open menu.
    editor_components::showMenuToggling(std::move(menu), loadButton, options, [&storage, track](int result) {
        storage.libraryLoadSoundToTrack(track, std::clamp(result - 1, 0, Wembel::WembelInterface::kMaxLibraryPosition));
    });
}

std::unique_ptr<juce::Component> SoundNamePanel::createTagCallOutPanel()
{
    return std::make_unique<editor_components::TagPanel>(processor, getTrack());
}
void SoundNamePanel::resized()
{
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(getHeight() - 16, 0);
    const int y = (h - 30) / 2 + 3;
    const int slot = std::min(w, 360);
    nameEditor.setBounds(36 + (slot - 360) / 2, y, 332, 28);
    int x = 8 + slot + 4;
    int left = std::max(w - slot - 4, 0);
    for (auto* button : {&saveButton, &loadButton, &clearButton})
    {
        // Slots shrink from 74 pixels to what is left, but a button stays 70 wide and is centred
        // on its slot.
        const int width = std::min(left, 74);
        button->setBounds(x + (width - 70) / 2, y, 70, 28);
        x += width;
        left -= width;
    }
    const int band = std::min(h, 32);
    tagSummary.setBounds(68, h - band + 8, std::max(w - 120, 0), band);
}
} // namespace linqora::pembrak
