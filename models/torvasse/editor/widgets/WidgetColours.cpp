/*
 * Works out the colours the Torvasse widgets paint with. A lookup asks the component and its
 * look-and-feel first and goes to the table only when neither has the id. The table holds a hue
 * and a shade instead of a finished colour, so hueShade turns each fallback into a colour from the
 * shared hue rows at the time of the call.
 */
#include "models/torvasse/editor/widgets/WidgetColours.h"

#include <algorithm>

namespace linqora::torvasse
{
const std::vector<WidgetColour>& widgetColourTable()
{
    // Hue 9 is the grey-scale entry: the family's neutral button and graph
    // colours. The scene button's lit fill is the one blue of the list.
    static const std::vector<WidgetColour> table{
        {previewButtonColourId, 9, HueShade::bright, "preview button's play icon"},
        {sceneButtonColourId, 9, HueShade::dark, "scene button's fill when off"},
        {sceneButtonOnColourId, 6, HueShade::bright, "scene button's fill when on"},
        {sceneButtonTextColourId, 9, HueShade::bright, "scene button's text colour (off)"},
        {sceneButtonTextOnColourId, 9, HueShade::bright, "scene button's text colour (on)"},
        {selectorButtonOutlineColourId, 9, HueShade::medium, "selector buttons' outline"},
        {selectorButtonTextColourId, 9, HueShade::bright, "selector buttons' text"},
        {distGraphBackgroundColourId, 9, HueShade::dark, "distortion graph's background"},
        {distGraphCrossColourId, 9, HueShade::bright, "distortion graph's centre cross"},
        {distGraphCurveColourId, 9, HueShade::bright, "distortion graph's curve and frame"},
    };
    return table;
}

juce::Colour hueShade(int hue, HueShade shade)
{
    // Only the upper end is limited here: hue 20 reads row 17, while a negative hue is passed on
    // unchanged.
    const auto& row = widgets::graphHueRow(std::min(hue, 17));
    switch (shade)
    {
    case HueShade::bright:
        return row.bright;
    case HueShade::medium:
        return row.medium;
    case HueShade::dim:
        return row.dim;
    case HueShade::dark:
        break;
    }
    return row.dark;
}

juce::Colour widgetColour(const juce::Component& component, int id)
{
    // Asked before findColour, because a JUCE look-and-feel answers black for an id it has not
    // been given. A colour set on a parent component does not count, as findColour is called
    // without inheritance.
    if (component.isColourSpecified(id) || component.getLookAndFeel().isColourSpecified(id))
        return component.findColour(id);
    const auto& table = widgetColourTable();
    const auto found = std::find_if(table.begin(), table.end(), [id](const WidgetColour& c) { return c.id == id; });
    return found != table.end() ? hueShade(found->hue, found->shade) : juce::Colour(0xff000000);
}
} // namespace linqora::torvasse
