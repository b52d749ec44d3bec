#pragma once

// What the header's pop-ups share: where one opens beside its header button
// at the editor's scale, how one closes itself, and the tab-and-body frame
// they draw.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::editor_components
{
// What a pop-up's close button hands its pop-up to end it.
inline constexpr int kPopupCloseResult = 1234;

// The scale of a transform: the square root of its determinant's magnitude.
float transformScale(const juce::AffineTransform& transform);

// The header button's bounds as shown (after its parent's transform) moved
// up and left by the pop-up's offset at the scale of that transform, with the
// small corrections the pixel grid needs at 0.8, 1.2 and 1.4.
juce::Rectangle<int> headerPopupAnchor(juce::Rectangle<int> buttonBounds, const juce::AffineTransform& parentTransform,
                                       int offsetX, int offsetY);

// Shows `content` (sized already) in a frameless modal pop-up beside
// `button`, drawn at the scale of the button's parent, with its close tab
// over the button; the pop-up owns it. The editor window scales its content
// (the button's parent) as a whole, so the pop-up goes one level up, where
// that scale is applied once: inside the scaled parent the content's own
// transform would be applied a second time and the offsets, which are
// screen-sized, would be scaled again.
void openHeaderPopup(juce::Component& button, std::unique_ptr<juce::Component> content, int offsetX, int offsetY);

// Ends the modal state of the nearest pop-up holding `component`.
void closeEnclosingPopup(juce::Component& component);

// A tab of `tabWidth` by `tabHeight` at the top right joined to the body
// below it, both filled 0xff303030 and outlined 0xff646464.
void paintTabbedFrame(juce::Graphics& g, int width, int height, int tabWidth, int tabHeight);
} // namespace linqora::editor_components
