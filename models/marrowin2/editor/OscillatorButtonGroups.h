#pragma once

// The wavetone panel's small single-choice selectors: the noise generator's
// type, the modulation between the two oscillators and their phase reset.
// Each is a group of text buttons of which one is on; the index of a button
// is its position in the group, and the parameter adapter moves it.
// Message thread only.

#include "models/marrowin2/editor/SingleSelectionButtonGroupIfc.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace linqora::marrowin2::gui_widgets
{
// What the three groups share: the buttons in index order, the first on at
// the start, one radio group, and the two ways the selection moves.
class TextButtonGroup : public juce::Component,
                        public juce::Button::Listener,
                        public SingleSelectionButtonGroupIfc,
                        public widgets::HasHue,
                        public juce::SettableTooltipClient
{
public:
    using Listener = SingleSelectionButtonGroupIfc::Listener;

    int getSelectedIndex() const override { return selectedIndex; }
    void setSelectedIndex(int index) override;
    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;

    // The user's pick: moves the selection and tells every listener, even
    // when the button was on already.
    void buttonClicked(juce::Button* button) override;

    int getNumButtons() const { return static_cast<int>(buttons.size()); }
    widgets::ColorfulActionButton& getButton(int index) { return *buttons[static_cast<size_t>(index)]; }

protected:
    TextButtonGroup(std::initializer_list<const char*> texts, juce::Justification justification);

    std::vector<std::unique_ptr<widgets::ColorfulActionButton>> buttons;

private:
    int selectedIndex = 0;
    std::vector<Listener*> listeners;
};

// "GRAIN", "TUNED", "S&H", stacked in a 44 px band across the middle.
class NoiseTypeComponent : public TextButtonGroup
{
public:
    static constexpr int kBandHeight = 44;
    static constexpr int kGap = 5;

    NoiseTypeComponent();
    void resized() override;
};

// "OFF", "Ring Mod", "Ring Mod (Fixed)", "Hard Sync" in two columns: "OFF"
// over "Hard Sync", the two ring modulations on the right.
class OscillatorModComponent : public TextButtonGroup
{
public:
    static constexpr int kLeftWeight = 43;
    static constexpr int kRightWeight = 57;

    OscillatorModComponent();
    void resized() override;
};

// "OFF", "ON", "RANDOM" side by side, 20 px in from either side.
class OscillatorPhaseResetComponent : public TextButtonGroup
{
public:
    static constexpr int kInset = 20;
    static constexpr int kGap = 5;

    OscillatorPhaseResetComponent();
    void resized() override;
};
} // namespace linqora::marrowin2::gui_widgets
