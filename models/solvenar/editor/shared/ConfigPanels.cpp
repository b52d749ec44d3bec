/*
 * Keeps the controls of the settings panels and the stored settings in step. Constructors bind
 * boxes and switches to identifiers and then register those for changes. A stored value enters
 * through valueChanged, which updates the bound control silently and then calls valueArrived for
 * whatever a panel handles itself. A user's change leaves through the control callbacks and
 * setValueFromGui. Layout cuts rows off the top of one shrinking area, so the order of calls in
 * resized is the order on screen.
 */
#include "models/solvenar/editor/shared/ConfigPanels.h"

#include "models/solvenar/editor/shared/SolvenarIndicators.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
constexpr int kLevelGraphHue = 7;
constexpr double kLevelInterval = 0.01;
constexpr double kTempoInterval = 0.01;

// A panel smaller than its two margins gives a negative size, which becomes 0 here.
int clampedSize(int size) { return std::max(0, size); }

// The label shows a setting's stored values divided by the entry's own step
// and by `unit`, from the default on, and the caption its long name; answers
// the step.
int setUpValueLabel(SolvenarDataObject& data, IncDecSlideLabel& label, juce::Label& caption,
                    const juce::Identifier& id, double unit, double interval, const juce::String& suffix)
{
    caption.setText(data.getParameterName(id), juce::dontSendNotification);
    int offset = 0;
    int step = 1;
    // The step is a divisor below and in the callers, so a missing or zero one counts as 1.
    if (! data.getEntryScaling(id, offset, step) || step == 0)
        step = 1;
    int minimum = 0;
    int maxValue = 0;
    int defaultValue = 0;
    data.getRange(id, minimum, maxValue);
    data.getDefaultValue(id, defaultValue);
    // With a step of 100 and a unit of 1, a stored 12000 is shown as 120.
    const double divisor = step * unit;
    label.setRange(minimum / divisor, maxValue / divisor, interval);
    label.setTextValueSuffix(suffix);
    // Silent, so that showing the default is not taken for an edit and written back.
    label.setValue(defaultValue / divisor, juce::dontSendNotification);
    return step;
}
} // namespace

// Takes the strip out of the caller's area. Once the area is used up, further rows get height 0
// instead of running past the panel's bottom.
juce::Rectangle<int> cutConfigTop(juce::Rectangle<int>& area, int height)
{
    return area.removeFromTop(std::min(area.getHeight(), height));
}

juce::Rectangle<int> configContentArea(const juce::Component& panel)
{
    return {kConfigMargin, kConfigMargin, clampedSize(panel.getWidth() - 2 * kConfigMargin),
            clampedSize(panel.getHeight() - 2 * kConfigMargin)};
}

// Puts the caption on the left and the control on the right of one row, then removes the row and a
// gap from the area. Without a preferred size the control fills its column; with one it keeps that
// size and is centred in its part of the row.
void layOutConfigRow(juce::Rectangle<int>& area, juce::Component& caption, juce::Component& control,
                     std::optional<RowControlSize> preferred)
{
    int rowHeight = kConfigRowHeight;
    // Only tallerRows lets the row grow to the control. Otherwise a control of 30 in a row of 24
    // starts 3 px above the row and ends 3 px below it.
    if (preferred && preferred->tallerRows)
        rowHeight = std::max(rowHeight, preferred->height);
    const auto row = cutConfigTop(area, rowHeight);
    const int r = row.getHeight();
    if (! preferred)
    {
        const int c = std::min(row.getWidth(), kConfigControlWidth);
        caption.setBounds(row.getX(), row.getY(), row.getWidth() - c, r);
        // Leaves 2 px free on each side: a column of 100 gives a control 96 wide.
        control.setBounds(caption.getRight() + 2, row.getY() + 2, clampedSize(c - 4), clampedSize(r - 4));
    }
    else
    {
        const int c = std::min(row.getWidth(), preferred->width);
        caption.setBounds(row.getX(), row.getY(), row.getWidth() - c, r);
        control.setBounds(row.getRight() - c + (c - preferred->width) / 2, row.getY() + (r - preferred->height) / 2,
                          preferred->width, preferred->height);
    }
    cutConfigTop(area, kConfigRowGap);
}

// Starts with no identifiers to listen to, since the derived constructors have yet to bind their
// controls; they add them afterwards.
ConfigPanel::ConfigPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& editorFace)
    : editor_core::MachineDataObject::Listener<int>(processor, editorFace.settings, {}), face(editorFace)
{
}

