#include "foundation/SettingsFileCheck.h"

#include "foundation/VostrelLogger.h"

#include <limits>
#include <string>
#include <string_view>

namespace linqora::foundation
{
bool looksWrittenByTheSettingsWriter(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos
        || ! juce::CharPointer_UTF8::isValidString(text.data(), static_cast<int>(text.size())))
        return false;
    const auto count = [&](std::string_view part) {
        size_t found = 0;
        for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
            ++found;
        return found;
    };
    // The declaration comes first or not at all.
    if (text.find("<?", 1) != std::string_view::npos || count("<PROPERTIES") > 1)
        return false;
    return true;
}

bool setAsideUnreadableSettingsFile(const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes) || bytes.getSize() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    const auto* text = static_cast<const char*>(bytes.getData());
    if (looksWrittenByTheSettingsWriter(std::string_view(text, bytes.getSize())))
        return false;
    const auto aside = file.getSiblingFile(file.getFileName() + ".damaged");
    (void) aside.deleteFile();
    const bool moved = file.moveFileTo(aside);
    getGlobalLogger()->warn("{} is not a settings file this program wrote; {} and starting from the defaults",
                            file.getFullPathName().toStdString(),
                            moved ? "kept as " + aside.getFileName().toStdString() : std::string("ignored"));
    return moved;
}
} // namespace linqora::foundation
