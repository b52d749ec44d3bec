#pragma once

// The small controls of the FM tone panel, which the other FM panels may
// reuse: the arrows that step the algorithm, the phase reset buttons, the
// ratio value box, the thin vertical value bar and the horizontal X/Y mix
// bar. Each is opaque, fills itself with colour 3 (dark) of its hue first and
// is bound to its parameter by FmBindings.h.
//
// Message thread only.

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/TextBoxSliders.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::marrowin::gui_widgets
{
// A chevron pointing right (next algorithm) or left; its click action is
// installed by its binding.
class AlgorithmArrowButton : public juce::Button, public widgets::HasHue
{
public:
    explicit AlgorithmArrowButton(bool pointsRight);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // The chevron's three corners for a button of that size.
    static juce::Path makeChevron(int width, int height, bool pointsRight);

    const bool pointsRight;
};

// The five phase reset modes OFF, ALL, C, A+B, A+B2 (index = the parameter's
// coarse value): OFF across the top, the other four in a centred row below.
// A click selects its button and sends a change message; the binding reads
// the selected index then, and shows the parameter's index with
// setSelectedIndex.
class PhaseResetButtonGroup : public juce::Component,
                              public juce::Button::Listener,
                              public foundation::SafeChangeBroadcaster,
                              public widgets::HasHue
{
public:
    static constexpr int kButtonCount = 5;

    PhaseResetButtonGroup();
    ~PhaseResetButtonGroup() override;

    // Lights exactly button `index` (none for an index outside 0..4) without
    // notification; an index already shown changes nothing. A change
    // message only when notify.
    void setSelectedIndex(int index, bool notify);
    int getSelectedIndex() const { return selectedIndex; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    std::array<std::unique_ptr<widgets::ColorfulActionButton>, kButtonCount> buttons;
    int selectedIndex = 0;

private:
    void showSelection();
};

// The ratio value box: a text-box slider without icon whose text is the
// parameter's value text, "+" before it for a bipolar range at 0 or more.
class MRIncDecSlider : public widgets::TextBoxSlider
{
public:
    MRIncDecSlider();

    void paint(juce::Graphics& g) override;
    // The text drawn for the current value (special text when disabled).
    juce::String shownText();
};

// A thin vertical bar 0..127 (double-click back to 100); a bipolar range
// fills from the middle. A right-click is left to the parameter menu.
class MRVolumeLinearBar : public juce::Slider, public widgets::HasHue
{
public:
    MRVolumeLinearBar();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    // The track and the filled part, in the component's coordinates.
    juce::Rectangle<int> trackArea() const;
    juce::Rectangle<int> filledArea() const;
};

// The X/Y mix bar -64..63 (double-click back to 0), always filled from the
// centre. A right-click is left to the parameter menu.
class MixHorizontalSlider : public juce::Slider, public widgets::HasHue
{
public:
    MixHorizontalSlider();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    juce::Rectangle<int> trackArea() const;
    juce::Rectangle<int> filledArea() const;
};
} // namespace linqora::marrowin::gui_widgets
