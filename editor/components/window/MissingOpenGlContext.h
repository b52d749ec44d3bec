#pragma once

// The one judgement of whether a display can make a component's OpenGL
// context, which every owner of a context (the editor window, a display with
// a context of its own) asks, so that all of them draw without it alike.
//
// JUCE tries to make the context's native part when the attachment first
// sees its component showing with an area, and sets its image on the
// component either way. Where the display cannot make one (no GLX, or no
// configuration for its screen) isAttached() is then false, yet the
// attachment stands and its image stays on the component: it paints nothing
// and takes every repaint, so the component never draws. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

namespace linqora::editor_window
{
// When `context`, attached to `target`, was tried there and has no native
// part (the display cannot make it), detaches it whatever isAttached() says,
// so that `target` paints itself through JUCE's software renderer from now
// on, repaints it and returns true; otherwise leaves it and returns false.
bool dropContextThatCannotBeMade(juce::OpenGLContext& context, juce::Component& target);
} // namespace linqora::editor_window
