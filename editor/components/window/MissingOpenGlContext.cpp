#include "editor/components/window/MissingOpenGlContext.h"

namespace linqora::editor_window
{
namespace
{
bool cannotMakeContext(juce::OpenGLContext& context, juce::Component& target)
{
    // The context's image on the target says the attachment tried; a native
    // part it would then have, had the display made one.
    return context.getTargetComponent() == &target && ! context.isAttached()
           && juce::OpenGLContext::getContextAttachedTo(target) == &context;
}
} // namespace

bool dropContextThatCannotBeMade(juce::OpenGLContext& context, juce::Component& target)
{
    if (! cannotMakeContext(context, target))
        return false;
    context.detach();
    target.repaint();
    return true;
}
} // namespace linqora::editor_window
