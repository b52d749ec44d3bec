/*
 * Values travel two ways between the controls and the sound's data object. A user's change goes
 * through writeKnob or changeListenerCallback, is scaled and is handed to setValueFromGui; a
 * change in the data object arrives in valueChanged, is unscaled and is put on the matching
 * control. bindParameters has to run before either way works, because it fills the identifiers and
 * registers them; until then writeKnob writes nothing. A timer separately polls the live LFO value
 * and the modulation rings, which never pass through the data object's values.
 */
#include "models/solvenar/editor/panels/LFOPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/StockValueTexts.h"

#include <array>

namespace linqora::solvenar
{
namespace
{
constexpr int kRightColumn = 266;
constexpr int kSelectorWidth = 200;
constexpr int kSelectorHeight = 20;
constexpr int kVisualizerWidth = 262;
constexpr int kVisualizerHeight = 148;
constexpr int kRow = 80;
constexpr int kLabel = 16;
constexpr int kDestinationColumn = 270;
constexpr int kDestinationIndent = 20;
constexpr int kDestinationTop = 2;
constexpr int kRowControl = 54;
constexpr int kColumn = 90;
// Wider than a 90 pixel column on purpose of the arithmetic below: a centred label may overhang
// its column by 15 pixels on each side.
constexpr int kCentredLabelWidth = 120;
constexpr int kSpeedKnob = 53;
constexpr int kMultiplierKnob = 55;
constexpr int kStartPhaseKnob = 53;
constexpr int kFadeControl = 54;
constexpr int kTriggerButtonWidth = 41;
constexpr int kTriggerButtonHeight = 24;
// The plate behind waveform buttons, picture and trigger buttons.
constexpr int kPlateSide = 16;
constexpr int kPlateVertical = 36;
// Divides the live LFO word for the picture, so a word of 32767 becomes 1.0 and 0 stays 0.
constexpr float kLfoFullScale = 32767.0f;
} // namespace

// The listener base starts with an empty identifier list, so no parameter is followed until
// bindParameters adds them. The destination row is tied to the LFO as its source here, but its two
// parameters also come later.
LFOPanel::LFOPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound, int largestMultiplierEntry)
    : editor_core::MachineDataObject::Listener<int>(owner, &sound, {}), processor(owner),
      destinationRow(owner, {}, sound, SolvenarPresetModel::instance(), SolvenarPresetModel::kLfoSource, {}, false,
                     0.25f),
      multiplierKnob("Multiplier", largestMultiplierEntry, widgets::powerOfTwoText, widgets::valueGroupIcon),
      popupMenu(sound, SolvenarPresetModel::instance()), data(sound)
{
    visualizer.showCurrentValue = true;
    visualizer.setTooltip("The LFO waveform.");
    addAndMakeVisible(visualizer);

    startPhaseKnob.setTooltip("Sets the wave phase where the LFO will start when triggered.");
    multiplierKnob.setTooltip("Sets LFO sync mode, and multiplies the speed by an integer factor. Prefix (x) syncs "
                              "the LFO to the tempo and (.) lets the LFO run free.");
    speedKnob.setTooltip("Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by "
                         "using negative values.");
    modeSelector.layoutMode = 0;
    modeSelector.labelPlacement = 4;
    modeSelector.buttonBounds = {0, 0, kTriggerButtonWidth, kTriggerButtonHeight};
    modeSelector.addChangeListener(this);
    fadeControl.setTooltip("Fades the LFO modulation in or out. Positive values for fade-out, negative values for "
                           "fade-in. Mid position results in no fade in/out.");

    destinationRow.setTooltip("Selects the assignable destination for the LFO.");
    destinationRow.showHighResKnob();

    waveformSelector.setSelectedWaveform(0, false);
    waveformSelector.addChangeListener(this);
    depthKnob.setCompact(true);
    depthKnob.setValueLabelPosition(juce::Justification::centredBottom);
    depthKnob.setTooltip("Change the depth of the parameter.");

    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (widgets::BaseKnob* knob : std::array<widgets::BaseKnob*, 5>{&startPhaseKnob, &fadeControl, &multiplierKnob,
                                                                      &speedKnob, &depthKnob})
    {
        knob->referToValue(wheel);
        addAndMakeVisible(knob);
    }
    addAndMakeVisible(destinationRow);
    addAndMakeVisible(waveformSelector);
    addAndMakeVisible(modeSelector);
    for (auto* label : {&startPhaseLabel, &fadeLabel, &multiplierLabel, &speedLabel, &depthLabel, &destinationLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }

    // The lambdas read the identifier members when they run, not when they are installed, so
    // bindParameters can fill them afterwards without installing the callbacks again.
    speedKnob.onValueChange = [this] { writeKnob(speedKnob, speedId); };
    multiplierKnob.onValueChange = [this] { writeKnob(multiplierKnob, multiplierId, kMultiplierWriteOffset); };
    startPhaseKnob.onValueChange = [this] {
        // The picture takes the new phase straight from the knob, so it follows the drag without
        // relying on the value coming back through valueChanged.
        visualizer.graph.settings.startPhase = static_cast<int>(startPhaseKnob.getValue());
        rebuildVisualizer();
        writeKnob(startPhaseKnob, startPhaseId);
    };
    fadeControl.onValueChange = [this] { writeKnob(fadeControl, fadeId); };
    depthKnob.onValueChange = [this] { writeKnob(depthKnob, depthId); };

    // Listening to nested children as well brings presses on the knobs and selectors to mouseDown,
    // which needs them to find the parameter under the mouse.
    addMouseListener(this, true);
    startTimer(kPanelTimerMs);
}

LFOPanel::~LFOPanel()
{
    // The timer stops while the knobs and the visualizer that its callback touches still exist.
    stopTimer();
    modeSelector.removeChangeListener(this);
    waveformSelector.removeChangeListener(this);
}

// The identifiers come first because the range calls, the destination row and the registration
// below all take them by value or look parameters up with them.
void LFOPanel::bindParameters()
{
    waveformId = Preset_LfoWaveform;
    depthId = Preset_LfoDepth1;
    destinationId = Preset_LfoDest1;
    speedId = Preset_LfoSpeed;
    multiplierId = Preset_LfoMultiplier;
    startPhaseId = Preset_LfoStartPhase;
    fadeId = Preset_LfoFade;
    modeId = Preset_LfoMode;
    applyParameterRangeToKnob(fadeControl, data, fadeId);
    applyParameterRangeToKnob(speedKnob, data, speedId);
    applyParameterRangeToKnob(multiplierKnob, data, multiplierId);
    applyParameterRangeToKnob(depthKnob, data, depthId);
    // The row's knob and depthKnob stand for the same depth parameter.
    destinationRow.setDestination(depthId, destinationId);
    // Registration comes last, when the identifiers and ranges are in place. destinationId is left
    // out because valueChanged has no branch for it; the destination row has been given it
    // instead.
    addParameterIds({waveformId, speedId, multiplierId, startPhaseId, fadeId, modeId, depthId});
}

// The offset is added after scaling, in the units of the stored word, so it does not move the
// knob's entry. With the multiplier's m x 256 + 1, entry 5 is written as 5 x 256 + 1 = 1281. An
// invalid identifier still restarts the highlight but writes nothing.
void LFOPanel::writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id, int offset)
{
    knob.updateChangeHighlight(kHighlightRestart);
    if (id.isValid())
        setValueFromGui(id, data.scaleDoubleValue(id, knob.getValue()) + offset);
}

