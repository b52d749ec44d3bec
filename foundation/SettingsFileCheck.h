#pragma once

// The settings files (Global.settings and each program's <program>.settings)
// are XML that JUCE's reader parses, and that reader trusts its text: a file
// cut inside a multi-byte UTF-8 character makes it read past the end of its
// buffer, a "<?...?>" inside the elements keeps it busy for minutes,
// and a value holding other elements after a stray zero byte makes it follow
// a null pointer, as does a value whose content holds an element after
// text. None of that is in a file JUCE's writer made: valid UTF-8, no zero
// byte, one declaration first, one PROPERTIES element, no text before an
// element in a value (a value that is itself XML is written as child
// elements of its VALUE, so those stay allowed). So before the reader sees a file, one of another shape is set
// aside as "<file>.damaged" (replacing an older one) and the program starts
// from its defaults, as it does for any file it cannot parse; the next save
// writes a fresh file.

#include <juce_core/juce_core.h>

#include <string_view>

namespace linqora::foundation
{
// The shape above.
bool looksWrittenByTheSettingsWriter(std::string_view text);

// True when the file was set aside.
bool setAsideUnreadableSettingsFile(const juce::File& file);
} // namespace linqora::foundation
