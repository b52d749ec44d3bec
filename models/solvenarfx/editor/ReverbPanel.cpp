/*
 * Edits the reverb's settings through value boxes, knobs, two draggable graphs and a mode
 * selector, and keeps the controls that share a parameter in step. Most parameters go through the
 * binding, with a callback that moves the matching graph. The decay is wired by hand, since a knob
 * and a box both edit it, and so is the mode. A graph drag comes back through
 * changeListenerCallback, and stored values reach the graphs, decay controls and mode through
 * showFromData. Setting a partner control without notification is what stops these paths from
 * feeding each other.
 */
#include "models/solvenarfx/editor/ReverbPanel.h"

#include "models/solvenarfx/editor/DynamicsLayout.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <array>
#include <tuple>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Indices into the live modulation ranges. The binding is given all of these but the decay's,
// which timerCallback looks up itself.
constexpr int kPreDelayEntry = 101;
constexpr int kDecayEntry = 102;
constexpr int kFrequencyEntry = 103;
constexpr int kGainEntry = 104;
constexpr int kHighPassEntry = 105;
constexpr int kLowPassEntry = 106;
constexpr int kAmountEntry = 107;
// The shift and the step describe the same scale, 256 to a whole step, and have to change
// together.
constexpr int kCoarseShift = 8;
constexpr int kCoarseStep = 256;
constexpr int kLargestStep = 127;
// The last step, 127, does not stand for a length; reverbDecayText shows it as "Infinite".
constexpr int kEndlessDecay = 127;
// The decay knob counts one above the stored step, 1..128.
constexpr int kKnobOffset = 1;
constexpr int kBracketStyle = 2;

// Layout.
constexpr int kMargin = 8;
// Three blocks with two 8-pixel gaps take 496 pixels; the mode and amount column gets what remains
// to their right.
constexpr int kBlockWidth = 160;
constexpr int kColumnWidth = 80;
constexpr int kRowHeight = 50;
constexpr int kValueCaptionHeight = 12;
constexpr int kValueBoxWidth = 48;
constexpr int kValueBoxHeight = 18;
constexpr int kDecayKnobWidth = 85;
constexpr int kDecayKnobHeight = 87;
constexpr int kDecayKnobDrop = 18;
constexpr int kGraphCaptionHeight = 20;
constexpr int kRightColumn = 75;
constexpr int kRightGap = 4;
constexpr int kModeTop = 88;
constexpr int kModeHeight = 56;
constexpr int kModeShrink = 12;
constexpr int kKnobHeight = 56;

const char* const kPreDelayHelp = "Sets the predelay time of the Reverb.";
const char* const kDecayHelp = "Sets the decay time of the reverberated signal.";
const char* const kFrequencyHelp = "Sets the filter shelving frequency. Use together with the Gain parameter to "
                                   "control the damping of the reverberating signal at the set frequency.";
const char* const kGainHelp = "Affects the damping of the reverberating signal at the shelving frequency. At its "
                              "highest value, the treble is included in the reverberations. Lowering the value "
                              "gradually dampens it.";
const char* const kHighPassHelp = "Sets the highpass filtering of the input to the reverb.";
const char* const kLowPassHelp = "Sets the lowpass filtering of the input to the reverb.";
const char* const kAmountHelp = "Sets the amount of reverb effect added to the sound depending on the selected MODE.";
const char* const kModeHelp = "Sets what the AMOUNT parameter controls.";

std::vector<widgets::DottedRadioButtonGroupSelector::ButtonConfig> mixModeOptions()
{
    const auto tip = [](const char* text) { return juce::translate(text).toStdString(); };
    // The order is the stored mode: changeListenerCallback writes the index times 256, so Send is
    // 0, Return 256 and Mix 512.
    return {{"Send", tip("In this mode, AMOUNT controls the level of the dry signal sent to the reverb.")},
            {"Return", tip("In this mode, AMOUNT controls the level of the wet signal returning from the reverb.")},
            {"Mix", tip("In this mode, AMOUNT controls the mix of the dry and wet signals..")}};
}


