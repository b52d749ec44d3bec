#include "foundation/SettingsFileCheck.h"

#include "foundation/VostrelLogger.h"

#include <limits>
#include <string>
#include <string_view>

namespace linqora::foundation
{
bool setAsideUnreadableSettingsFile(const juce::File& file)
{
    if (! file.existsAsFile())
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes) || bytes.getSize() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    const auto* text = static_cast<const char*>(bytes.getData());
    const std::string_view view(text, bytes.getSize());
    const bool utf8 = juce::CharPointer_UTF8::isValidString(text, static_cast<int>(bytes.getSize()));
    // The writer puts one declaration first and escapes every '<' of a value.
    const auto declaration = view.find("<?");
    const bool onePrologue = declaration == std::string_view::npos || view.find("<?", declaration + 2) == std::string_view::npos;
    if (utf8 && onePrologue)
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
