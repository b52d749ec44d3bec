#pragma once

// The CHARACTER section's choice of distortion circuit: a drawn knob between
// two columns of four labelled buttons, each joined to the knob's centre by a
// line that lights when its button is on. The buttons form one radio group;
// every click repaints the knob and sends one change message, and the
// character panel maps the chosen index to the circuit parameter. Index order
// runs from the bottom left up and over to the bottom right, as positions
// around a knob.
//
// Threads: message thread only.

#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::solvenar
{
class CharacterKnob : public juce::Component,
                      public juce::Button::Listener,
                      public widgets::HasHue,
                      public foundation::SafeChangeBroadcaster
{
public:
    class CharacterButton : public juce::Button, public widgets::HasHue
    {
    public:
        explicit CharacterButton(const juce::String& text);
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    };

    static constexpr int kButtonCount = 8;
    static constexpr int kRadioGroup = 1;
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 172;

    CharacterKnob();
    ~CharacterKnob() override;

    // The knob's disc in the component.
    juce::Rectangle<int> getDiscBounds() const;
    juce::Point<int> getKnobCentre() const;

    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::array<std::unique_ptr<CharacterButton>, kButtonCount> buttons;
};
} // namespace linqora::solvenar
