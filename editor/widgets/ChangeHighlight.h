#pragma once

namespace linqora::widgets
{
// The fading highlight of a control whose value the unit changed: a negative
// step lights it fully, any other step dims it by that much while it is still
// lit (it ends below 0). Answers whether it changed, so the control repaints.
inline bool stepChangeHighlight(float& highlight, float step)
{
    if (step < 0.0f)
    {
        highlight = 1.0f;
        return true;
    }
    if (highlight >= 0.0f)
    {
        highlight -= step;
        return true;
    }
    return false;
}
} // namespace linqora::widgets
