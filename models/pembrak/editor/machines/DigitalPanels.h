#pragma once

// The panels of the digital machines (types 0 to 7, 36 to 38 and 44). Ten
// share one form: a tune knob, five compact knobs that send through their
// own functions, an overdrive slider the panel hears (not turned by the
// mouse wheel preference), a punch switch and hue 6. SY BITS trades the punch
// for a second tune knob, SY SWARM for its sub-oscillator selector; SP
// Twinshot plays two samples of the unit's global sample bank and lays its
// columns out in unequal widths. Message thread only.

#include "editor/widgets/LabeledOnOffButton.h"
#include "models/pembrak/editor/binding/SampleSlotSelector.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/model/SettingsDataObject.h"

#include <memory>
#include <vector>

namespace linqora::pembrak
{
constexpr int kDigitalKickType = 0;
constexpr int kDigitalSnareType = 1;
constexpr int kDigitalMetalType = 2;
constexpr int kDigitalPercType = 3;
constexpr int kDigitalToneType = 4;
constexpr int kDigitalChordType = 5;
constexpr int kDigitalSnare2Type = 6;
constexpr int kDigitalClapType = 7;
constexpr int kDigitalToyType = 36;
constexpr int kDigitalBitsType = 37;
constexpr int kDigitalSuperSawType = 38;
constexpr int kTwinshotType = 44;

// The digital form: the table's choices of compact knobs, the slider off the
// wheel preference and hue 6, and the punch switch of a custom column
// captioned "Punch" (28 x 16, centred under a 16-pixel caption).
class DigitalPanel : public MachinePanel
{
public:
    DigitalPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table);
    ~DigitalPanel() override;

    static constexpr PanelForm kForm{true, false, 6};

    widgets::LabeledOnOffButton punch;

protected:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;

private:
    int punchColumn = -1;
};

// One class per machine: each is its table over the digital form.
#define LINQORA_DIGITAL_PANEL(ClassName)                                                                           \
    class ClassName final : public DigitalPanel                                                                    \
    {                                                                                                              \
    public:                                                                                                        \
        ClassName(WembelAudioProcessor& processor, Wembel::trackID_enum track);                                    \
    };
LINQORA_DIGITAL_PANEL(DigitalKickPanel)
LINQORA_DIGITAL_PANEL(DigitalSnarePanel)
LINQORA_DIGITAL_PANEL(DigitalMetalPanel)
LINQORA_DIGITAL_PANEL(DigitalPercPanel)
LINQORA_DIGITAL_PANEL(DigitalTonePanel)
LINQORA_DIGITAL_PANEL(DigitalChordPanel)
LINQORA_DIGITAL_PANEL(DigitalSnare2Panel)
LINQORA_DIGITAL_PANEL(DigitalClapPanel)
LINQORA_DIGITAL_PANEL(DigitalToyPanel)
LINQORA_DIGITAL_PANEL(DigitalBitsPanel)
#undef LINQORA_DIGITAL_PANEL

// The SY Tone's operator ratios and the SY Chord's chords, by knob position.
const std::vector<std::string>& getOperatorRatioTexts();
const std::vector<std::string>& getChordTexts();

// One button of the sub-oscillator column: a square lit in its hue when on
// or under the mouse, and its octave offset beside it.
class SubOscillatorButton final : public juce::Button, public widgets::HasHue
{
public:
    SubOscillatorButton(const juce::String& name, int octaveOffset);
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    const int octaveOffset;
};

// Three radio buttons, offsets 0, -1 and -2 from the top; a click stores its
// index (the offset + 2) and announces it with a change message.
class SubOscillatorSelector final : public juce::Component,
                                    public widgets::HasHue,
                                    public juce::ChangeBroadcaster,
                                    public juce::SettableTooltipClient
{
public:
    static constexpr int kButtons = 3;

    SubOscillatorSelector();
    ~SubOscillatorSelector() override;

    void setSelectedIndex(int index) { selectedIndex = index; }
    int getSelectedIndex() const noexcept { return selectedIndex; }
    // A value from the unit: every button off, then the index's on, silently.
    void showIndex(int index);
    void resized() override;

    std::vector<std::unique_ptr<SubOscillatorButton>> buttons; // index order

private:
    int selectedIndex = 0;
};

class DigitalSuperSawPanel final : public DigitalPanel, public juce::ChangeListener
{
public:
    DigitalSuperSawPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~DigitalSuperSawPanel() override;

    // Sends the selected index whichever broadcaster it was.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    SubOscillatorSelector subOscillator;

private:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};

class TwinshotPanel final : public MachinePanel
{
public:
    using SampleSelectionAndPlayModeComponent = pembrak::SampleSelectionAndPlayModeComponent<Wembel::Settings>;

    TwinshotPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~TwinshotPanel() override;

    void resized() override;

    Wembel::Settings& settings;
    SampleSelectionAndPlayModeComponent sample1;
    SampleSelectionAndPlayModeComponent sample2;

private:
    SampleSelectionAndPlayModeComponent* chooserOf(size_t column);
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};
} // namespace linqora::pembrak