void LFOPanel::rebuildVisualizer() { visualizer.graph.updatePath(); }

// Both selectors report here and are told apart by address. The waveform also has to reach the
// picture, which is redrawn before the value is written; the trigger mode is only written.
void LFOPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &waveformSelector)
    {
        const int waveform = waveformSelector.getSelectedWaveform();
        visualizer.graph.settings.waveform = waveform;
        rebuildVisualizer();
        setValueFromGui(waveformId, data.scaleValue(waveformId, waveform));
    }
    else if (source == &modeSelector)
    {
        setValueFromGui(modeId, data.scaleValue(modeId, modeSelector.getSelectedIndex()));
    }
}

// The raw word is unscaled once and then matched against the bound identifiers. Knobs are set with
// dontSendNotification, because a notification would run onValueChange and write the received
// value back to the data object.
void LFOPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    const int v = data.unscaleValue(id, raw);
    if (id == waveformId)
    {
        // A waveform the selector does not have shows nothing new.
        if (v >= 0 && v < static_cast<int>(waveformSelector.waveformButtons.size()))
            waveformSelector.setSelectedWaveform(v, false);
        visualizer.graph.settings.waveform = v;
        rebuildVisualizer();
    }
    else if (id == speedId)
        speedKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == multiplierId)
        // The whole word of an entry shows that entry, with or without the
        // offset a write adds.
        multiplierKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == fadeId)
        fadeControl.setValueFromModel(v, juce::dontSendNotification);
    else if (id == startPhaseId)
    {
        startPhaseKnob.setValueFromModel(v, juce::dontSendNotification);
        // The phase knob was set silently, so its callback does not update the picture and this
        // branch must.
        visualizer.graph.settings.startPhase = v;
        rebuildVisualizer();
    }
    else if (id == modeId)
    {
        rebuildVisualizer();
        modeSelector.setSelectedIndex(v, false);
    }
    else if (id == depthId)
        depthKnob.setHighResValue(v);
}

