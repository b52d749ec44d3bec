#include "models/quillon2/editor/adapters/SelectorModulationDisplay.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <cmath>

namespace linqora::quillon2
{
namespace
{
// One coarse step of the parameter is 1/127 of the full offset.
constexpr float kStepsPerOffset = 127.0f;
} // namespace

int SelectorModulationDisplay::buttonForOffset(float offset, int selectedIndex, int buttons)
{
    if (buttons <= 0 || std::isnan(offset))
        return -1;
    const float position = offset * kStepsPerOffset + static_cast<float>(selectedIndex);
    return static_cast<int>(std::clamp(position, 0.0f, static_cast<float>(buttons - 1)));
}

void SelectorModulationDisplay::setModulationValue(float start, float end)
{
    // A NaN compares unequal, so it always passes.
    if (start == modulationValue.first && end == modulationValue.second)
        return;
    modulationValue = {start, end};
    lightSpan(selector, start, end);
}

void SelectorModulationDisplay::lightSpan(widgets::RadioButtonSelector& row, float start, float end)
{
    // The hue restores every button's own colours, the ones lit before too.
    row.setHue(row.hue);
    auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&row.getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;
    const auto lit = lookAndFeel->getHueColours(row.hue).bright;
    const int count = static_cast<int>(row.buttons.size());
    for (const float bound : {start, end})
    {
        const int index = buttonForOffset(bound, row.selectedIndex, count);
        if (index < 0)
            continue;
        auto& button = *row.buttons[static_cast<size_t>(index)];
        // The unselected colours of the text and the glyph buttons.
        button.setColour(widgets::actionButtonTextColourId, lit);
        button.setColour(widgets::colourfulFontButtonGlyphColourId, lit);
        button.repaint();
    }
}
} // namespace linqora::quillon2
