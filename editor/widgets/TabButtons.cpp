/*
 * Both tab buttons hand their painting to the current look-and-feel, found by casting it to the
 * button's own LookAndFeelMethods interface; under a look-and-feel without that interface they
 * paint nothing.
 */
#include "editor/widgets/TabButtons.h"

namespace linqora::widgets
{
void CustomTabButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawCustomTabButton(g, *this, isMouseOverButton, isButtonDown);
}

void CustomSectionTabButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawCustomSectionTabButton(g, *this, isMouseOverButton, isButtonDown);
}
} // namespace linqora::widgets
