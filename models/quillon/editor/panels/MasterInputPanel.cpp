/*
 * Binds eight level, pan, delay and reverb controls and a mode button to the FX object's input
 * parameters. The constructor wires the controls up while the ids array is still empty;
 * listenToParameters then fills it, registers the identifiers and sets the defaults, so it has to
 * run before values can be matched. Edits go out through the bound controls, and values come back
 * through valueChanged, which picks the control by identifier. The mode value also decides which
 * captions and right-hand controls are visible. A separate watcher on the settings object
 * recolours the captions.
 */
#include "models/quillon/editor/panels/MasterInputPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace linqora::quillon
{
namespace
{
// An empty callback for the binding helpers below, whose last argument is a function taking the
// value; this panel has nothing further to do on an edit.
void nothing(double) {}

// The levels and sends are shown as the unit stores them.
int asStored(int stored) { return stored; }

constexpr int kOn = 256;
// Equals 127 * 256, the upper end of the delay and reverb sliders, which work directly in stored
// units.
constexpr int kSendMax = 32512;

// Layout: the four columns, the two rows with their caption strips, and the
// mode switch along the bottom.
constexpr int kLeft = 4;
// Added to every caption and control position in placeRow; the row heights themselves are worked
// out without it.
constexpr int kTop = 16;
constexpr int kColumn = 51;
constexpr int kRow = 72;
constexpr int kStrip = 16;
constexpr int kRowGap = 20;
constexpr int kBottom = 32;
constexpr int kSwitchX = 8;
constexpr int kSwitchW = 88;
constexpr int kSwitchCaptionW = 60;

// The three text tables share one index order, level, pan, delay, reverb, which is also the order
// of each group of four in Slot. Keep them the same length, because updateForDualMono picks
// between two of them by reference.
const char* const kStereoTexts[] = {"Level of the external input.", "Amount to pan the external input.",
                                    "Amount to send to the delay effect for external input.",
                                    "Amount to send to the reverb effect for external input."};
const char* const kLeftTexts[] = {"Level of the left external input signal.",
                                  "Amount to pan the left external input signal.",
                                  "Amount to send to the delay effect for left external input signal.",
                                  "Amount to send to the reverb effect for left external input signal."};
const char* const kRightTexts[] = {"Level of the right external input signal.",
                                   "Amount to pan the right external input signal.",
                                   "Amount to send to the delay effect for right external input signal.",
                                   "Amount to send to the reverb effect for right external input signal."};
} // namespace

// The watcher's callback captures this and recolours the captions. It is the last member declared
// in the class, so the labels and the globalMode flag are constructed before it and destroyed
// after it.
MasterInputPanel::MasterInputPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int trackNumber)
    : QuillonPanel(processor, fx, trackNumber),
      globalModeWatcher(processor, processor.getSettings(), [this](int mask) { showGlobalMode(mask); })
{
    // The four sliders and the four knobs are all handed the same preference value for their mouse
    // wheel behaviour.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (widgets::DrawnSlider* slider :
         std::initializer_list<widgets::DrawnSlider*>{&leftDelay, &rightDelay, &leftReverb, &rightReverb})
    {
        slider->setRange(0.0, kSendMax, 0.01);
        slider->referToValue(wheel);
        addAndMakeVisible(slider);
    }
    for (widgets::BaseKnob* knob : std::initializer_list<widgets::BaseKnob*>{&leftLevel, &rightLevel, &leftPan,
                                                                             &rightPan})
    {
        knob->referToValue(wheel);
        addAndMakeVisible(knob);
    }
    addCaptions({&inLR, &inR, &inL, &panLR, &panR, &panL, &revLR, &revR, &revL, &delayLR, &delayR, &delayL});

    rightLevel.setTooltip(juce::translate(kRightTexts[0]));
    rightPan.setTooltip(juce::translate(kRightTexts[1]));
    rightDelay.setTooltip(juce::translate(kRightTexts[2]));
    rightReverb.setTooltip(juce::translate(kRightTexts[3]));
    // The left controls start with the stereo texts; updateForDualMono swaps them when the mode
    // value arrives. The right controls keep theirs, as they are shown in dual mono alone.
    leftLevel.setTooltip(juce::translate(kStereoTexts[0]));
    leftPan.setTooltip(juce::translate(kStereoTexts[1]));
    leftDelay.setTooltip(juce::translate(kStereoTexts[2]));
    leftReverb.setTooltip(juce::translate(kStereoTexts[3]));

    // Levels and sends use the high-resolution binding and pans the bipolar one, matching how
    // valueChanged shows them. The first input's own identifiers (level1, pan1, delay1, reverb1)
    // are not bound to a control for writing.
    editor_components::setOnValueChangedHighRes(leftLevel, this, ids[stereoLevel], nothing);
    editor_components::setOnValueChangedHighRes(rightLevel, this, ids[level2], nothing);
    editor_components::setOnValueChangedBipolar(leftPan, this, ids[stereoPan], nothing);
    editor_components::setOnValueChangedBipolar(rightPan, this, ids[pan2], nothing);
    editor_components::setOnValueChangedHighRes(leftDelay, this, ids[stereoDelay], nothing);
    editor_components::setOnValueChangedHighRes(rightDelay, this, ids[delay2], nothing);
    editor_components::setOnValueChangedHighRes(leftReverb, this, ids[stereoReverb], nothing);
    editor_components::setOnValueChangedHighRes(rightReverb, this, ids[reverb2], nothing);

    // The switch sits on the panel's own background, its caption over it;
    // a click on the caption reaches the switch.
    addAndMakeVisible(modeButton);
    modeButton.setOpaque(false);
    modeButton.setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colours::transparentBlack);
    modeButton.setTooltip(juce::translate("Switch between Dual Mono or Single Stereo"));
    // JUCE flips a toggling button before onClick runs, so the state read here is the new one. The
    // controls are not switched over here but in valueChanged, once the parameter reports the new
    // mode.
    modeButton.onClick = [this] { write(ids[dualMono], modeButton.getToggleState() ? kOn : 0); };
    addAndMakeVisible(dualMonoCaption);
    dualMonoCaption.setJustificationType(juce::Justification::centredLeft);
    dualMonoCaption.setInterceptsMouseClicks(false, false);

    // Every control offers its parameter, hidden ones none.
    setMenuOrder({{&leftLevel, &ids[stereoLevel]},
                  {&leftPan, &ids[stereoPan]},
                  {&leftDelay, &ids[stereoDelay]},
                  {&leftReverb, &ids[stereoReverb]},
                  {&rightLevel, &ids[level2]},
                  {&rightPan, &ids[pan2]},
                  {&rightDelay, &ids[delay2]},
                  {&rightReverb, &ids[reverb2]}});
    // The FX track has no modulation entries: the knobs only fade.
    constexpr int kNoEntry = -1;
    // The sliders are not in this list; their highlight is faded in onTimerTick.
    setLiveKnobs({{&leftLevel, kNoEntry}, {&rightLevel, kNoEntry}, {&leftPan, kNoEntry}, {&rightPan, kNoEntry}});
    startListening();
}

