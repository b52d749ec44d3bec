/*
 * Connects the delay controls to the stored parameters in both directions and lays them out.
 * Feedback, both filter edges, width and amount are rows of the binding, which converts and stores
 * their edits; time, ping-pong and mode write raw words through writeRaw instead. A change in the
 * data comes back through the binding, which updates its own rows and then calls showFromData for
 * the graphs and the three controls without a row. The constructor must set the box ranges before
 * the bars copy them, and the panel's timer drives the rings, bars and highlights.
 */
#include "models/solvenarfx/editor/DelayPanel.h"

#include "models/solvenarfx/editor/DynamicsLayout.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Indices for getModulationRange: time's is read by the panel's own timer, the other five are
// handed to the binding's rows.
constexpr int kTimeEntry = 93;
constexpr int kWidthEntry = 95;
constexpr int kFeedbackEntry = 96;
constexpr int kHighPassEntry = 97;
constexpr int kLowPassEntry = 98;
constexpr int kAmountEntry = 99;
constexpr int kUnityFeedback = 64;
constexpr int kPercent = 100;
// One step is 256 words, so shifting a word right by 8 gives its step: 25600 >> 8 = 100. The shift
// and the step size have to change together.
constexpr int kCoarseShift = 8;
constexpr int kCoarseStep = 256;
// The low-pass step is clamped to this after a drag, so the largest word written is 127 * 256 =
// 32512.
constexpr int kLargestStep = 127;
constexpr int kPingPongOn = 256;
constexpr int kSwitchHue = 11;
constexpr int kBracketStyle = 2;

// Layout: the panel's margin, the plate of the delay part, the filter part,
// the right column and the control row.
constexpr int kMargin = 8;
constexpr int kDelayPlateWidth = 299;
constexpr int kFilterPartWidth = 160;
constexpr int kColumnWidth = 75;
constexpr int kModeTop = 80;
constexpr int kModeHeight = 56;
constexpr int kModeShrink = 10;
constexpr int kAmountBlock = 88;
constexpr int kKnobHeight = 56;
constexpr int kRowHeight = 50;
constexpr int kRingWidth = 260;
constexpr int kRingHeight = 92;
constexpr int kFilterCaptionHeight = 12;
constexpr int kFilterWidth = 125;
constexpr int kFilterHeight = 64;
constexpr int kSwitchWidth = 24;
constexpr int kSwitchHeight = 8;
constexpr int kWideCaption = 2;

const char* const kTimeHelp = "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of "
                              "32 equals a one beat delay (four 1/16th notes).";
const char* const kFeedbackHelp =
    "Sets the amount of delay output that will be fed back into the input of the delay. High values may result in "
    "rapidly increasing, even infinite delays. Note that high feedback can lead to a very loud signal.";
const char* const kHighPassHelp = "Sets the highpass filtering of the delay.";
const char* const kLowPassHelp = "Sets the lowpass filtering of the delay.";
const char* const kWidthHelp = "Sets the location in the stereo field of the delay signal.";
const char* const kPingPongHelp = "Sets the delay signal to alternate, \"ping pong\", across the stereo field.";
const char* const kAmountHelp = "Sets the amount of delay effect added to the sound depending on the selected MODE.";
const char* const kModeHelp = "Sets what the AMOUNT parameter controls.";
const char* const kRingHelp = "Spacing is determined by the Time parameter, gradual decrease or increase depends on "
                              "the Feedback, and clarity or distortion is set using the Overdrive parameter.";
const char* const kFilterHelp = "Click and drag to change the filter cutoff frequency of the feedback filter.";

// The order is part of the stored data: the selected index (Send 0, Return 1, Mix 2) is what gets
// scaled into the mode parameter, so reordering the options would change what existing presets
// select.
std::vector<widgets::DottedRadioButtonGroupSelector::ButtonConfig> mixModeOptions()
{
    return {{"Send", juce::translate("In this mode, AMOUNT controls the level of the dry signal sent to the delay.")
                         .toStdString()},
            {"Return",
             juce::translate("In this mode, AMOUNT controls the level of the wet signal returning from the delay.")
                 .toStdString()},
            {"Mix", juce::translate("In this mode, AMOUNT controls the mix of the dry and wet signals..").toStdString()}};
}

} // namespace

