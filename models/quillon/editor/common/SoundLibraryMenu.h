#pragma once

// The menu that loads a sound of the unit's library into a track: banks "A"
// to "H" of 256 sounds, each in eight ranges of 32 ("1 - 32" .. "225 - 256"),
// every position listed as "<number in its bank> - <name>" ("Empty" for a
// nameless one) with the id position + 1. A bank is only filled when the
// listing holds all of it, and filling stops at the first bank that is
// short; a bank without items stays in the menu, disabled. Built anew from
// the library's current listing at every opening. Message thread only.

#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::quillon
{
inline constexpr int kSoundMenuBanks = 8;
inline constexpr int kSoundMenuRanges = 8;
inline constexpr int kSoundMenuRangeEntries = 32;
inline constexpr int kSoundMenuItemHeight = 28;

// The items of the 32 entries from `first` on (entries past the listing's end
// are left out).
juce::PopupMenu collectSoundEntries(const std::vector<editor_core::SoundLibraryEntry>& entries, int first);

// The whole menu of a listing.
juce::PopupMenu buildSoundMenu(const std::vector<editor_core::SoundLibraryEntry>& entries);

// Opens the menu of the library's listing under the button, which stays
// toggled on while it is open; a chosen item loads its position (limited to
// the library's positions) into the track through the interface. Dismissed,
// or with the button gone by then, nothing is loaded.
void showSoundMenu(juce::Button& button, const editor_core::SoundLibrary& library,
                   editor_core::MachineSoundLibraryIfc& machine, int track);
} // namespace linqora::quillon
