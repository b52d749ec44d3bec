#pragma once

// A model editor's main content carries the editor's scale as its transform.
// Call-outs that open from deep inside it (a sound's Save, a kit's tags) are
// placed in the content's own unscaled coordinates, so they find the content
// among their parents through this mark.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::editor_components
{
class ScaledMainContent
{
public:
    virtual ~ScaledMainContent() = default;
};

// The nearest parent of the component that is a scaled main content, or
// nullptr.
juce::Component* findScaledMainContent(const juce::Component& component);

// The target's rectangle in the content's own coordinates: the offset of
// their screen positions divided by the content's scale (the root of its
// transform's absolute determinant), with the target's own size.
juce::Rectangle<int> getUnscaledAreaIn(const juce::Component& target, const juce::Component& content);

// Shows the content in a call-out box pointing at the opener, inside the
// opener's scaled main content; without one the box goes on the desktop with
// an empty area. The box owns itself and the content while it is modal.
void openCallOutFrom(const juce::Component& opener, std::unique_ptr<juce::Component> content);
} // namespace linqora::editor_components