// Stops the timer while the sliders that onTimerTick uses still exist, since members are destroyed
// after this body has run.
MasterInputPanel::~MasterInputPanel() { stopTimer(); }

// Builds a new list on each call. The pointers refer to members, so they are good for as long as
// the panel lives. A caption added to the panel has to be listed here too, or it keeps its old
// colours in global mode.
std::vector<juce::Component*> MasterInputPanel::captions()
{
    return {&inLR,  &inR,  &inL,     &panLR,  &panR,   &panL,  &revLR,
            &revR,  &revL, &delayLR, &delayR, &delayL, &dualMonoCaption};
}

// Fills ids before anything is registered, because valueChanged compares against it and the menu
// order holds pointers into it.
void MasterInputPanel::listenToParameters()
{
    // The entries must follow the order of Slot: stereo, first input, second input, then the mode.
    ids = {FX_MasterStereoInputLevel, FX_MasterStereoInputPan, FX_MasterStereoDelay, FX_MasterStereoReverb,
           FX_MasterInputLevel1,      FX_MasterInputPan1,      FX_MasterDelaySend1,  FX_MasterReverbSend1,
           FX_MasterInputLevel2,      FX_MasterInputPan2,      FX_MasterDelaySend2,  FX_MasterReverbSend2,
           FX_MasterDualMono};
    // The mode first, so that the first pass shows the right set before the
    // values.
    std::vector<juce::Identifier> watched{ids[dualMono]};
    // Appends the twelve slots in front of dualMono, which has to stay the last slot before
    // slotCount for this range to be right.
    watched.insert(watched.end(), ids.begin(), ids.begin() + dualMono);
    addParameterIds(watched);
    globalModeWatcher.watch();

    // Each default passes through the same conversion as a reported value, raw for levels and
    // sends and bipolar for pans, so that a reset lands where the reported default would be shown.
    setDefault(leftLevel, ids[stereoLevel], asStored);
    setDefault(rightLevel, ids[level2], asStored);
    setDefault(leftPan, ids[stereoPan], bipolar);
    setDefault(rightPan, ids[pan2], bipolar);
    setDefault(leftDelay, ids[stereoDelay], asStored);
    setDefault(rightDelay, ids[delay2], asStored);
    setDefault(leftReverb, ids[stereoReverb], asStored);
    setDefault(rightReverb, ids[reverb2], asStored);
}

