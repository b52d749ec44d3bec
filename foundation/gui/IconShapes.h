#pragma once

#include <juce_graphics/juce_graphics.h>

namespace linqora::foundation_gui
{
namespace icons
{
// The widgets' curve icon in the unit square: up from the bottom left corner,
// along the top, and down again in a curve to the bottom just past x = 1.
// Built once at program start; a plain constant.
const juce::Path& curve();
} // namespace icons
} // namespace linqora::foundation_gui
