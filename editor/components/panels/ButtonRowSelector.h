#pragma once

// A row of radio buttons that chooses one index of a machine parameter (a
// modulation type, a ride type, a polarity). The panels' selectors differ
// only in their buttons' kind, texts and count; they share this one rule:
//
// - n cells of W / n pixels (rounded, halves to the even integer), each at
//   most the width still left, their buttons inset by 1 pixel, at y 1 and
//   max(min(H, 30) - 2, 0) high, so no size ever gives a negative box;
// - a click switches the old button off and the clicked one on, sets the
//   index and sends an empty change message (also for the button already on),
//   which reaches the owning panel later, on the message thread;
// - a value from the unit selects its index clamped to the buttons and sends
//   nothing, so a refresh never echoes back.
//
// Clicking does not toggle a button by itself: the selector does it, so that
// exactly one button is on after construction, every click and every refresh.
// Message thread only.

#include "editor/widgets/HasHue.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
class ButtonRowSelector : public juce::Component,
                          public juce::Button::Listener,
                          public foundation::SafeChangeBroadcaster,
                          public widgets::HasHue,
                          public juce::SettableTooltipClient
{
public:
    // Takes the buttons in index order; the first is on.
    explicit ButtonRowSelector(std::vector<std::unique_ptr<juce::Button>> buttons);
    ~ButtonRowSelector() override;

    // One button of ButtonType per text, built with the text and then args
    // (an action button's tooltip, for instance).
    template <class ButtonType, class... Args>
    static std::vector<std::unique_ptr<juce::Button>> makeButtons(std::initializer_list<const char*> texts,
                                                                  const Args&... args)
    {
        std::vector<std::unique_ptr<juce::Button>> made;
        for (const char* text : texts)
            made.push_back(std::make_unique<ButtonType>(juce::String(text), args...));
        return made;
    }

    // -1 only after a click on a button the selector does not own.
    int getSelectedIndex() const noexcept { return selectedIndex; }
    // The unit's choice: the index clamped to the buttons, without a message.
    void selectRadioButton(int index);

    size_t getNumButtons() const noexcept { return buttons.size(); }
    juce::Button& getButton(size_t index) const { return *buttons.at(index); }

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void setTooltip(const juce::String& text) override;

private:
    void switchButton(int index, bool on);

    std::vector<std::unique_ptr<juce::Button>> buttons;
    int selectedIndex = 0;
};
} // namespace linqora::editor_components