void LFOPanel::timerCallback()
{
    visualizer.setCurrentValue(static_cast<float>(processor.getRealtimeValue(SolvenarAudioProcessor::kLfoValue)) /
                               kLfoFullScale);
    // The list is built anew on each tick, as the row's active knob is asked for each time rather
    // than remembered. depthId appears twice so that both depth knobs show the same ring. An
    // identifier that is not yet bound gives the range (0, 0).
    const std::array<std::pair<widgets::BaseKnob*, juce::Identifier>, 6> rings{
        {{&startPhaseKnob, startPhaseId},
         {&speedKnob, speedId},
         {&multiplierKnob, multiplierId},
         {&fadeControl, fadeId},
         {&destinationRow.getActiveKnob(), depthId},
         {&depthKnob, depthId}}};
    for (const auto& [knob, id] : rings)
    {
        showModulation(*knob, processor, data, id);
        // The highlight that writeKnob restarted loses a thirtieth per tick; thirty ticks of 33 ms
        // make it last about one second.
        knob->updateChangeHighlight(kHighlightFadeStep);
    }
}

void LFOPanel::mouseDown(const juce::MouseEvent& e)
{
    // A press on the destination row opens the menu of the destination parameter; the menu for the
    // depth is reached through depthKnob.
    openMenuForPress(e, popupMenu,
                     {{&waveformSelector, waveformId},
                      {&startPhaseKnob, startPhaseId},
                      {&fadeControl, fadeId},
                      {&multiplierKnob, multiplierId},
                      {&speedKnob, speedId},
                      {&modeSelector, modeId},
                      {&depthKnob, depthId},
                      {&destinationRow, destinationId}});
}

void LFOPanel::paint(juce::Graphics& g)
{
    // The margins match the layout in resized. In a panel 220 high and at least 282 wide, the
    // picture is 234 x 132 with its top at y = 44; the plate grows it to 266 x 204, starting at y
    // = 8, which is exactly the right column.
    paintPlate(g, *this, visualizer.getBounds(), kPlateSide, kPlateVertical, kPlateVertical);
}

