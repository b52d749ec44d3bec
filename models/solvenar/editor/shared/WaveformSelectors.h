#pragma once

// What the waveform panels' channel and speed selectors share: a set of
// toggling buttons in one radio group, the index of the first button that
// is on, and one change message per click. Each model's panel nests it
// with its own button type, texts and layout.
//
// Threads: message thread.

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::solvenar
{
class WaveformSelectorBase : public juce::Component, public foundation::SafeChangeBroadcaster
{
public:
    explicit WaveformSelectorBase(int radioGroup);
    ~WaveformSelectorBase() override;

    // Takes the button, shows it, makes clicking toggle it within the
    // selector's radio group and a click send the change message.
    juce::Button& addButton(std::unique_ptr<juce::Button> button);

    int getNumButtons() const noexcept { return static_cast<int>(buttons.size()); }
    juce::Button* getButton(int index) const;
    // The first button that is on; 0 when none is.
    int getSelectedIndex() const;
    // Turns that button on without a notification; an index outside the
    // buttons turns every one off.
    void setSelectedIndex(int index);

private:
    const int radioGroup;
    std::vector<std::unique_ptr<juce::Button>> buttons;
};
} // namespace linqora::solvenar
