#include "foundation/FamilyFolder.h"

#include <cstdlib>

namespace linqora::foundation
{
juce::File getFamilyFolder()
{
    juce::File base;
    // XDG says a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        base = juce::File(juce::CharPointer_UTF8(xdg));
    else
        base = juce::File("~/.config");
    return base.getChildFile(kFamilyFolderName);
}
} // namespace linqora::foundation
