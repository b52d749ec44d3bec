#pragma once

// What the sound browser's explorer offers on a sound of the unit's library:
// one "Load sound into <track> <n>" item (id n, 1..12) for every track the
// sound's machine may play on, in track order. The explorer shows the menu
// and loads the chosen track; this only adds the items.

#include "editor/core/SoundPool.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
// Of the entry it reads only the machine number; a machine outside the
// table (-1: a sound without one) or one that plays on no track adds nothing.
void addSoundLoadItems(juce::PopupMenu& menu, const editor_core::SoundLibraryEntry& entry);
} // namespace linqora::torvasse
