/*
 * Tries all four sides of the target area and keeps the one with the lowest score. Each side's
 * line of possible centres is pulled into the available area, reduced to one point and scored by
 * distance. No state is kept between calls.
 */
#include "editor/widgets/PopupPlacement.h"

namespace linqora::widgets
{
PopupPlacement placeBesideTarget(juce::Rectangle<int> targetArea, juce::Rectangle<int> availableArea, int width,
                                 int height, float border, float arrow)
{
    PopupPlacement placement{{width, height}, {}};
    const int hw = width / 2;
    const int hh = height / 2;
    const float fhw = static_cast<float>(hw);
    const float fhh = static_cast<float>(hh);
    const float hwReduced = fhw - 2.0f * border;
    const float hhReduced = fhh - 2.0f * border;
    const float arrowIndent = border - arrow;

    const juce::Point<float> targets[4] = {
        {static_cast<float>(targetArea.getCentreX()), static_cast<float>(targetArea.getBottom())},
        {static_cast<float>(targetArea.getRight()), static_cast<float>(targetArea.getCentreY())},
        {static_cast<float>(targetArea.getX()), static_cast<float>(targetArea.getCentreY())},
        {static_cast<float>(targetArea.getCentreX()), static_cast<float>(targetArea.getY())}};
    // With border 0, arrow 16 and height 100, the first line lies 50 + 16 = 66 below the target,
    // so the pop-up's top edge ends 16 below it.
    const juce::Line<float> lines[4] = {
        {targets[0].translated(-hwReduced, fhh - arrowIndent), targets[0].translated(hwReduced, fhh - arrowIndent)},
        {targets[1].translated(fhw - arrowIndent, -hhReduced), targets[1].translated(fhw - arrowIndent, hhReduced)},
        {targets[2].translated(-(fhw - arrowIndent), -hhReduced),
         targets[2].translated(-(fhw - arrowIndent), hhReduced)},
        {targets[3].translated(-hwReduced, -(fhh - arrowIndent)),
         targets[3].translated(hwReduced, -(fhh - arrowIndent))}};

    // A centre inside this area keeps the whole pop-up within the available one.
    const auto centreArea = availableArea.reduced(std::max(0, hw), std::max(0, hh)).toFloat();
    const auto targetCentre = targetArea.getCentre().toFloat();
    float nearest = 1.0e9f;
    for (int i = 0; i < 4; ++i)
    {
        const juce::Line<float> constrained(centreArea.getConstrainedPoint(lines[i].getStart()),
                                            centreArea.getConstrainedPoint(lines[i].getEnd()));
        const auto centre = constrained.findNearestPointTo(targetCentre);
        float distance = centre.getDistanceFrom(targets[i]);
        // Constraining can drag an unreachable line close to the target and make it look near. The
        // penalty ranks it behind sides that fit, yet leaves it usable when none does.
        if (!centreArea.intersects(lines[i]))
            distance += 1000.0f;
        // On a tie the earlier side stays, so below beats above.
        if (distance < nearest)
        {
            nearest = distance;
            placement.targetPoint = targets[i];
            placement.bounds.setPosition(static_cast<int>(centre.x - fhw), static_cast<int>(centre.y - fhh));
        }
    }
    return placement;
}
} // namespace linqora::widgets
