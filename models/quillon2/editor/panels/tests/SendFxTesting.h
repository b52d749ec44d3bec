#pragma once

// What the send effects tests share: the editor's look, in force before a
// fixture's panels are made (they take their colours from it when the page
// gives them their hue), the gallery folder and rectangles as text.

#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace linqora::quillon2::testing
{
inline juce::File sendFxPictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

inline std::string text(juce::Rectangle<int> r) { return r.toString().toStdString(); }

struct EditorLook
{
    EditorLook() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    ~EditorLook() { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    EditorLook(const EditorLook&) = delete;
    EditorLook& operator=(const EditorLook&) = delete;
    widgets::LookAndFeelVostrel lookAndFeel;
};
} // namespace linqora::quillon2::testing
