/*
 * Connects the header's controls to the current preset and lays out the page around them. An edit
 * runs from a control's callback through send to the data object; a stored value arrives in
 * valueChanged, which sets the knobs and the button without notification, so it is not sent again.
 * Stored values carry the step above the low 8 bits, hence the shifts by kListShift both ways. The
 * output gain box also depends on the analog switch, whose state refreshOutputGain reads from the
 * button.
 */
#include "models/solvenarfx/editor/PresetEditor.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/ModulationTab.h"
#include "models/solvenarfx/editor/WaveformPanel.h"
#include "models/solvenarfx/model/Sound.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr int kWaveformColourId = 0x2000100;
constexpr juce::uint32 kWaveformBackground = 0xFF131313;
constexpr juce::uint32 kSeparatorColour = 0xFF646464;
constexpr int kRightOfKnob = 34;
// A juce::ComboBox keeps id 0 for "nothing selected", so item ids start at 1 and an id is the list
// index plus one.
constexpr int kFirstItemId = 1;

const juce::StringArray& gainTexts()
{
    // The position in this list is the stored step, and the number of texts must equal kGainItems,
    // which bounds the index in both directions.
    static const juce::StringArray texts{"0 dB", "+6 dB", "+12 dB", "+18 dB", "+24 dB"};
    return texts;
}

// Left edge, width and vertical shift of each header control.
struct Slot
{
    // Counted from the row's left edge, x0 in resized, not from the window's.
    int x;
    int width;
    int dy;
    int height;
};
constexpr Slot kVolumeLabel{0, 40, 0, PresetEditor::kControlHeight};
constexpr Slot kVolumeKnob{40, 70, 0, PresetEditor::kControlHeight};
constexpr Slot kAnalogLabel{122, 62, 0, PresetEditor::kControlHeight};
constexpr Slot kAnalogButton{193, 16, 7, 8};
constexpr Slot kGainLabel{241, 62, 0, PresetEditor::kControlHeight};
constexpr Slot kGainBox{309, 62, 0, PresetEditor::kControlHeight};
} // namespace

PresetEditor::PresetEditor(SolvenarAudioProcessor& owner, const solvenar::SolvenarEditorFace& face)
    : editor_core::MachineDataObject::Listener<int>(owner, &owner.getSound(), {}), processor(owner),
      presetNamePanel(owner, face),
      waveformPanel(std::make_unique<WaveformPanel>(owner))
{
    hue = kHue;
    addAndMakeVisible(presetNamePanel);
    // The panel is held as a plain juce::Component, so its hue has to be reached through a cast.
    if (auto* hued = dynamic_cast<widgets::HasHue*>(waveformPanel.get()))
        hued->setHue(kHue);
    waveformPanel->setColour(kWaveformColourId, juce::Colour(kWaveformBackground));
    addAndMakeVisible(*waveformPanel);

    addAndMakeVisible(tabs);
    // The order matters: getEffectsList and getModulation fetch their pages by the indices 0 and 1
    // and dereference the result of the cast.
    tabs.addTab("SOLVENAR+FX", juce::Colour(kTabColour), new EffectsListTab(owner));
    tabs.addTab("MODULATION", juce::Colour(kTabColour), new ModulationTab(owner));
    tabs.setTabBarDepth(kTabDepth);
    tabs.setColour(kTabBackgroundColourId, juce::Colour(kBackground));

    // Added after the tabs, so the header controls lie in front where the two overlap.
    for (auto* label : {&volumeLabel, &balanceLabel, &analogModeLabel})
        addAndMakeVisible(*label);
    for (auto* knob : {&volumeKnob, &balanceKnob})
    {
        knob->setColour(widgets::BaseKnob::backgroundColourId, juce::Colour(0x00000000u));
        knob->setValueLabelPosition(juce::Justification(kRightOfKnob));
        knob->setOpaque(false);
        addAndMakeVisible(*knob);
    }
    // Must follow the loop, which makes both knobs visible. The balance knob is still wired and
    // follows the data, but it is not shown.
    balanceKnob.setVisible(false);
    addAndMakeVisible(analogModeButton);
    addAndMakeVisible(outputGainLabel);
    outputGainBox.addItemList(gainTexts(), kFirstItemId);
    outputGainBox.setTooltip(juce::translate("Sets the output gain."));
    outputGainBox.setColour(kComboBackgroundId, widgets::hueColourOf(*this, kHue, 3));
    outputGainBox.setOpaque(true);
    addAndMakeVisible(outputGainBox);
    for (auto& separator : separators)
    {
        separator.setInterceptsMouseClicks(false, false);
        separator.setColour(widgets::RectangleWidget::kColourId, juce::Colour(kSeparatorColour));
        addAndMakeVisible(separator);
    }

    volumeKnob.onValueChange = [this] {
        // The fraction is dropped before the shift: a knob at 5 sends 5 * 256 = 1280.
        send(Preset_DistPresetVolume, static_cast<int>(volumeKnob.getValue()) << kListShift);
    };
    balanceKnob.onValueChange = [this] {
        send(Preset_MenuBalance, static_cast<int>(balanceKnob.getValue()) << kListShift);
    };
    analogModeButton.setClickingTogglesState(true);
    // The button toggles before onClick runs, so this reads the new state.
    analogModeButton.onClick = [this] { send(Preset_AnalogMode, (analogModeButton.getToggleState() ? 1 : 0) << kListShift); };
    outputGainBox.onChange = [this] {
        const int index = outputGainBox.getSelectedItemIndex();
        // The index is -1 when the text matches no item. The "N/A" text set in refreshOutputGain
        // also ends up here, and this check keeps it from being written to the preset.
        if (index >= 0 && index < kGainItems)
            send(Preset_OutputGain, index << kListShift);
    };

    addParameterIds({Preset_DistPresetVolume, Preset_MenuBalance, Preset_AnalogMode});
    addParameterIds({Preset_OutputGain});
    // The volume's change highlight fades as the panels' highlights do.
    startTimer(kHighlightMs);
}