// Fills the box with one item for each value in the setting's range and selects the default. The
// caption may be null. The binding keeps a plain pointer, so the box must stay at its address as
// long as the panel uses it.
void ConfigPanel::bindComboBox(juce::ComboBox& box, juce::Label* caption, const juce::Identifier& id)
{
    auto& data = settings();
    if (caption != nullptr)
        caption->setText(data.getParameterName(id), juce::dontSendNotification);
    int minimum = 0;
    // Below the minimum, so the loop adds no items if getRange leaves both values untouched.
    int maximum = -1;
    data.getRange(id, minimum, maximum);
    for (int v = minimum; v <= maximum; ++v)
    {
        // The editor face may supply the texts; without that hook the number itself is shown. An
        // empty text leaves its value out of the list.
        const auto text = face.valueText ? face.valueText(data, id, v) : juce::String(v);
        if (text.isNotEmpty())
            box.addItem(text, v + kComboIdOffset);
    }
    int defaultValue = 0;
    // Item ids are shifted by kComboIdOffset because JUCE reserves id 0 for "nothing selected",
    // while 0 is a possible setting value.
    if (data.getDefaultValue(id, defaultValue))
        box.setSelectedId(defaultValue + kComboIdOffset, juce::dontSendNotification);
    box.addListener(this);
    bindings.push_back({id, &box, nullptr});
}

void ConfigPanel::bindSwitch(juce::Button& button, const juce::Identifier& id)
{
    button.setButtonText(settings().getParameterName(id));
    int defaultValue = 0;
    if (settings().getDefaultValue(id, defaultValue))
        button.setToggleState(defaultValue != 0, juce::dontSendNotification);
    // JUCE flips the state before it calls the listener, so buttonClicked already reads the new
    // state.
    button.setClickingTogglesState(true);
    button.addListener(this);
    bindings.push_back({id, nullptr, &button});
}

// Call this after the last bind call of a constructor, since it passes on only the bindings made
// so far.
void ConfigPanel::watchBoundIdentifiers()
{
    std::vector<juce::Identifier> ids;
    for (const auto& binding : bindings)
        ids.push_back(binding.id);
    addParameterIds(ids);
}

// Null for an identifier without a box or switch, such as the tempo or a level. The pointer goes
// into the vector, so a later bind call can invalidate it.
const ConfigPanel::Binding* ConfigPanel::bindingOf(const juce::Identifier& id) const
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.id == id; });
    return found == bindings.end() ? nullptr : &*found;
}

// Controls are set without notification; otherwise a value from the unit or a preset would come
// back through the listeners as a user's edit.
void ConfigPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (const auto* binding = bindingOf(id))
    {
        if (binding->box != nullptr)
            binding->box->setSelectedId(value + kComboIdOffset, juce::dontSendNotification);
        if (binding->button != nullptr)
            binding->button->setToggleState(value != 0, juce::dontSendNotification);
    }
    // Runs for unbound identifiers too, and after the control was updated: the control input panel
    // lays itself out from the mode box's new selection.
    valueArrived(id, value);
}

void ConfigPanel::comboBoxChanged(juce::ComboBox* box)
{
    for (const auto& binding : bindings)
        if (binding.box == box)
        {
            // The value is stored before choiceMade, so a panel reacting to the choice finds the
            // setting already written.
            setValueFromGui(binding.id, box->getSelectedId() - kComboIdOffset);
            choiceMade(*box);
            return;
        }
}

void ConfigPanel::buttonClicked(juce::Button* button)
{
    for (const auto& binding : bindings)
        if (binding.button == button)
        {
            setValueFromGui(binding.id, button->getToggleState() ? 1 : 0);
            return;
        }
}

SolvenarMidiChannelPanel::SolvenarMidiChannelPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face)
    : ConfigPanel(processor, face)
{
    addAndMakeVisible(caption);
    addAndMakeVisible(channel);
    // Without a row the box is still shown, but it stays empty and bound to nothing.
    if (! face.midiChannelRows.empty())
        bindComboBox(channel, &caption, face.midiChannelRows.front());
    watchBoundIdentifiers();
}

void SolvenarMidiChannelPanel::resized()
{
    auto area = configContentArea(*this);
    layOutConfigRow(area, caption, channel);
}

