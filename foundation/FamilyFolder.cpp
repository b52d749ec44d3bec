/*
 * Builds the family folder's path anew on each call from the user's configuration folder.
 */
#include "foundation/FamilyFolder.h"

#include "platform/os/Files.h"

namespace linqora::foundation
{
juce::File getFamilyFolder()
{
    return juce::File(juce::CharPointer_UTF8(os::userConfigurationFolder().c_str())).getChildFile(kFamilyFolderName);
}
} // namespace linqora::foundation