PresetEditor::~PresetEditor() { stopTimer(); }

EffectsListTab& PresetEditor::getEffectsList() const
{
    return *dynamic_cast<EffectsListTab*>(tabs.getTabContentComponent(0));
}

ModulationTab& PresetEditor::getModulation() const
{
    return *dynamic_cast<ModulationTab*>(tabs.getTabContentComponent(1));
}

void PresetEditor::send(const juce::Identifier& id, int value)
{
    // Without a data object the edit is dropped.
    if (auto* data = getDataObject())
        data->setValueFromGui(id, value);
}

void PresetEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == Preset_DistPresetVolume)
        volumeKnob.setValueFromModel(value >> kListShift, juce::dontSendNotification);
    else if (id == Preset_MenuBalance)
        balanceKnob.setValueFromModel(value >> kListShift, juce::dontSendNotification);
    else if (id == Preset_AnalogMode)
    {
        // The button must be set first, because refreshOutputGain decides by its state.
        analogModeButton.setToggleState(value != 0, juce::dontSendNotification);
        refreshOutputGain();
    }
    else if (id == Preset_OutputGain)
        refreshOutputGain();
}

void PresetEditor::refreshOutputGain()
{
    if (analogModeButton.getToggleState())
    {
        outputGainBox.setEnabled(false);
        outputGainBox.setText("N/A", juce::sendNotificationAsync);
        return;
    }
    outputGainBox.setEnabled(true);
    int value = 0;
    // With no data object or no stored value, the box stays enabled and its text is left as it is.
    auto* data = getDataObject();
    if (data == nullptr || ! data->getValue(Preset_OutputGain, value))
        return;
    // A stored 768 gives index 3, id 4 and "+18 dB". A value of 1280 gives index 5, outside the
    // list, so id 0 clears the selection. The division rounds toward zero, so -100 counts as index
    // 0, where a shift would give -1.
    const int index = value / (1 << kListShift);
    outputGainBox.setSelectedId(index >= 0 && index < kGainItems ? index + kFirstItemId : 0,
                                juce::dontSendNotification);
}

void PresetEditor::timerCallback()
{
    // At 1/30 per tick and 33 ms between ticks, thirty ticks take 990 ms.
    volumeKnob.updateChangeHighlight(kHighlightStep);
    balanceKnob.updateChangeHighlight(kHighlightStep);
}

void PresetEditor::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(kBackground));
    g.setColour(findColour(kBackgroundColourId));
    g.fillRect(0, 0, w, std::min(h, kStripHeight));
    if (w > 0)
    {
        g.setColour(juce::Colour(kLineColour));
        g.fillRect(0, h - kWaveformHeight, w, 1);
        g.fillRect(0, std::min(h, kStripHeight), w, 1);
    }
}

void PresetEditor::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto place = [](juce::Component& child, int x, int y, int width, int height) {
        child.setBounds(x, y, std::max(0, width), std::max(0, height));
    };
    // For a height of 700, s is 34, b is 210 and m, the part left for the tabs, is 452. The tabs
    // then run from y = 56 to 490, exactly where the waveform panel starts. When space runs short
    // the waveform keeps its share first, and place turns negative sizes into empty ones.
    const int s = std::min(h - 4, kStripHeight);
    place(presetNamePanel, 5, 4, w - 10, s - 4);
    const int rest = h - 4 - s;
    const int b = std::min(rest, kWaveformHeight);
    const int m = rest - b;
    place(*waveformPanel, 5, s + 4 + m, w - 10, b - 4);
    place(tabs, 1, s + 22, w - 2, m - 18);

    const int r = std::min(h - kStripHeight, kHeaderHeight) - 4;
    // With the full header r is 41, so the row sits at 36 + 9 = 45, level with kSeparatorTop.
    const int y0 = 36 + (r - kControlHeight) / 2;
    const int inset = std::min(w - 4, kNarrowInset);
    // Below kWideEnough the row keeps its 395 pixels and is centred in what is left: at a width of
    // 306, x0 is 9 - 50 = -41. At 406 both branches give 9, so the row does not jump.
    const int x0 = w >= kWideEnough ? kRowLeft : inset + 2 + (std::min(w - 4 - inset, kRowWidth) - kRowWidth) / 2;
    const auto row = [&](juce::Component& child, const Slot& slot) {
        place(child, x0 + slot.x, y0 + slot.dy, slot.width, slot.height);
    };
    row(volumeLabel, kVolumeLabel);
    row(volumeKnob, kVolumeKnob);
    row(analogModeLabel, kAnalogLabel);
    row(analogModeButton, kAnalogButton);
    row(outputGainLabel, kGainLabel);
    row(outputGainBox, kGainBox);
    // The balance controls take no room in the row; empty bounds keep the label, which is not
    // hidden, from showing.
    balanceLabel.setBounds(0, 0, 0, 0);
    balanceKnob.setBounds(0, 0, 0, 0);
    for (size_t i = 0; i < separators.size(); ++i)
        separators[i].setBounds(kSeparatorX[i], kSeparatorTop, 1, kControlHeight);
}
} // namespace linqora::solvenarfx