SolvenarMidiPortConfigPanel::SolvenarMidiPortConfigPanel(SolvenarProcessorBase& processor,
                                                         const SolvenarEditorFace& face)
    : ConfigPanel(processor, face)
{
    const auto& rows = face.midiPortRows;
    // The first kBoxes rows become combo boxes and the one after them the switch; further rows are
    // ignored. Captions and boxes grow together, so resized can pair them by index.
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(kBoxes); ++i)
    {
        captions.push_back(std::make_unique<widgets::SmallLabel>(juce::String()));
        boxes.push_back(std::make_unique<juce::ComboBox>());
        addAndMakeVisible(*captions.back());
        addAndMakeVisible(*boxes.back());
        // The binding stays valid while the vector grows, because the box itself lives on the
        // heap.
        bindComboBox(*boxes.back(), captions.back().get(), rows[i]);
    }
    addAndMakeVisible(parameterInput);
    if (rows.size() > static_cast<size_t>(kBoxes))
        bindSwitch(parameterInput, rows[kBoxes]);
    watchBoundIdentifiers();
}

void SolvenarMidiPortConfigPanel::resized()
{
    auto area = configContentArea(*this);
    for (size_t i = 0; i < boxes.size(); ++i)
        layOutConfigRow(area, *captions[i], *boxes[i]);
    parameterInput.setBounds(cutConfigTop(area, kConfigSwitchHeight));
}

SolvenarMidiSyncPanel::SolvenarMidiSyncPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face)
    : ConfigPanel(processor, face)
{
    // The order must match face.midiSyncRows, as both are read with the same index.
    static const char* const names[kSwitches] = {"Clock Receive", "Clock Send", "Program Change Receive",
                                                 "Program Change Send"};
    for (size_t i = 0; i < face.midiSyncRows.size() && i < static_cast<size_t>(kSwitches); ++i)
    {
        switches.push_back(std::make_unique<widgets::LabeledOnOffButton>(names[i]));
        addAndMakeVisible(*switches.back());
        bindSwitch(*switches.back(), face.midiSyncRows[i]);
    }
    watchBoundIdentifiers();
}

void SolvenarMidiSyncPanel::resized()
{
    auto area = configContentArea(*this);
    for (size_t i = 0; i < switches.size(); ++i)
    {
        // Sets the two clock switches apart from the two program change switches.
        if (i == 2)
            cutConfigTop(area, kConfigSwitchGap);
        switches[i]->setBounds(cutConfigTop(area, kConfigSwitchHeight));
    }
}

// The wrapper type is read once here, and resized uses it to show either the tempo control or the
// note about the host's tempo.
SolvenarOptionsPanel::SolvenarOptionsPanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face)
    : ConfigPanel(processor, face),
      standalone(processor.getWrapper() == juce::AudioProcessor::wrapperType_Standalone)
{
    const auto& rows = face.optionRows;
    for (juce::Component* c : {static_cast<juce::Component*>(&tempoCaption), static_cast<juce::Component*>(&tempo),
                               static_cast<juce::Component*>(&hostTempoNote),
                               static_cast<juce::Component*>(&activeAtStart),
                               static_cast<juce::Component*>(&analogCaption),
                               static_cast<juce::Component*>(&analogIo), static_cast<juce::Component*>(&knobCaption),
                               static_cast<juce::Component*>(&knobMode)})
        addAndMakeVisible(c);
    hostTempoNote.setJustificationType(juce::Justification::centredRight);
    // Rows are used by position, so with fewer than four none of them is bound.
    if (rows.size() >= 4)
    {
        tempoStep = setUpValueLabel(settings(), tempo, tempoCaption, rows[0], 1.0, kTempoInterval, " BPM");
        tempo.addListener(this);
        bindSwitch(activeAtStart, rows[1]);
        bindComboBox(analogIo, &analogCaption, rows[2]);
        bindComboBox(knobMode, &knobCaption, rows[3]);
        // The tempo label is no box or switch and so has no binding; watchBoundIdentifiers would
        // miss it.
        addParameterIds({rows[0]});
    }
    watchBoundIdentifiers();
}

SolvenarOptionsPanel::~SolvenarOptionsPanel() { tempo.removeListener(this); }

void SolvenarOptionsPanel::valueArrived(const juce::Identifier& id, int value)
{
    if (! face.optionRows.empty() && id == face.optionRows[0])
        tempo.setValue(static_cast<float>(value) / static_cast<float>(tempoStep), juce::dontSendNotification);
}

void SolvenarOptionsPanel::incDecLabelValueChanged(IncDecSlideLabel* label)
{
    // Reverses the scaling of valueArrived and drops any fraction: with a step of 100, a label at
    // 120.5 writes 12050, which comes back as 120.5.
    if (label == &tempo && ! face.optionRows.empty())
        setValueFromGui(face.optionRows[0], static_cast<int>(std::trunc(tempo.getValue() * tempoStep)));
}

