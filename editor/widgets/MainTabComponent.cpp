/*
 * A blocked wheel event ends here, since JUCE's default handler forwards it to the parent.
 */
#include "editor/widgets/MainTabComponent.h"

namespace linqora::widgets
{
void MainTabComponent::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (blockWheel)
        return;
    juce::Component::mouseWheelMove(e, wheel);
}
} // namespace linqora::widgets
