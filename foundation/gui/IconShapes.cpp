#include "foundation/gui/IconShapes.h"

namespace linqora::foundation_gui
{
namespace icons
{
namespace
{
juce::Path pathFromText(const char* text)
{
    juce::Path path;
    path.restoreFromString(text);
    return path;
}

// Built in static initialisation, like the identifiers.
const juce::Path kCurve = pathFromText("m 0 1 l 0.33 0 0.7 0 c 0.775 0.66 0.824 1 1.027 1");
} // namespace

const juce::Path& curve()
{
    return kCurve;
}
} // namespace icons
} // namespace linqora::foundation_gui
