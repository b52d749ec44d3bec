/*
 * Stores the hue before asking whether the object is a component at all, then spreads it by
 * virtual calls, one tree level per call.
 */
#include "editor/widgets/HasHue.h"

namespace linqora::widgets
{
void HasHue::setHue(int newHue)
{
    hue = newHue;
    auto* component = dynamic_cast<juce::Component*>(this);
    if (component == nullptr)
        return;
    for (auto* child : component->getChildren())
    {
        if (auto* coloured = dynamic_cast<HasHue*>(child))
        {
            coloured->setHue(newHue);
            child->repaint();
        }
    }
    component->repaint();
}
} // namespace linqora::widgets