// A caption up to 12 high, the 48 x 18 box centred in the next up to 18
// pixels and the bar in the next up to 8, in a column of width k.
void layOutReverbColumn(juce::Component& caption, juce::Component& box, juce::Component& bar, int x, int k, int rowY,
                        int rowHeight)
{
    PixelRun down(rowY, rowHeight);
    int taken = 0;
    const int captionY = down.take(kValueCaptionHeight, &taken);
    caption.setBounds(x, captionY, std::max(k, 0), taken);
    // In a full column of 80 the box starts 16 pixels in. The bar uses the same x, so both line up
    // on the left even though their widths are set separately.
    const int boxX = x + (k - kValueBoxWidth) / 2;
    const int boxY = down.take(kValueBoxHeight, &taken);
    // The box keeps its full size when fewer pixels are left and is shifted to stay centred on
    // them: with 10 left it moves up by 4.
    box.setBounds(boxX, boxY + (taken - kValueBoxHeight) / 2, kValueBoxWidth, kValueBoxHeight);
    const int barY = down.take(kBarHeight, &taken);
    bar.setBounds(boxX, barY + (taken - kBarHeight) / 2, kBarWidth, kBarHeight);
}
} // namespace

juce::String reverbDecayText(double value)
{
    // The fraction is cut off, so 126.9 reads "126" and 127 is the first value to read "Infinite".
    // The decay box takes this function as its formatter.
    const int step = static_cast<int>(value);
    return step == kEndlessDecay ? juce::String("Infinite") : juce::String(step);
}