void SolvenarOptionsPanel::resized()
{
    auto area = configContentArea(*this);
    // Both tempo variants are visible children, so the unused one is hidden by giving it empty
    // bounds.
    if (standalone)
    {
        layOutConfigRow(area, tempoCaption, tempo, RowControlSize{kTempoWidth, kTempoHeight, true});
        hostTempoNote.setBounds({});
    }
    else
    {
        const int height = std::min(area.getHeight(), kTempoHeight);
        tempoCaption.setBounds(area.getX(), area.getY(), std::min(area.getWidth(), kTempoWidth), height);
        hostTempoNote.setBounds(tempoCaption.getRight(), area.getY(), area.getRight() - tempoCaption.getRight(),
                                height);
        tempo.setBounds({});
        area.removeFromTop(height);
    }
    activeAtStart.setBounds(cutConfigTop(area, kConfigSwitchHeight));
    cutConfigTop(area, kConfigSwitchGap);
    layOutConfigRow(area, analogCaption, analogIo);
    layOutConfigRow(area, knobCaption, knobMode);
}

void SolvenarInfoPanel::resized()
{
    text.setBounds(kConfigMargin, kConfigMargin, clampedSize(getWidth() - 2 * kConfigMargin),
                   clampedSize(getHeight() - 2 * kConfigMargin));
}

// The port number is clamped before it picks the identifiers, so -1 selects port 0 and a number
// past the end the last port.
SolvenarControlInputConfigPanel::SolvenarControlInputConfigPanel(SolvenarProcessorBase& processor,
                                                                 const SolvenarEditorFace& face, int portNumber)
    : ConfigPanel(processor, face), port(std::clamp(portNumber, 0, SolvenarEditorFace::kPorts - 1)),
      ids(face.controlInputs[static_cast<size_t>(port)])
{
    for (juce::Component* c :
         {static_cast<juce::Component*>(&modeCaption), static_cast<juce::Component*>(&mode),
          static_cast<juce::Component*>(&destinationCaption), static_cast<juce::Component*>(&destination),
          static_cast<juce::Component*>(&zeroCaption), static_cast<juce::Component*>(&zero),
          static_cast<juce::Component*>(&maximumCaption), static_cast<juce::Component*>(&maximum),
          static_cast<juce::Component*>(&footswitchCaption), static_cast<juce::Component*>(&footswitch),
          static_cast<juce::Component*>(&cvGraph), static_cast<juce::Component*>(&expressionGraph)})
        addAndMakeVisible(c);
    bindComboBox(mode, &modeCaption, ids.mode);
    bindComboBox(destination, &destinationCaption, ids.destination);
    setUpLevel(zero, zeroCaption, ids.zero);
    setUpLevel(maximum, maximumCaption, ids.maximum);

    styleLed(footswitch);
    footswitch.state = 0;

    cvGraph.range = kCvFullScale;
    cvGraph.firstVoltage = zero.getValue();
    cvGraph.secondVoltage = maximum.getValue();
    cvGraph.leftCaption = {};
    cvGraph.rightCaption = "Max";
    cvGraph.showLabels = true;
    cvGraph.showDot = true;
    cvGraph.setHue(kLevelGraphHue);

    expressionGraph.range = kExpressionFullScale;
    // This line is fixed at half the full scale on either side of zero; followLevels moves only
    // the CV graph.
    expressionGraph.firstVoltage = -kExpressionFullScale / 2.0;
    expressionGraph.secondVoltage = kExpressionFullScale / 2.0;
    expressionGraph.leftCaption = "Up";
    expressionGraph.rightCaption = "Down";
    expressionGraph.showLabels = false;
    expressionGraph.showDot = false;
    expressionGraph.setHue(kLevelGraphHue);

    // Lists all four identifiers, since the two levels have no binding and watchBoundIdentifiers
    // is not called here.
    addParameterIds({ids.mode, ids.zero, ids.maximum, ids.destination});
    // Started last, when the graphs and the LED that the callback changes are set up.
    startTimer(kTimerMs);
}

SolvenarControlInputConfigPanel::~SolvenarControlInputConfigPanel()
{
    stopTimer();
    zero.removeListener(this);
    maximum.removeListener(this);
}

void SolvenarControlInputConfigPanel::setUpLevel(IncDecSlideLabel& label, juce::Label& caption,
                                                 const juce::Identifier& id)
{
    setUpValueLabel(settings(), label, caption, id, kMillivoltsPerVolt, kLevelInterval, " V");
    label.addListener(this);
}

