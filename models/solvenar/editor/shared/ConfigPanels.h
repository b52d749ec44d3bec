#pragma once

// The panels of the Solvenar settings page: the MIDI channel, the MIDI port
// functions and routing, MIDI sync, the options, the info text and one
// control input port. Each binds its controls to the settings data object
// by the identifiers the model's face lists: a combo box lists the value
// texts of its parameter's range with item id value + 1000, a switch is on
// for any value but 0; the user's choice goes to the data object, the
// unit's value comes back on the data-update timer's tick without being
// sent again. Rows are laid out the same way on every panel: a caption at
// the left, the control 140 px wide at the right.
//
// Threads: message thread only (the control input panel reads the unit's
// live words without a lock).

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/SmallIndicators.h"
#include "models/brennic/widgets/CVGraphs.h"
#include "models/solvenar/editor/shared/CVGraphValueLinearZeroMax.h"
#include "models/solvenar/editor/shared/IncDecSlideLabel.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace linqora::solvenar
{
inline constexpr int kConfigMargin = 8;
inline constexpr int kConfigRowHeight = 28;
inline constexpr int kConfigControlWidth = 140;
inline constexpr int kConfigRowGap = 10;
inline constexpr int kConfigSwitchHeight = 24;
inline constexpr int kConfigSwitchGap = 16;
inline constexpr int kComboIdOffset = 1000;

// How a row sizes its control: 140 px wide and inset by 2, or a preferred
// size centred in the row's right end. `tallerRows` lets a preferred height
// above 28 set the row's height.
struct RowControlSize
{
    int width = 0;
    int height = 0;
    bool tallerRows = false;
};

// Cuts one row and the gap after it from the top of the area.
void layOutConfigRow(juce::Rectangle<int>& area, juce::Component& caption, juce::Component& control,
                     std::optional<RowControlSize> preferred = std::nullopt);
// Cuts min(what is left, height) from the top of the area.
juce::Rectangle<int> cutConfigTop(juce::Rectangle<int>& area, int height);
// The panel's bounds less the margin on every side.
juce::Rectangle<int> configContentArea(const juce::Component& panel);

// The common part of the configuration panels: the listener over the
// settings, the bound combo boxes and switches.
class ConfigPanel : public vostrel::Panel,
                    public editor_core::MachineDataObject::Listener<int>,
                    public juce::ComboBox::Listener,
                    public juce::Button::Listener
{
public:
    // The bound controls are the derived panel's members: they go before
    // this base, taking their listener entries with them.
    ConfigPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);

    // Sets the bound control without notification, then hands the value to
    // valueArrived.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;

    // The parameter's long name and, for a box, its value texts; the default
    // selected, silently.
    void bindComboBox(juce::ComboBox& box, juce::Label* caption, const juce::Identifier& id);
    void bindSwitch(juce::Button& button, const juce::Identifier& id);
    // Starts watching every bound identifier; the first tick shows them.
    void watchBoundIdentifiers();

    const SolvenarEditorFace& face;

protected:
    virtual void valueArrived(const juce::Identifier&, int) {}
    virtual void choiceMade(juce::ComboBox&) {}
    SolvenarDataObject& settings() const { return *face.settings; }

private:
    struct Binding
    {
        juce::Identifier id;
        juce::ComboBox* box = nullptr;
        juce::Button* button = nullptr;
    };
    const Binding* bindingOf(const juce::Identifier& id) const;
    std::vector<Binding> bindings;
};

class SolvenarMidiChannelPanel : public ConfigPanel
{
public:
    SolvenarMidiChannelPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);
    void resized() override;

    widgets::SmallLabel caption{{}};
    juce::ComboBox channel;
};

class SolvenarMidiPortConfigPanel : public ConfigPanel
{
public:
    static constexpr int kBoxes = 6;

    SolvenarMidiPortConfigPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);
    void resized() override;

    std::vector<std::unique_ptr<widgets::SmallLabel>> captions;
    std::vector<std::unique_ptr<juce::ComboBox>> boxes;
    widgets::LabeledOnOffButton parameterInput;
};

class SolvenarMidiSyncPanel : public ConfigPanel
{
public:
    static constexpr int kSwitches = 4;

    SolvenarMidiSyncPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);
    void resized() override;

    std::vector<std::unique_ptr<widgets::LabeledOnOffButton>> switches;
};

// The internal tempo (only the standalone program edits it: a plug-in
// follows its host's), whether the effect is active at start, the analog
// I/O mode and the knob mode.
class SolvenarOptionsPanel : public ConfigPanel, public IncDecSlideLabel::Listener
{
public:
    static constexpr int kTempoWidth = 80;
    static constexpr int kTempoHeight = 32;

    SolvenarOptionsPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);
    ~SolvenarOptionsPanel() override;
    void resized() override;
    void incDecLabelValueChanged(IncDecSlideLabel* label) override;

    widgets::SmallLabel tempoCaption{{}};
    IncDecSlideLabel tempo;
    widgets::SmallLabel hostTempoNote{"Using BPM from Host"};
    widgets::LabeledOnOffButton activeAtStart{"FX Active At Start"};
    widgets::SmallLabel analogCaption{{}};
    juce::ComboBox analogIo;
    widgets::SmallLabel knobCaption{{}};
    juce::ComboBox knobMode;

protected:
    void valueArrived(const juce::Identifier& id, int value) override;

private:
    bool standalone = false;
    int tempoStep = 1;
};

// A fixed explanation of what the page holds.
class SolvenarInfoPanel : public vostrel::Panel
{
public:
    void resized() override;

    widgets::SmallLabel text{{}};
};

// One control input port: its mode decides what shows (the CV levels and
// their graph, the expression graph, or the footswitch's state and
// destination); the port's live input shows every 33 ms.
class SolvenarControlInputConfigPanel : public ConfigPanel, public IncDecSlideLabel::Listener, public juce::Timer
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr double kMillivoltsPerVolt = 1000.0;
    static constexpr double kCvFullScale = 5.5;
    static constexpr double kExpressionFullScale = 4.0;
    static constexpr int kGraphHeight = 200;
    static constexpr int kLedSize = 20;
    static constexpr float kWordFullScale = 32767.0f;
    enum Mode : int
    {
        kOff = 0,
        kCv = 1,
        kExpression = 2,
        kFootswitch = 3,
    };

    SolvenarControlInputConfigPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face, int port);
    ~SolvenarControlInputConfigPanel() override;
    void resized() override;
    void incDecLabelValueChanged(IncDecSlideLabel* label) override;
    // The port's live input.
    void timerCallback() override;

    const int port;
    const ControlInputSettings& ids;
    widgets::SmallLabel modeCaption{{}};
    juce::ComboBox mode;
    widgets::SmallLabel destinationCaption{{}};
    juce::ComboBox destination;
    widgets::SmallLabel zeroCaption{{}};
    IncDecSlideLabel zero;
    widgets::SmallLabel maximumCaption{{}};
    IncDecSlideLabel maximum;
    widgets::SmallLabel footswitchCaption{"Footswitch Pressed"};
    widgets::Led footswitch;
    CVGraphValueLinearZeroMax cvGraph;
    brennic::CVGraphValueLinear expressionGraph;

protected:
    void valueArrived(const juce::Identifier& id, int value) override;
    void choiceMade(juce::ComboBox& box) override;

private:
    void setUpLevel(IncDecSlideLabel& label, juce::Label& caption, const juce::Identifier& id);
    // The CV line's lower end keeps the zero level in its middle.
    void followLevels();
};
} // namespace linqora::solvenar