// The value is cut to an int first and the multiplication comes before the division; dividing
// first would give 0 for everything below 64. A value of 32 gives 3200 / 64 = 50.
int delayFeedbackPercent(double value) { return static_cast<int>(value) * kPercent / kUnityFeedback; }

// The binding is told not to run a timer of its own, because timerCallback here drives it and also
// has the time bar to update.
DelayPanel::DelayPanel(SolvenarAudioProcessor& owner) : processor(owner), binding(owner, *this, false)
{
    auto& sound = binding.getSound();

    // The time box shows the word one step up; the bar under it the word.
    addAndMakeVisible(timeBox);
    timeBox.boxSize = kBracketStyle;
    timeBox.setTooltip(juce::translate(kTimeHelp));
    timeBar.setTooltip(juce::translate(kTimeHelp));
    timeBox.setRange(kTimeOffset, kLongestTime, 0.0);
    // The default is stored as a word, so it needs the same offset as the box. Without a default
    // the box gets no reset value; with one, a double click or an alt-click returns to it.
    if (int defaultWord = 0; sound.getDefaultValue(Preset_DelayTime, defaultWord))
        timeBox.setDoubleClickReturnValue(true, defaultWord + kTimeOffset, juce::ModifierKeys::altModifier);
    // Time has no binding row because of its offset, so this handler does the row's work. A box
    // value of 8192 is 32 on the ring graph and is stored as 8192 - 256 = 7936.
    timeBox.onValueChange = [this] {
        const double value = timeBox.getValue();
        const int word = static_cast<int>(value - kTimeOffset);
        ringGraph.setDelayTime(static_cast<float>(value) / static_cast<float>(kCoarseStep));
        writeRaw(Preset_DelayTime, word);
        timeBar.setValue(word);
    };
    binding.addMenuTarget(timeBox, Preset_DelayTime);

    // The casts give the braced list a single pointer type; the boxes are of two different classes
    // and the loop would not compile without them.
    for (auto* box : {static_cast<widgets::TextBoxSlider*>(&feedbackBox), static_cast<widgets::TextBoxSlider*>(&widthBox),
                      static_cast<widgets::TextBoxSlider*>(&highPassBox), static_cast<widgets::TextBoxSlider*>(&lowPassBox)})
        box->boxSize = kBracketStyle;
    // Changes the text alone: the box, its bar and the stored step still count 0 to 127, not
    // percent.
    feedbackBox.setValueToString([](int value) { return std::to_string(delayFeedbackPercent(value)); });
    binding.bindTextBox(feedbackBox, &feedbackBar, Preset_DelayFeedback, Conversion::coarse, kFeedbackHelp,
                        kFeedbackEntry, [this](double value) { ringGraph.setFeedback(delayFeedbackPercent(value)); });
    // With the fine conversion the box value is the whole word, while the graph counts in steps,
    // hence the shift.
    binding.bindTextBox(highPassBox, &highPassBar, Preset_DelayHPFilter, Conversion::fine, kHighPassHelp,
                        kHighPassEntry, [this](double value) {
                            filterGraph.setPointPosition(0u, static_cast<int>(value) >> kCoarseShift);
                        });
    // The upper edge is set through a plain int field, so updateUpperPoint has to be called after
    // the assignment for the graph to take it over.
    binding.bindTextBox(lowPassBox, &lowPassBar, Preset_DelayLPFilter, Conversion::fine, kLowPassHelp, kLowPassEntry,
                        [this](double value) {
                            filterGraph.bandWidth = static_cast<int>(value) >> kCoarseShift;
                            filterGraph.updateUpperPoint();
                        });
    // The box value is already centred on 0, as the ring graph expects; showFromData has to
    // subtract 64 itself to reach the same scale.
    binding.bindTextBox(widthBox, &widthBar, Preset_DelayWidth, Conversion::coarseBipolar, kWidthHelp, kWidthEntry,
                        [this](double value) { ringGraph.setWidth(value); });
    binding.bindKnob(amountKnob, Preset_DelayAmount, Conversion::coarse, kAmountHelp, kAmountEntry);

    addAndMakeVisible(pingPongSwitch);
    pingPongSwitch.setTooltip(juce::translate(kPingPongHelp));
    // Stores a full step of 256 for on. The ring graph's flag is a bare field, so the repaint has
    // to be asked for here.
    pingPongSwitch.onClick = [this] {
        const bool on = pingPongSwitch.getToggleState();
        writeRaw(Preset_DelayMode, on ? kPingPongOn : 0);
        ringGraph.pingPong = on;
        ringGraph.repaint();
    };
    pingPongSwitch.setColour(widgets::labeledOnOffButtonBackgroundColourId,
                             widgets::hueColourOf(*this, kSwitchHue, 3));

    modeSelector.addOptions(mixModeOptions());
    addAndMakeVisible(modeSelector);
    modeSelector.setTooltip(juce::translate(kModeHelp));
    modeSelector.addChangeListener(this);
    binding.addMenuTarget(modeSelector, Preset_DelayMixMode);
    binding.addMenuTarget(pingPongSwitch, Preset_DelayMode);

    // The bars copy the box limits once, so this has to come after the boxes got their ranges
    // above; a range changed later would need another spanBox.
    spanBox(timeBar, timeBox);
    spanBox(feedbackBar, feedbackBox);
    spanBox(highPassBar, highPassBox);
    spanBox(lowPassBar, lowPassBox);
    spanBox(widthBar, widthBox);
    addAndMakeVisible(timeBar);

    addAndMakeVisible(filterGraph);
    filterGraph.setTooltip(juce::translate(kFilterHelp));
    filterGraph.addChangeListener(this);
    addAndMakeVisible(ringGraph);
    ringGraph.setTooltip(juce::translate(kRingHelp));

    // The captions hold their English text from the member initialisers, which serves here as the
    // key for the translation.
    for (auto* caption : {&timeCaption, &highPassCaption, &lowPassCaption, &feedbackCaption, &widthCaption,
                          &pingPongCaption, &amountCaption, &modeCaption, &filterCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }

    // Rows register their own ids when they are bound. These three have no row, so without this
    // line their changes would not be asked for.
    binding.addParameterIds({Preset_DelayTime, Preset_DelayMode, Preset_DelayMixMode});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    startTimer(kPanelTimerMs);
}

// The timer stops and the listeners go while the controls still exist: members are destroyed after
// this body, the binding first because it is declared last.
DelayPanel::~DelayPanel()
{
    stopTimer();
    filterGraph.removeChangeListener(this);
    modeSelector.removeChangeListener(this);
}

void DelayPanel::writeRaw(const juce::Identifier& id, int raw) { binding.setValueFromGui(id, raw); }

// A drag reports no edge, so both are written each time. The boxes are set without notification,
// which keeps their own handlers from writing the same words a second time.
void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &filterGraph)
        return;
    // For the low-pass, bandWidth is the step of the upper edge: 100 is shown and stored as 100 *
    // 256 = 25600.
    const int width = std::clamp(filterGraph.bandWidth, 0, kLargestStep);
    lowPassBox.setValue(width * kCoarseStep, juce::dontSendNotification);
    writeRaw(Preset_DelayLPFilter, width * kCoarseStep);
    const int lower = filterGraph.points[0].position;
    highPassBox.setValue(lower * kCoarseStep, juce::dontSendNotification);
    writeRaw(Preset_DelayHPFilter, lower * kCoarseStep);
}