// Shows a reported value on the control that owns the identifier. The left controls accept two
// identifiers each, the stereo one and the first input's, so they show whichever was reported
// last.
void MasterInputPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Until listenToParameters has run, the ids are null as well, and a null identifier would
    // match the first comparison.
    if (id.isNull())
        return;
    if (id == ids[stereoLevel] || id == ids[level1])
        showOnHighResKnob(leftLevel, value);
    else if (id == ids[level2])
        showOnHighResKnob(rightLevel, value);
    else if (id == ids[stereoPan] || id == ids[pan1])
        showOnKnob(leftPan, bipolar(value));
    else if (id == ids[pan2])
        showOnKnob(rightPan, bipolar(value));
    else if (id == ids[stereoDelay] || id == ids[delay1])
        leftDelay.setValueFromModel(value);
    else if (id == ids[delay2])
        rightDelay.setValueFromModel(value);
    else if (id == ids[stereoReverb] || id == ids[reverb1])
        leftReverb.setValueFromModel(value);
    else if (id == ids[reverb2])
        rightReverb.setValueFromModel(value);
    else if (id == ids[dualMono])
    {
        // Set without notification, so that showing the mode does not write it back through
        // onClick.
        modeButton.setToggleState(unipolar(value) != 0, juce::dontSendNotification);
        updateForDualMono();
    }
}

// The left controls serve both modes, so they stay visible and just change their tooltips; the LR
// captions give way to the L and R ones, and the right controls come and go.
void MasterInputPanel::updateForDualMono()
{
    const bool dual = modeButton.getToggleState();
    for (juce::Component* stereo : {&inLR, &panLR, &delayLR, &revLR})
        stereo->setVisible(! dual);
    for (juce::Component* both : std::initializer_list<juce::Component*>{
             &inL, &panL, &delayL, &revL, &inR, &panR, &delayR, &revR, &rightLevel, &rightPan, &rightDelay,
             &rightReverb})
        both->setVisible(dual);
    const auto& texts = dual ? kLeftTexts : kStereoTexts;
    leftLevel.setTooltip(juce::translate(texts[0]));
    leftPan.setTooltip(juce::translate(texts[1]));
    leftDelay.setTooltip(juce::translate(texts[2]));
    leftReverb.setTooltip(juce::translate(texts[3]));
}

void MasterInputPanel::showGlobalMode(int mask)
{
    // Tests one bit of the mask, so the other global modes have no effect on this panel.
    globalMode = (mask & Quillon::Settings::kGlobalInputs) != 0;
    editor_components::setColourScheme(globalMode, captions());
}

