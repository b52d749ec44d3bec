#pragma once

#include "editor/widgets/GraphShapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::torvasse
{
// The colour ids the Torvasse buttons and graphs paint with. Each resolves
// through the component and its look-and-feel (the family's look-and-feel
// sets all of them); under a look-and-feel that has none, the palette colour
// of widgetColourTable stands in, so that no widget falls back to black.
enum WidgetColourIds
{
    previewButtonColourId = 0x2301293,
    sceneButtonColourId = 0x23a9338,
    sceneButtonOnColourId = 0x23a9339,
    sceneButtonTextColourId = 0x23a933a,
    sceneButtonTextOnColourId = 0x23a933b,
    selectorButtonOutlineColourId = 0x2002040,
    selectorButtonTextColourId = 0x2002050,
    distGraphBackgroundColourId = 0x20202020,
    distGraphCrossColourId = 0x20202022,
    distGraphCurveColourId = 0x20202024,
};

// Which of a palette entry's four colours.
enum class HueShade
{
    bright,
    medium,
    dim,
    dark
};

struct WidgetColour
{
    int id;
    // The palette entry (LookAndFeelVostrel's hue table) and its colour.
    int hue;
    HueShade shade;
    const char* use;
};

// The one list of those ids with the palette colour behind each, in id order
// of the enum above.
const std::vector<WidgetColour>& widgetColourTable();

// The colour of `id` for `component`: its own or its look-and-feel's when
// either sets one, else the table's palette colour (opaque black for an id
// the table does not list).
juce::Colour widgetColour(const juce::Component& component, int id);

// One colour of a palette entry, as the graphs take it whatever
// look-and-feel they sit under (hue above 17 the last entry).
juce::Colour hueShade(int hue, HueShade shade);
} // namespace linqora::torvasse
