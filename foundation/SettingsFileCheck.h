#pragma once

// The settings files (Global.settings and each program's <program>.settings)
// are XML that JUCE's reader parses. That reader trusts its text to be
// UTF-8: a file cut inside a multi-byte character makes it read past the end
// of its buffer. So before the reader sees a file, a file whose bytes are not
// UTF-8 is set aside as "<file>.damaged" (replacing an older one) and the
// program starts from its defaults, as it does for any file it cannot parse;
// the next save writes a fresh file.

#include <juce_core/juce_core.h>

namespace linqora::foundation
{
// True when the file was set aside.
bool setAsideUnreadableSettingsFile(const juce::File& file);
} // namespace linqora::foundation
