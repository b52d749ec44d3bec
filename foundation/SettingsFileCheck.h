#pragma once

// The settings files (Global.settings and each program's <program>.settings)
// are XML that JUCE's reader parses. That reader trusts its text: a file cut
// inside a multi-byte UTF-8 character makes it read past the end of its
// buffer, and a second "<?...?>" inside the elements can keep it busy for
// minutes. Neither is in a file that JUCE's writer made (one declaration
// first, every '<' of a value escaped). So before the reader sees a file,
// one whose bytes are not UTF-8 or that holds a second "<?" is set aside as
// "<file>.damaged" (replacing an older one) and the program starts from its
// defaults, as it does for any file it cannot parse; the next save writes a
// fresh file.

#include <juce_core/juce_core.h>

namespace linqora::foundation
{
// True when the file was set aside.
bool setAsideUnreadableSettingsFile(const juce::File& file);
} // namespace linqora::foundation