// Overload for the juce broadcaster, which the mode selector is; the filter graph reports through
// the other one. The index goes through scaleValue, and showFromData reverses that with
// unscaleValue.
void DelayPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &modeSelector)
        return;
    writeRaw(Preset_DelayMixMode, binding.getSound().scaleValue(Preset_DelayMixMode, modeSelector.getSelectedIndex()));
}

// Runs after the binding has updated its rows, so feedback, width and the filter edges need just
// their graphs here. Time, ping-pong and mode have no row and get their controls set as well.
void DelayPanel::showFromData(const juce::Identifier& id, int raw)
{
    const int control = binding.getSound().unscaleValue(id, raw);
    const int steps = raw >> kCoarseShift;
    // Any word but 0 is on, also one below a whole step.
    const bool pingPong = raw != 0;
    if (id == Preset_DelayTime)
    {
        // The graph counts from 1 like the box: a word of 7936 is step 31 and is drawn as 32.
        ringGraph.setDelayTime(static_cast<float>(steps + 1));
        timeBox.setValue(control + kTimeOffset, juce::dontSendNotification);
        timeBar.setValue(control);
    }
    else if (id == Preset_DelayFeedback)
        ringGraph.setFeedback(delayFeedbackPercent(steps));
    else if (id == Preset_DelayHPFilter)
        filterGraph.setPointPosition(0u, steps);
    else if (id == Preset_DelayLPFilter)
    {
        filterGraph.bandWidth = steps;
        filterGraph.updateUpperPoint();
    }
    else if (id == Preset_DelayWidth)
        ringGraph.setWidth(steps - 64);
    else if (id == Preset_DelayMode)
    {
        ringGraph.pingPong = pingPong;
        ringGraph.repaint();
        pingPongSwitch.setToggleState(pingPong, juce::dontSendNotification);
    }
    else if (id == Preset_DelayMixMode)
        // A mode outside the options selects none.
        modeSelector.setSelectedIndex(control);
}

