#pragma once

#include "editor/widgets/FontButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
// The play triangle of the preview buttons, in a 16-unit box, non-zero
// winding; made once.
const juce::Path& getPlayIcon();

// The sample tables' preview button: the play triangle only, no keyboard
// focus, no fill of its own. Its owner starts the preview on the press and
// stops it on the release.
class PreviewButton : public juce::TextButton
{
public:
    PreviewButton();

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // The icon's colour for a mouse over (and pressed on) the button.
    juce::Colour iconColour(bool isMouseOverButton, bool isButtonDown) const;
};

// The performance panel's edit toggle: FontAwesome's pencil-in-a-box glyph,
// grey when off and white when on, on a transparent background; `index` is
// the performance it edits (1..12).
class EditButton : public widgets::FontButton
{
public:
    explicit EditButton(int index);

    const int index;
};

// One of the scene panel's twelve toggles: a blank rounded box, filled when
// on and outlined when off.
class SceneButton : public juce::TextButton
{
public:
    explicit SceneButton(int sceneNumber);

    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override;

    const int sceneNumber;

private:
    void copyLookAndFeelColours();
};
} // namespace linqora::torvasse
