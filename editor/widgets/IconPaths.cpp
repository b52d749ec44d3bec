/*
 * Turns stored shapes into juce::Path objects: binary data fills a new path returned by value,
 * text refills one shared path returned by reference.
 */
#include "editor/widgets/IconPaths.h"

namespace linqora::widgets
{
juce::Path createPathFromData(const void* data, size_t size)
{
    juce::Path path;
    juce::MemoryInputStream in(data, size, false);
    path.loadPathFromStream(in);
    return path;
}

juce::Path& parsePathText(const juce::String& text)
{
    static juce::Path path;
    path.clear();
    path.setUsingNonZeroWinding(true);
    path.restoreFromString(text);
    return path;
}
} // namespace linqora::widgets
