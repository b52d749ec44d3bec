#include "foundation/SettingsFileCheck.h"

#include "foundation/VostrelLogger.h"

#include <limits>
#include <string>

namespace linqora::foundation
{
bool setAsideUnreadableSettingsFile(const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes) || bytes.getSize() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    if (juce::CharPointer_UTF8::isValidString(static_cast<const char*>(bytes.getData()),
                                              static_cast<int>(bytes.getSize())))
        return false;
    const auto aside = file.getSiblingFile(file.getFileName() + ".damaged");
    (void) aside.deleteFile();
    const bool moved = file.moveFileTo(aside);
    getGlobalLogger()->warn("{} is not UTF-8 text; {} and starting from the defaults", file.getFullPathName().toStdString(),
                            moved ? "kept as " + aside.getFileName().toStdString() : std::string("ignored"));
    return moved;
}
} // namespace linqora::foundation
