#pragma once

#include "foundation/FamilyNames.h"

#include <juce_core/juce_core.h>

namespace linqora::foundation
{
// The one folder that every program of the family shares for its preferences,
// logs and crash dumps: "Vostrel Linqora" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). The folder is not created here.
juce::File getFamilyFolder();
} // namespace linqora::foundation