// Redraws the CV line only if an end has moved, so repeated values cost no repaint.
void SolvenarControlInputConfigPanel::followLevels()
{
    // Mirrors the maximum about the zero level, which puts zero in the middle of the line: zero 1
    // V and maximum 4 V give a lower end of -2 V. If the clamp cuts the lower end, zero is no
    // longer the middle.
    const double lower = std::clamp(2.0 * zero.getValue() - maximum.getValue(), -kCvFullScale, kCvFullScale);
    const double upper = maximum.getValue();
    if (lower == cvGraph.firstVoltage && upper == cvGraph.secondVoltage)
        return;
    cvGraph.firstVoltage = lower;
    cvGraph.secondVoltage = upper;
    cvGraph.repaint();
}

void SolvenarControlInputConfigPanel::valueArrived(const juce::Identifier& id, int value)
{
    if (id == ids.mode)
        resized();
    else if (id == ids.zero || id == ids.maximum)
    {
        (id == ids.zero ? zero : maximum).setValue(value / kMillivoltsPerVolt, juce::dontSendNotification);
        // The label was set silently, so no callback will move the graph; it has to happen here.
        followLevels();
    }
}

// Switches to the new mode's rows as soon as the user chooses, without waiting for the value to be
// reported back.
void SolvenarControlInputConfigPanel::choiceMade(juce::ComboBox& box)
{
    if (&box == &mode)
        resized();
}

void SolvenarControlInputConfigPanel::incDecLabelValueChanged(IncDecSlideLabel* label)
{
    // Only the two level labels have this listener, so any label other than zero is the maximum.
    const auto& id = label == &zero ? ids.zero : ids.maximum;
    setValueFromGui(id, static_cast<int>(std::trunc(label->getValue() * kMillivoltsPerVolt)));
}

// Polls the live words and repaints a graph or the LED only when its own value has changed.
// Without a realtimeWord hook there is nothing to read.
void SolvenarControlInputConfigPanel::timerCallback()
{
    if (! face.realtimeWord)
        return;
    const auto liveOf = [&](int word) {
        return static_cast<double>(static_cast<float>(face.realtimeWord(word)) / kWordFullScale);
    };
    const double cv = liveOf(ids.cvWord);
    if (cv != cvGraph.dotPosition)
    {
        cvGraph.dotPosition = cv;
        cvGraph.repaint();
    }
    const double expression = liveOf(ids.expressionWord);
    if (expression != expressionGraph.dotPosition)
    {
        expressionGraph.dotPosition = expression;
        expressionGraph.repaint();
    }
    // The cast to 16 bits keeps a negative word from carrying sign bits into the shift. With
    // status word 4 and bit 2, (4 >> 2) & 1 gives 1, pressed.
    const int pressed = (static_cast<uint16_t>(face.realtimeWord(face.statusWord)) >> ids.footswitchBit) & 1;
    if (pressed != footswitch.state)
    {
        footswitch.state = pressed;
        footswitch.repaint();
    }
}

void SolvenarControlInputConfigPanel::resized()
{
    auto area = configContentArea(*this);
    // Everything but the mode row is first collapsed to nothing, and then the chosen mode's
    // controls get their bounds. A control added to the panel must join this list, or it stays
    // where an earlier mode put it.
    for (juce::Component* c :
         {static_cast<juce::Component*>(&destinationCaption), static_cast<juce::Component*>(&destination),
          static_cast<juce::Component*>(&zeroCaption), static_cast<juce::Component*>(&zero),
          static_cast<juce::Component*>(&maximumCaption), static_cast<juce::Component*>(&maximum),
          static_cast<juce::Component*>(&footswitchCaption), static_cast<juce::Component*>(&footswitch),
          static_cast<juce::Component*>(&cvGraph), static_cast<juce::Component*>(&expressionGraph)})
        c->setBounds({});
    layOutConfigRow(area, modeCaption, mode);
    switch (mode.getSelectedId() - kComboIdOffset)
    {
        case kCv:
            // Leaves an empty row between the mode and the controls that depend on it.
            cutConfigTop(area, kConfigRowHeight);
            layOutConfigRow(area, zeroCaption, zero);
            layOutConfigRow(area, maximumCaption, maximum);
            cvGraph.setBounds(cutConfigTop(area, kGraphHeight));
            break;
        case kExpression:
            cutConfigTop(area, kConfigRowHeight);
            expressionGraph.setBounds(cutConfigTop(area, kGraphHeight));
            break;
        case kFootswitch:
            cutConfigTop(area, kConfigRowHeight);
            // tallerRows is set, so the row grows if the LED is higher than a normal one.
            layOutConfigRow(area, footswitchCaption, footswitch, RowControlSize{kLedSize, kLedSize, true});
            layOutConfigRow(area, destinationCaption, destination);
            break;
        // Any other mode, or no selection, shows the mode row alone.
        default:
            break;
    }
}
} // namespace linqora::solvenar
