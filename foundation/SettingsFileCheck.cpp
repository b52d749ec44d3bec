#include "foundation/SettingsFileCheck.h"

#include "foundation/VostrelLogger.h"

#include <limits>
#include <string>
#include <string_view>

namespace linqora::foundation
{
namespace
{
// True when an element anywhere in `element`'s content follows a text node.
bool holdsElementsAfterText(const juce::XmlElement& element)
{
    bool afterText = false;
    for (const auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            afterText = true;
            continue;
        }
        if (afterText || holdsElementsAfterText(*child))
            return true;
    }
    return false;
}
} // namespace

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
    // The reader turns a value's elements back into one line of text, and
    // writes an element that follows a text node as if it began an indented
    // line: its own elements, its closing tag or a long list of its
    // attributes then ask for the line break that a single line has none of
    // (a null pointer). The writer never puts text before a value's elements.
    const auto document = juce::parseXMLIfTagMatches(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())),
                                                     "PROPERTIES");
    if (document != nullptr)
        for (const auto* value : document->getChildWithTagNameIterator("VALUE"))
            if (holdsElementsAfterText(*value))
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