// The right column is served first and the destination row and four knob columns share what is
// left of it. Lengths are cut with min and negative ones end at 0, so a small panel shrinks areas
// to nothing instead of giving them negative sizes.
void LFOPanel::resized()
{
    const int m = kPanelMargin;
    const int a = std::max(0, getWidth() - 2 * m);
    const int b = std::max(0, getHeight() - 2 * m);

    // For a width of 650, a is 634 and c is 266, so the column's content starts at rx = 384 with
    // rw = 250, and 368 pixels remain on the left, enough for four columns of 90.
    const int c = std::min(kRightColumn, a);
    const int rx = 2 * m + a - c;
    const int rw = std::max(0, c - 2 * m);
    const int rh = std::max(0, b - 2 * m);
    const int top = 2 * m;
    const int t1 = std::min(kSelectorHeight, rh);
    const int t2 = std::min(kSelectorHeight, rh - t1);
    // Centres a selector of fixed size in the given strip: in a strip 250 wide it starts 25 pixels
    // in. The selector is not shrunk, so a narrower strip makes the offset negative and it
    // overhangs evenly.
    const auto centred = [](int x, int y, int w, int h) {
        return juce::Rectangle<int>(x + (w - kSelectorWidth) / 2, y + (h - kSelectorHeight) / 2, kSelectorWidth,
                                    kSelectorHeight);
    };
    waveformSelector.setBounds(centred(rx, top, rw, t1));
    modeSelector.setBounds(centred(rx, top + rh - t2, rw, t2));
    // What the two selector strips leave goes to the picture, which is aligned to the right of the
    // column and inset by the margin on all sides.
    const int middle = rh - t1 - t2;
    const int vw = std::min(kVisualizerWidth, rw);
    const int vh = std::min(kVisualizerHeight, middle);
    visualizer.setBounds(sized(rx + rw - vw + m, top + t1 + m, vw - 2 * m, vh - 2 * m));

    const int l = a - c;
    const int t = std::min(kRow, b);
    const int lh = std::min(kLabel, t);
    const int lc = std::min(kDestinationColumn, l);
    const int x0 = m + kDestinationIndent;
    destinationLabel.setBounds(sized(x0, m, lc - kDestinationIndent, lh));
    destinationRow.setBounds(sized(x0, lh + kDestinationTop, lc - kDestinationIndent, std::min(kRowControl, t - lh)));
    depthLabel.setBounds(sized(m + lc, m, std::min(kColumn, l - lc), lh));
    depthKnob.setBounds(sized(m + lc, m + lh, std::min(kColumn, l - lc), std::min(kRowControl, t - lh)));

    const int y0 = t + m;
    const int bh = std::min(kRow, b - t);
    const int lh2 = std::min(kLabel, bh);
    int x = m;
    int left = l;
    // Hands out columns of 90 until the width runs out: 300 pixels give 90, 90, 90 and 30, and
    // later calls would give 0. It changes only left, so the caller must move x on by the returned
    // width.
    const auto nextColumn = [&] {
        const int w = std::min(kColumn, left);
        left -= w;
        return w;
    };
    const auto centredLabel = [&](widgets::SmallLabel& label, int cx, int w) {
        // In a column of 90 the offset is (90 - 120) / 2 = -15, which keeps the label centred over
        // its knob while its text has more room than the column.
        label.setBounds(cx + (w - kCentredLabelWidth) / 2, y0 - 1 + (lh2 - kLabel) / 2, kCentredLabelWidth, kLabel);
    };
    int w = nextColumn();
    speedLabel.setBounds(sized(x, y0 - 1, w, lh2));
    speedKnob.setBounds(sized(x, y0 + lh2, w, kSpeedKnob));
    x += w;
    w = nextColumn();
    centredLabel(multiplierLabel, x, w);
    multiplierKnob.setBounds(sized(x, y0 + lh2, w, std::min(kMultiplierKnob, bh - lh2)));
    x += w;
    w = nextColumn();
    startPhaseLabel.setBounds(sized(x, y0 - 1, w, lh2));
    startPhaseKnob.setBounds(sized(x, y0 + lh2, w, std::min(kStartPhaseKnob, bh - lh2)));
    x += w;
    w = nextColumn();
    centredLabel(fadeLabel, x, w);
    fadeControl.setBounds(sized(x, y0 + lh2, w, std::min(kFadeControl, bh - lh2)));
}
} // namespace linqora::solvenar
