#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::vostrel
{
// The plain base of every device panel, editor panel and tab page: a
// component with a hue that it passes down to its coloured children. It
// paints and lays out nothing itself.
class Panel : public juce::Component, public widgets::HasHue
{
public:
    Panel() = default;
    ~Panel() override = default;
};
} // namespace linqora::vostrel
