/*
 * Builds a nested menu from a flat listing and turns the chosen id back into a library position.
 * The listing is cut by index into banks and ranges, while each item's number and id come from the
 * entry's own position. The menu is complete before it opens, so later changes to the listing do
 * not show in it.
 */
#include "models/quillon/editor/common/SoundLibraryMenu.h"

#include "editor/components/panels/SoundNamePanel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace linqora::quillon
{
namespace
{
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;

bool hasItem(const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (! it.getItem().isSeparator)
            return true;
    return false;
}
} // namespace

juce::PopupMenu collectSoundEntries(const std::vector<editor_core::SoundLibraryEntry>& entries, int first)
{
    juce::PopupMenu menu;
    // Worked out from the unclamped start, so a start of -10 lists entries 0 to 21 at most.
    const int end = std::min(first + kSoundMenuRangeEntries, static_cast<int>(entries.size()));
    for (int i = std::max(first, 0); i < end; ++i)
    {
        const auto& entry = entries[static_cast<size_t>(i)];
        const auto name = entry.name.isEmpty() ? juce::String("Empty") : entry.name;
        // The id is offset by one because a popup menu result of 0 means nothing was chosen.
        // Position 299 gets id 300 and number 44, since 299 & 0xFF is 43.
        menu.addItem(entry.position + 1, juce::String((entry.position & 0xFF) + 1) + " - " + name, true, false);
    }
    return menu;
}

juce::PopupMenu buildSoundMenu(const std::vector<editor_core::SoundLibraryEntry>& entries)
{
    std::array<juce::PopupMenu, kSoundMenuBanks> banks;
    const int size = static_cast<int>(entries.size());
    // A listing of 300 fills bank A alone, as B would need 512.
    for (int bank = 0; bank < kSoundMenuBanks && size >= kBankEntries * (bank + 1); ++bank)
        for (int range = 0; range < kSoundMenuRanges; ++range)
        {
            auto items = collectSoundEntries(entries, kBankEntries * bank + kSoundMenuRangeEntries * range);
            if (hasItem(items))
                banks[static_cast<size_t>(bank)].addSubMenu(juce::String(kSoundMenuRangeEntries * range + 1) + " - "
                                                                + juce::String(kSoundMenuRangeEntries * (range + 1)),
                                                            items);
        }
    juce::PopupMenu root;
    for (int bank = 0; bank < kSoundMenuBanks; ++bank)
    {
        auto& menu = banks[static_cast<size_t>(bank)];
        const bool filled = menu.getNumItems() > 0;
        root.addSubMenu(juce::String::charToString(static_cast<juce::juce_wchar>('A' + bank)), menu, filled);
    }
    return root;
}

void showSoundMenu(juce::Button& button, const editor_core::SoundLibrary& library,
                   editor_core::MachineSoundLibraryIfc& machine, int track)
{
    // The callback keeps a reference to the machine interface, which must therefore outlive the
    // open menu.
    editor_components::showMenuToggling(buildSoundMenu(library.getEntries()), button,
                                        editor_components::menuOptionsUnder(button, kSoundMenuItemHeight),
                                        [&machine, track](int result) {
                                            // Undoes the id offset: 300 loads position 299.
                                            machine.loadSoundToTrack(
                                                track,
                                                std::clamp(result - 1, 0, editor_core::SoundLibrary::kMaxPosition));
                                        });
}
} // namespace linqora::quillon