ReverbPanel::ReverbPanel(SolvenarAudioProcessor& owner)
    : processor(owner), decayBox("Decay Time", reverbDecayText), binding(owner, *this, false)
{
    auto& sound = binding.getSound();
    // The casts give the list a single element type, which a braced list in a range-for needs.
    for (auto* box : {static_cast<widgets::TextBoxSlider*>(&preDelayBox), static_cast<widgets::TextBoxSlider*>(&decayBox),
                      static_cast<widgets::TextBoxSlider*>(&frequencyBox), static_cast<widgets::TextBoxSlider*>(&gainBox),
                      static_cast<widgets::TextBoxSlider*>(&lowPassBox), static_cast<widgets::TextBoxSlider*>(&highPassBox)})
        box->boxSize = kBracketStyle;

    binding.bindTextBox(preDelayBox, &preDelayBar, Preset_ReverbPreDelay, Conversion::fine, kPreDelayHelp,
                        kPreDelayEntry);

    // The decay has two controls: the box shows the stored step, the knob
    // one above it.
    addAndMakeVisible(decayKnob);
    decayKnob.setTooltip(juce::translate(kDecayHelp));
    decayKnob.setRange(kKnobOffset, kEndlessDecay + kKnobOffset, 1.0);
    decayKnob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    decayKnob.onValueChange = [this] {
        decayKnob.updateChangeHighlight(kHighlightRestart);
        // The knob runs from 1 to 128 and the stored step from 0 to 127, so the top position sends
        // 127 * 256 = 32512.
        const int step = static_cast<int>(decayKnob.getValue()) - kKnobOffset;
        binding.setValueFromGui(Preset_ReverbDecayTime, step * kCoarseStep);
        decayBar.setValue(step);
    };
    binding.addMenuTarget(decayKnob, Preset_ReverbDecayTime);

    addAndMakeVisible(decayBox);
    decayBox.setTooltip(juce::translate(kDecayHelp));
    decayBar.setTooltip(juce::translate(kDecayHelp));
    applyParameterRangeToSlider(decayBox, sound, Preset_ReverbDecayTime);
    // The mirror of the knob's callback. The knob is set without notification; otherwise its own
    // callback would run and write the same parameter a second time.
    decayBox.onValueChange = [this] {
        const int step = static_cast<int>(decayBox.getValue());
        // The knob lights as for a value from the unit.
        decayKnob.setValueFromModel(step + kKnobOffset, juce::dontSendNotification);
        decayBar.setValue(step);
        binding.setValueFromGui(Preset_ReverbDecayTime, step * kCoarseStep);
    };
    binding.addMenuTarget(decayBox, Preset_ReverbDecayTime);

    binding.bindTextBox(frequencyBox, &frequencyBar, Preset_ReverbShelvingFreq, Conversion::fine, kFrequencyHelp,
                        kFrequencyEntry, [this](double value) {
                            // The box counts in 256ths of a step and the graph in whole steps:
                            // 12900 puts the point at 50.
                            shelvingGraph.setPointPosition(0u, static_cast<int>(value) >> kCoarseShift);
                        });
    binding.bindTextBox(gainBox, &gainBar, Preset_ReverbShelvingGain, Conversion::fine, kGainHelp, kGainEntry,
                        [this](double value) { shelvingGraph.setPointLevel(0u, static_cast<int>(value) >> kCoarseShift); });
    binding.bindTextBox(lowPassBox, &lowPassBar, Preset_ReverbLPFilter, Conversion::fine, kLowPassHelp, kLowPassEntry,
                        [this](double value) {
                            // bandWidth is a plain field, so writing it moves nothing; the call
                            // after it brings the graph's upper point into line.
                            inputGraph.bandWidth = static_cast<int>(value) >> kCoarseShift;
                            inputGraph.updateUpperPoint();
                        });
    binding.bindTextBox(highPassBox, &highPassBar, Preset_ReverbHPFilter, Conversion::fine, kHighPassHelp,
                        kHighPassEntry, [this](double value) {
                            inputGraph.setPointPosition(0u, static_cast<int>(value) >> kCoarseShift);
                        });
    binding.bindKnob(amountKnob, Preset_ReverbAmount, Conversion::coarse, kAmountHelp, kAmountEntry);

    spanBox(preDelayBar, preDelayBox);
    spanBox(decayBar, decayBox);
    spanBox(frequencyBar, frequencyBox);
    spanBox(gainBar, gainBox);
    spanBox(lowPassBar, lowPassBox);
    spanBox(highPassBar, highPassBox);
    // The other bars are handed to the binding with their boxes. This one is not, so the panel
    // adds it itself.
    addAndMakeVisible(decayBar);

    addAndMakeVisible(inputGraph);
    inputGraph.setTooltip(juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    addAndMakeVisible(shelvingGraph);
    shelvingGraph.setTooltip(juce::translate("Click and drag to change the shelving cutoff frequency and gain."));

    modeSelector.addOptions(mixModeOptions());
    addAndMakeVisible(modeSelector);
    modeSelector.setTooltip(juce::translate(kModeHelp));
    modeSelector.addChangeListener(this);
    binding.addMenuTarget(modeSelector, Preset_ReverbMixMode);

    for (auto* caption : {&preDelayCaption, &decayCaption, &frequencyCaption, &gainCaption, &lowPassCaption,
                          &highPassCaption, &amountCaption, &modeCaption, &shelvingCaption, &inputCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // The graphs and the mode selector report through different broadcaster types, so each has its
    // own changeListenerCallback overload.
    inputGraph.addChangeListener(this);
    shelvingGraph.addChangeListener(this);

    // These two are not bound to a control by the binding, so they have to be registered by hand
    // for their stored values to reach showFromData.
    binding.addParameterIds({Preset_ReverbDecayTime, Preset_ReverbMixMode});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    startTimer(kPanelTimerMs);
}

ReverbPanel::~ReverbPanel()
{
    // The timer and the listeners go first, so no callback can arrive while the controls they use
    // are being destroyed.
    stopTimer();
    shelvingGraph.removeChangeListener(this);
    inputGraph.removeChangeListener(this);
    modeSelector.removeChangeListener(this);
}

void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    auto& sound = binding.getSound();
    if (source == &inputGraph)
    {
        // One drag can change both filters, so both are written each time. The width is clamped to
        // 0..127 before scaling: 140 becomes 127 * 256 = 32512. The boxes are set silently,
        // because their own callbacks would move the graph again, and the value sent is read back
        // from the box.
        lowPassBox.setValue(std::clamp(inputGraph.bandWidth, 0, kLargestStep) * kCoarseStep, juce::dontSendNotification);
        highPassBox.setValue(inputGraph.points[0].position * kCoarseStep, juce::dontSendNotification);
        binding.setValueFromGui(Preset_ReverbLPFilter, sound.scaleDoubleValue(Preset_ReverbLPFilter, lowPassBox.getValue()));
        binding.setValueFromGui(Preset_ReverbHPFilter, sound.scaleDoubleValue(Preset_ReverbHPFilter, highPassBox.getValue()));
    }
    else if (source == &shelvingGraph)
    {
        // As for the input graph, position and level are turned from whole steps into the boxes'
        // 256ths, and both parameters are written on each change.
        frequencyBox.setValue(shelvingGraph.points[0].position * kCoarseStep, juce::dontSendNotification);
        gainBox.setValue(shelvingGraph.points[1].level * kCoarseStep, juce::dontSendNotification);
        binding.setValueFromGui(Preset_ReverbShelvingFreq,
                                sound.scaleDoubleValue(Preset_ReverbShelvingFreq, frequencyBox.getValue()));
        binding.setValueFromGui(Preset_ReverbShelvingGain,
                                sound.scaleDoubleValue(Preset_ReverbShelvingGain, gainBox.getValue()));
    }
}

void ReverbPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // This overload serves the mode selector; a change from any other source is ignored.
    if (source != &modeSelector)
        return;
    binding.setValueFromGui(Preset_ReverbMixMode, modeSelector.getSelectedIndex() * kCoarseStep);
}

void ReverbPanel::showFromData(const juce::Identifier& id, int raw)
{
    // What comes out depends on the parameter. The decay and the mode arrive as whole steps and
    // are used as they are, while the frequency, gain and filter values are in 256ths and are
    // shifted down for the graphs.
    const int b = binding.getSound().unscaleValue(id, raw);
    if (id == Preset_ReverbDecayTime)
    {
        // A step of 40 shows as 40 in the box and the bar and sets the knob to 41. Nothing is
        // notified, so a stored value is not written back.
        decayBox.setValue(b, juce::dontSendNotification);
        decayKnob.setValueFromModel(b + kKnobOffset, juce::dontSendNotification);
        decayBar.setValue(b);
    }
    else if (id == Preset_ReverbShelvingFreq)
        shelvingGraph.setPointPosition(0u, b >> kCoarseShift);
    else if (id == Preset_ReverbShelvingGain)
        shelvingGraph.setPointLevel(0u, b >> kCoarseShift);
    else if (id == Preset_ReverbLPFilter)
    {
        inputGraph.bandWidth = b >> kCoarseShift;
        inputGraph.updateUpperPoint();
    }
    else if (id == Preset_ReverbHPFilter)
        inputGraph.setPointPosition(0u, b >> kCoarseShift);
    else if (id == Preset_ReverbMixMode)
        // A mode outside the options selects none.
        modeSelector.setSelectedIndex(b);
}

void ReverbPanel::timerCallback()
{
    // While the panel is hidden neither the modulation nor the highlights advance.
    if (! isVisible())
        return;
    binding.showRings();
    // The decay's modulation is shown on its bar; the knob gets the highlight fade alone.
    const auto [low, high] = processor.getModulationRange(kDecayEntry);
    decayBar.setModulationValues(low, high);
    binding.fadeHighlights();
    decayKnob.updateChangeHighlight(kHighlightFadeStep);
}

void ReverbPanel::paint(juce::Graphics& g)
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    g.setColour(widgets::hueColourOf(*this, hue, 3));
    // Walks across in the same steps as resized, so the plates lie behind the blocks laid out
    // there. Margin, gap and block width have to be changed in both.
    PixelRun across(kMargin, w);
    for (int block = 0; block < 3; ++block)
    {
        if (block > 0)
            across.skip(kMargin);
        int width = 0;
        const int x = across.take(kBlockWidth, &width);
        g.fillRect(x, kMargin, width, h);
    }
}