void MasterInputPanel::onTimerTick()
{
    for (widgets::DrawnSlider* slider :
         std::initializer_list<widgets::DrawnSlider*>{&leftDelay, &rightDelay, &leftReverb, &rightReverb})
        slider->updateChangeHighlight(kFadeStep);
}

// Lays out from the top left and lets the last parts shrink to nothing when space runs out. At a
// height of 240 the rows share 208 px: the first starts at 0, the second at 72 + 20 = 92, each 72
// high before the kTop shift, and the switch sits at 208.
void MasterInputPanel::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int w = std::max(0, width - 2 * kLeft);
    const int h = std::max(0, height - kBottom);

    // Four columns of up to 51 px; a caption centred over its column.
    std::array<int, 4> columnX{}, columnW{};
    int x = kLeft;
    int free = w;
    // Columns are filled from the left. A width of 150 leaves 142 px, giving widths of 51, 51, 40
    // and 0 at x = 4, 55, 106 and 146.
    for (size_t i = 0; i < columnX.size(); ++i)
    {
        columnW[i] = std::min(free, kColumn);
        columnX[i] = x;
        x += columnW[i];
        free -= columnW[i];
    }
    const auto placeCaption = [&](juce::Label& caption, size_t column, int y) {
        // The caption width is fixed, so in a column narrower than 49 px the offset turns negative
        // and the caption overhangs on both sides.
        caption.setBounds(columnX[column] + (columnW[column] - kCaptionW) / 2, y, kCaptionW, kCaptionH);
    };
    const auto placeControl = [&](juce::Component& control, size_t column, int y, int controlH) {
        control.setBounds(columnX[column], y, columnW[column], controlH);
    };
    // A row of height rowH from rowTop: the caption strip, then the controls.
    const auto placeRow = [&](int rowTop, int rowH, std::initializer_list<juce::Label*> first, juce::Label& second,
                              std::initializer_list<juce::Label*> third, juce::Label& fourth,
                              std::array<juce::Component*, 4> controls) {
        const int strip = std::min(rowH, kStrip);
        // For a full strip in the first row this is (12 - 14) / 2 + 16 = 15, with the controls
        // starting at 32. The captions that share a column get the same place, as
        // updateForDualMono shows one of them at a time.
        const int captionY = rowTop + (std::max(strip - 4, 0) - kCaptionH) / 2 + kTop;
        for (auto* caption : first)
            placeCaption(*caption, 0, captionY);
        placeCaption(second, 1, captionY);
        for (auto* caption : third)
            placeCaption(*caption, 2, captionY);
        placeCaption(fourth, 3, captionY);
        for (size_t i = 0; i < controls.size(); ++i)
            placeControl(*controls[i], i, rowTop + strip + kTop, rowH - strip);
    };

    const int r1 = std::min(h, kRow);
    placeRow(0, r1, {&inLR, &inL}, inR, {&panLR, &panL}, panR, {&leftLevel, &rightLevel, &leftPan, &rightPan});
    const int rest = h - r1;
    const int gap = std::min(rest, kRowGap);
    const int r2 = std::min(rest - gap, kRow);
    placeRow(r1 + gap, r2, {&delayLR, &delayL}, delayR, {&revLR, &revL}, revR,
             {&leftDelay, &rightDelay, &leftReverb, &rightReverb});

    const int hb = std::min(std::max(height, 0), kBottom);
    const int wb = std::min(std::max(width - 2 * kSwitchX, 0), kSwitchW);
    modeButton.setBounds(kSwitchX, height - hb, wb, hb);
    // When the switch is narrower than its caption, the caption moves left by half the shortfall:
    // a 40 px switch puts it at 8 - 10 = -2. Otherwise both start at kSwitchX.
    dualMonoCaption.setBounds(kSwitchX + std::min(wb - kSwitchCaptionW, 0) / 2, height - hb + (hb - kCaptionH) / 2,
                              kSwitchCaptionW, kCaptionH);
}
} // namespace linqora::quillon
