#pragma once

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MultimodeFilterGraph.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

// Rows of mutually exclusive buttons with which panels choose among a few
// fixed values (trigger modes, filter types, waveforms, banks). Each selector
// owns its buttons, keeps the selection and tells its owner about a user's
// choice with a change message of empty name; the owner then reads the
// selection and maps it to its parameter. No selector switches a button on at
// construction: the owner sets the selection from its data.

namespace linqora::widgets
{
// A labelled row (or grid) of radio buttons, text or glyph.
class RadioButtonSelector : public juce::Component,
                            public juce::Button::Listener,
                            public foundation::SafeChangeBroadcaster,
                            public HasHue
{
public:
    explicit RadioButtonSelector(const juce::String& labelText);
    ~RadioButtonSelector() override;

    // Size and position of each button's cell; by default buttonBounds.
    virtual juce::Rectangle<int> getButtonBounds();

    void addTextButton(const juce::String& text);
    void addFontButton(const juce::String& glyph, FontButton::IconFont iconFont);

    // Switches the button at index on and the others off without their
    // notification; a change message only when notify.
    void setSelectedIndex(int index, bool notify);
    int getSelectedIndex() const { return selectedIndex; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void setHue(int newHue) override;

    juce::Rectangle<int> buttonBounds{0, 0, 32, 24};
    int selectedIndex = 0;
    // 0: one row packed to the right; 1: a grid of `columns` columns.
    int layoutMode = 0;
    // Row: 0 left of the buttons, 2 above them (block centred), 3 above them
    // at the left, 4 hidden. Grid: 0 left, 2 above.
    int labelPlacement = 0;
    // Grid columns, 1..number of buttons.
    int columns = 1;
    SmallLabel label;
    int gap = 2;
    std::vector<std::unique_ptr<juce::Button>> buttons;

private:
    void layoutRow(juce::Rectangle<int> cell);
    void layoutGrid(juce::Rectangle<int> cell);
    void adopt(std::unique_ptr<juce::Button> button);
};

// The LFO's trigger mode: FREE, TRIG, HOLD, ONE, HALF (index = mode value).
class TriggerModeSelector : public RadioButtonSelector
{
public:
    TriggerModeSelector();

    void setHue(int newHue) override;
};

// The bank letters of a sound or kit list, eight of sixteen shown.
class BankButtons : public juce::Component,
                    public juce::Button::Listener,
                    public foundation::SafeChangeBroadcaster,
                    public HasHue
{
public:
    // kind names what the banks hold ("Sound"), for the tooltips.
    explicit BankButtons(const juce::String& kind);
    ~BankButtons() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    int visibleCount = 8;
    // -1 after a click that switched a bank off.
    int selectedBank = 0;
    juce::StringArray bankNames;
    std::vector<std::unique_ptr<ColorfulActionButton>> bankButtons;
};

// A row of waveform buttons in one radio group, with no selection of its
// own: the owner asks which button is on. A click on a button sends one
// change message; the tooltip goes to every button.
class WaveformButtonRow : public juce::Component,
                          public juce::Button::Listener,
                          public foundation::SafeChangeBroadcaster,
                          public juce::SettableTooltipClient,
                          public HasHue
{
public:
    ~WaveformButtonRow() override;

    // The first button that is on, -1 when none.
    int getSelectedIndex() const;
    // Switches the button at index (clamped) on, without notification.
    void setSelectedIndex(int index);

    void buttonClicked(juce::Button* button) override;
    void setTooltip(const juce::String& newTooltip) override;

    std::vector<std::unique_ptr<ColourfulFontButton>> waveformButtons;
};

// The bass drum's six waveforms in two rows.
class BassDrumSharpWaveformSelector : public WaveformButtonRow
{
public:
    BassDrumSharpWaveformSelector();

    void resized() override;
};

// The bass drum's three waveforms in a row under a "Waveform" caption.
class BassDrumWaveformSelector : public WaveformButtonRow
{
public:
    BassDrumWaveformSelector();

    void resized() override;

    SmallLabel label;
};

// The LFO's seven waveforms (index = waveform value).
class SelectLFOWaveform : public juce::Component,
                          public juce::Button::Listener,
                          public foundation::SafeChangeBroadcaster,
                          public HasHue
{
public:
    SelectLFOWaveform();
    ~SelectLFOWaveform() override;

    // index 0..6; others throw std::out_of_range and change nothing.
    void setSelectedWaveform(int index, bool notify);
    int getSelectedWaveform() const { return selectedIndex; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void setHue(int newHue) override;

    std::vector<std::unique_ptr<ColourfulFontButton>> waveformButtons;
    int selectedIndex = 0;
};
} // namespace linqora::widgets

namespace linqora::vostrel
{
// The filter type buttons of a multimode or master filter, for the types the
// owner lists (not empty).
class SelectFilterType : public juce::Component,
                         public juce::Button::Listener,
                         public foundation::SafeChangeBroadcaster,
                         public widgets::HasHue
{
public:
    explicit SelectFilterType(const std::vector<MultiModeFilterType>& types);
    ~SelectFilterType() override;

    // Switches the button of the type on and the others off, without notification.
    void setSelectedFilterType(MultiModeFilterType filterType);
    MultiModeFilterType getSelectedFilterType() const { return selectedType; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    std::vector<std::pair<std::unique_ptr<widgets::ColourfulFontButton>, MultiModeFilterType>> entries;
    MultiModeFilterType selectedType = 0;
};
} // namespace linqora::vostrel
