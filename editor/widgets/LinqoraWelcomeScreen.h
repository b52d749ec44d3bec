#pragma once

#include "editor/widgets/Labels.h"

#include "foundation/GlobalPreferencesIfc.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The first-run notice a plug-in's editor lays over its whole window: a
// dimmed backdrop and a block on how the unit must be used inside a DAW, with
// "I've read this" (which stops the notice from coming back) and "Continue"
// (which takes it away for this editor). The block is not scaled: a smaller
// editor cuts its edges off.
class LinqoraWelcomeScreen : public juce::Component, public juce::Button::Listener
{
public:
    class ContinueButton : public juce::Button
    {
    public:
        ContinueButton();
        void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    };

    static constexpr int kBlockWidth = 900;
    static constexpr int kBlockHeight = 418;

    // The preferences outlive the screen.
    explicit LinqoraWelcomeScreen(foundation::GlobalPreferencesIfc& preferences);
    ~LinqoraWelcomeScreen() override;

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    foundation::GlobalPreferencesIfc* preferences;
    SmallLabel headingLabel;
    SmallLabel introLabel;
    SmallLabel statementLabel;
    SmallLabel bulletLabel;
    SmallLabel adviceLabel;
    ContinueButton continueButton;
    juce::ToggleButton readToggle;
};

// The base of an editor's main tabs: while blockWheel is set the tab
// swallows the mouse wheel (a tab that scrolls its own content), otherwise
// the wheel goes on to the parent as for any component.
class MainTabComponent : public juce::Component
{
public:
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    bool blockWheel = false;
};
} // namespace linqora::widgets