void ReverbPanel::resized()
{
    const int w = std::max(getWidth() - 2 * kMargin, 0);
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    // The value row is at the bottom and takes its height first. For a panel 216 high, h is 200,
    // the row starts at y = 158 and 150 pixels stay above it for the knob and the graphs.
    const int rh = std::min(h, kRowHeight);
    const int rowY = kMargin + h - rh;
    const int above = h - rh;

    struct Column
    {
        juce::Component& caption;
        juce::Component& box;
        juce::Component& bar;
    };
    // Blocks from left to right, each with its two value columns. The highpass comes before the
    // lowpass.
    const std::array<std::array<Column, 2>, 3> columns{{
        {{{preDelayCaption, preDelayBox, preDelayBar}, {decayCaption, decayBox, decayBar}}},
        {{{frequencyCaption, frequencyBox, frequencyBar}, {gainCaption, gainBox, gainBar}}},
        {{{highPassCaption, highPassBox, highPassBar}, {lowPassCaption, lowPassBox, lowPassBar}}},
    }};
    PixelRun across(kMargin, w);
    std::array<int, 3> blockX{};
    std::array<int, 3> blockWidth{};
    for (size_t block = 0; block < columns.size(); ++block)
    {
        if (block > 0)
            across.skip(kMargin);
        // With enough width the blocks start at 8, 176 and 344. Their positions are kept because
        // the knob and the graphs above are aligned to them.
        blockX[block] = across.take(kBlockWidth, &blockWidth[block]);
        PixelRun inBlock(blockX[block], blockWidth[block]);
        for (const auto& column : columns[block])
        {
            int k = 0;
            const int x = inBlock.take(kColumnWidth, &k);
            layOutReverbColumn(column.caption, column.box, column.bar, x, k, rowY, rh);
        }
    }

    // With 150 pixels above the row and a full first block, the knob lands at x = 37 + 8 = 45 and
    // y = 26 + 22 = 48. The drop shifts it down, clear of the very top, and shrinks with the
    // space.
    const int drop = std::min(above, kDecayKnobDrop);
    decayKnob.setBounds((blockWidth[0] - kDecayKnobWidth) / 2 + kMargin, kMargin + drop + (above - drop - kDecayKnobHeight) / 2,
                        kDecayKnobWidth, kDecayKnobHeight);

    // The first entry names the tuple type, which lets the second be written in bare braces. The
    // numbers are indices into blockX, so the graphs stand over the second and third blocks.
    for (const auto& [block, caption, graph] :
         {std::tuple<size_t, juce::Component*, juce::Component*>{1, &shelvingCaption, &shelvingGraph},
          {2, &inputCaption, &inputGraph}})
    {
        PixelRun down(kMargin, above);
        down.skip(kMargin);
        int taken = 0;
        const int captionY = down.take(kGraphCaptionHeight, &taken);
        caption->setBounds(blockX[block], captionY, blockWidth[block], taken);
        // The graph takes all the height left under its caption: of 150 pixels, 8 go to the gap
        // and 20 to the caption, leaving 122.
        const int graphY = down.at();
        graph->setBounds(blockX[block], graphY, blockWidth[block], down.rest());
    }

    // The right column: the mode over the amount.
    const int x = across.at() + kRightGap;
    // The gap comes out of the column's 75 pixels, so the controls are at most 71 wide, and a
    // panel too narrow for the column gives them no width.
    const int cw = std::max(std::min(across.rest(), kRightColumn) - kRightGap, 0);
    // The mode gets up to 88 pixels and the amount the rest. With h = 200 the amount's part starts
    // at y = 96 and is 112 high.
    const int t = std::min(h, kModeTop);
    PixelRun top(kMargin, t);
    top.skip(kMargin);
    int taken = 0;
    const int modeCaptionY = top.take(kCaptionHeight, &taken);
    modeCaption.setBounds(x, modeCaptionY, cw, taken);
    top.skip(4);
    const int modeY = top.at();
    // The buttons are indented by 8 pixels and are at most 56 - 12 = 44 high.
    modeSelector.setBounds(x + kMargin, modeY, std::max(cw - kMargin, 0),
                           std::max(std::min(top.rest(), kModeHeight) - kModeShrink, 0));
    // Starts where the mode's part ends, so a panel with h of 88 or less leaves no height for the
    // amount.
    PixelRun bottom(kMargin + t, h - t);
    bottom.skip(kMargin);
    const int amountCaptionY = bottom.take(kCaptionHeight, &taken);
    amountCaption.setBounds(x, amountCaptionY, cw, taken);
    const int knobY = bottom.take(kKnobHeight, &taken);
    amountKnob.setBounds(x, knobY, cw, taken);
}
} // namespace linqora::solvenarfx
