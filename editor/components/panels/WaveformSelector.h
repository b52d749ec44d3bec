#pragma once

// A grid of glyph buttons of which one is on, for the oscillator waveform
// columns of the synth voices: rows of a set number of buttons from the top,
// each row an equal share of the height. A click selects its button and
// tells the change listeners asynchronously (several clicks before delivery
// make one message). An index from the unit past the last button is kept but
// lights nothing; a negative one is ignored.

#include "editor/widgets/FontButton.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::editor_components
{
class WaveformSelector : public juce::Component,
                         public juce::Button::Listener,
                         public juce::ChangeBroadcaster,
                         public widgets::HasHue,
                         public juce::SettableTooltipClient
{
public:
    // `glyphBottomInset`: pixels the glyph sits above its button's bottom.
    explicit WaveformSelector(int buttonsPerRow = 2, int glyphBottomInset = 1);
    ~WaveformSelector() override;

    void addButton(const juce::String& glyph, const juce::String& tooltip);
    void setSelectedIndex(int index);
    bool namesAButton() const noexcept { return selectedIndex >= 0 && selectedIndex < buttons.size(); }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::OwnedArray<widgets::ColourfulFontButton> buttons;
    int selectedIndex = 0;

private:
    int perRow;
    int bottomInset;
};
} // namespace linqora::editor_components