// showRings covers the bound rows. The time bar is not one of them, so its modulation range is
// fetched separately. A hidden panel skips the work.
void DelayPanel::timerCallback()
{
    if (! isVisible())
        return;
    binding.showRings();
    const auto [low, high] = processor.getModulationRange(kTimeEntry);
    timeBar.setModulationValues(low, high);
    binding.fadeHighlights();
}

// Both plates shrink to nothing rather than go negative. At a width of 600, w is 584: the first
// plate covers 8 to 307, the second starts at 315 and is 160 wide. resized repeats this
// arithmetic, so change the two together.
void DelayPanel::paint(juce::Graphics& g)
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    const int a = std::min(w, kDelayPlateWidth);
    const int gap = std::min(w - a, kMargin);
    g.setColour(widgets::hueColourOf(*this, hue, 3));
    g.fillRect(kMargin, kMargin, a, h);
    g.fillRect(kMargin + a + gap, kMargin, std::min(w - a - gap, kFilterPartWidth), h);
}

// PixelRun hands out no more than is left, so in a small panel the later parts of a run shrink to
// zero instead of overlapping the earlier ones.
void DelayPanel::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int w = std::max(width - 2 * kMargin, 0);
    const int h = std::max(height - 2 * kMargin, 0);
    const int a = std::min(w, kDelayPlateWidth);
    int taken = 0;

    // The right column: the mode over the amount.
    const int c = std::min(width, kColumnWidth);
    // The column sits flush with the right edge, outside the plates' margin.
    const int x = width - c;
    PixelRun column(kMargin, height - kMargin);
    int top = 0;
    const int topY = column.take(kModeTop, &top);
    PixelRun modePart(topY, top);
    modePart.skip(kMargin);
    const int modeCaptionY = modePart.take(kCaptionHeight, &taken);
    modeCaption.setBounds(x, modeCaptionY, c, taken);
    modePart.skip(4);
    const int modeY = modePart.at();
    // With full room the part is 80 high: 8 skipped, 16 caption and 4 skipped leave 52, and the
    // selector gets 52 - 10 = 42.
    modeSelector.setBounds(x + kMargin, modeY, std::max(c - kMargin, 0),
                           std::max(std::min(modePart.rest(), kModeHeight) - kModeShrink, 0));
    column.skip(kMargin);
    int block = 0;
    // The amount block starts at 96 and ends at 184, so a panel lower than that cuts into the knob
    // first.
    const int amountY = column.take(kAmountBlock, &block);
    PixelRun amountPart(amountY, block);
    amountPart.skip(kMargin);
    const int amountCaptionY = amountPart.take(kCaptionHeight, &taken);
    amountCaption.setBounds(x, amountCaptionY, c, taken);
    amountKnob.setBounds(x + 4, amountPart.at(), std::max(c - kMargin, 0), std::min(amountPart.rest(), kKnobHeight));

    // The control row under both parts.
    const int rh = std::min(h, kRowHeight);
    // The row hangs from the bottom margin: at a height of 200, h is 184 and the row starts at 8 +
    // 184 - 50 = 142.
    const int rowY = kMargin + h - rh;
    // Gaps and columns add up to 278 of the plate's 299 pixels; widening one by more than 21
    // squeezes the feedback column at the end.
    PixelRun delayRow(kMargin, a);
    delayRow.skip(22);
    int k = 0;
    int at = delayRow.take(49, &k);
    layOutValueColumn(timeCaption, timeBox, &timeBar, at, k, rowY, rh);
    delayRow.skip(18);
    at = delayRow.take(46, &k);
    // The caption reaches 2 pixels past its column on both sides, into the skipped gaps.
    pingPongCaption.setBounds(at - kWideCaption, rowY, k + 2 * kWideCaption, std::min(rh, kCaptionHeight));
    PixelRun under(rowY + std::min(rh, kCaptionHeight), rh - std::min(rh, kCaptionHeight));
    int switchRoom = 0;
    const int switchY = under.take(kBoxHeight, &switchRoom);
    // Centred in the 16 pixels where the neighbouring columns have their boxes: 4 down and (46 -
    // 24) / 2 = 11 in from the column's left.
    pingPongSwitch.setBounds(at + (k - kSwitchWidth) / 2, switchY + (switchRoom - kSwitchHeight) / 2, kSwitchWidth,
                             kSwitchHeight);
    delayRow.skip(15);
    at = delayRow.take(60, &k);
    layOutValueColumn(widthCaption, widthBox, &widthBar, at, k, rowY, rh);
    // Has to follow layOutValueColumn, which sets the caption to the bare column width.
    widthCaption.setBounds(widthCaption.getBounds().expanded(kWideCaption, 0));
    delayRow.skip(12);
    at = delayRow.take(56, &k);
    layOutValueColumn(feedbackCaption, feedbackBox, &feedbackBar, at, k, rowY, rh);

    // Fixed in size and centred in the plate above the control row; with the full 299 pixels its
    // left edge is at 19 + 8 = 27.
    ringGraph.setBounds((a - kRingWidth) / 2 + kMargin, (h - rh - kRingHeight) / 2 + kMargin, kRingWidth, kRingHeight);

    // The filter part.
    const int gap = std::min(w - a, kMargin);
    // Same start and width as the second plate in paint.
    const int fx = kMargin + a + gap;
    const int f = std::min(w - a - gap, kFilterPartWidth);
    PixelRun filterRow(fx, f);
    filterRow.skip(22);
    at = filterRow.take(49, &k);
    layOutValueColumn(highPassCaption, highPassBox, &highPassBar, at, k, rowY, rh);
    filterRow.skip(18);
    at = filterRow.take(49, &k);
    layOutValueColumn(lowPassCaption, lowPassBox, &lowPassBar, at, k, rowY, rh);
    // The space over the control row: the caption comes first, then the graph, centred in whatever
    // height is left for it up to 64.
    PixelRun above(kMargin, h - rh);
    above.skip(kMargin);
    const int filterCaptionY = above.take(kFilterCaptionHeight, &taken);
    filterCaption.setBounds(fx, filterCaptionY, f, taken);
    int room = 0;
    const int graphY = above.take(kFilterHeight, &room);
    filterGraph.setBounds(fx + (f - kFilterWidth) / 2, graphY + (room - kFilterHeight) / 2, kFilterWidth,
                          kFilterHeight);
}
} // namespace linqora::solvenarfx
