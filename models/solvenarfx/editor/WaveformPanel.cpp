/*
 * Builds the waveform and metering panel: buttons that switch signal traces, selectors for
 * channels and speed, a freeze button and the display. The constructor first makes the buttons and
 * path generators, then describes each trace in a table row that joins a button, a visibility
 * setting, its generators, the processor's trace number, a rate, a hue and a colour. startTraces
 * hands that table to the base class, which also supplies the follower's traces and the display.
 * Layout puts fixed columns on the left and gives the display the remaining width.
 */
#include "models/solvenarfx/editor/WaveformPanel.h"

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

namespace linqora::solvenarfx
{
namespace
{
using solvenar::WaveformPanelBase;

constexpr int kGateRate = 750;
constexpr int kLfoRate = 750;
// Shared by the envelope, follower and trigger rows; twice the value used for the gate and the
// LFOs.
constexpr int kControlRate = 1500;
// Given to each generator made in this panel. The follower's generators come from the base class
// and do not take it from here.
constexpr int kSignalTraceGroup = 1;
// The hue a trace button takes while on.
constexpr int kGateHue = 0;
constexpr int kEnvelopeHue = 1;
constexpr int kLfoHue = 2;
constexpr int kTriggerHue = 5;
constexpr int kFollowerHue = 7;
constexpr juce::uint32 kGateColour = 0xffd56f71;
constexpr juce::uint32 kEnvelopeColour = 0xffeb9f6a;
constexpr juce::uint32 kFollowerColour = 0xff2dbce6;
constexpr juce::uint32 kLfoColour = 0xff9b85cb;
constexpr juce::uint32 kTriggerColour = 0xff2dbc95;

// Layout.
constexpr int kMargin = 2;
constexpr int kTitleHeight = 32;
constexpr int kHeadingTop = 34;
constexpr int kHeadingHeight = 20;
constexpr int kMonitorWidth = 197;
constexpr int kButtonTop = 60;
constexpr int kButtonPitch = 24;
constexpr int kButtonHeight = 20;
constexpr int kLeftButtonsX = 12;
constexpr int kLeftButtonsWidth = 98;
constexpr int kRightButtonsX = 114;
constexpr int kRightButtonsWidth = 75;
constexpr int kChannelsHeadingX = 199;
constexpr int kChannelsHeadingWidth = 110;
constexpr int kChannelSelectorX = 207;
constexpr int kSelectorTop = 58;
constexpr int kSelectorWidth = 64;
constexpr int kSelectorInset = 64;
constexpr int kSpeedHeadingX = 309;
constexpr int kSpeedHeadingWidth = 143;
constexpr int kSpeedSelectorX = 317;
constexpr int kFreezeX = 385;
constexpr int kFreezeWidth = 55;
constexpr int kFreezeHeight = 68;
constexpr int kDisplayX = 458;
constexpr int kDisplayTop = 36;
constexpr int kDisplayWidthInset = 464;
constexpr int kDisplayHeightInset = 40;
// The separators between the monitor, channel and speed columns.
constexpr std::array<int, 4> kSeparatorXs = {196, 197, 306, 307};
constexpr int kSeparatorTop = 40;
constexpr int kSeparatorBottomInset = 48;
constexpr int kSeparatorMinimum = 40;
constexpr int kSeparatorSlack = 8;
} // namespace

WaveformPanel::WaveformPanel(SolvenarAudioProcessor& owner)
    : WaveformPanelBase(owner, channelSelector, speedSelector)
{
    // Texts and colours are read with the same index, which must equal the TraceButton value,
    // because the table below picks its buttons by that value. Reordering the enum means
    // reordering both arrays.
    static constexpr std::array<const char*, numTraceButtons> kButtonTexts = {
        "Gate", "Envelope", "Follower", "LFO1", "LFO2", "LFO3", "Trigger"};
    static constexpr std::array<juce::uint32, numTraceButtons> kButtonColours = {
        kGateColour, kEnvelopeColour, kFollowerColour, kLfoColour, kLfoColour, kLfoColour, kTriggerColour};
    for (size_t k = 0; k < traceButtons.size(); ++k)
    {
        traceButtons[k] = std::make_unique<SimpleOnOffButton>(juce::translate(kButtonTexts[k]));
        traceButtons[k]->setColour(kButtonFillColourId, juce::Colour(kButtonColours[k]));
        traceButtons[k]->setColour(kButtonTextColourId, juce::Colour(kButtonText));
    }
    freezeButton.setButtonText(juce::translate("Freeze"));
    freezeButton.setColour(kButtonFillColourId, juce::Colour(kFreezeFill));
    freezeButton.setColour(kButtonTextColourId, juce::Colour(kButtonText));
    channelSelector.rebuild();

    // The generators must exist before the table is filled: a row copies the shared pointer, and a
    // copy taken earlier would stay empty. After that, signals and the table share ownership.
    signals.gate = std::make_shared<solvenar::UnipolarPathGenerator>(kSignalTraceGroup);
    signals.envelope = std::make_shared<solvenar::UnipolarPathGenerator>(kSignalTraceGroup);
    signals.trigger = std::make_shared<solvenar::UnipolarPathGenerator>(kSignalTraceGroup);
    // An LFO swings to both sides of its centre, so it takes the bipolar generator, unlike the
    // gate, envelope and trigger.
    for (auto& lfo : signals.lfos)
        lfo = std::make_shared<solvenar::BipolarPathGenerator>(kSignalTraceGroup);

    using Processor = SolvenarAudioProcessor;
    // Returns a bare pointer; traceButtons keeps the ownership. A button must therefore not be
    // replaced once its row has been handed over.
    const auto button = [this](TraceButton which) { return traceButtons[static_cast<size_t>(which)].get(); };
    const auto colour = [](juce::uint32 argb) { return juce::Colour(argb); };
    // A row holds a list of generators because one button can switch several traces: the follower
    // lists two, the other rows one each.
    std::vector<Trace> table = {
        {button(gateButton), solvenar::WaveformPanelGateVisible, true, {signals.gate}, Processor::kGateTrace,
         kGateRate, kGateHue, colour(kGateColour)},
        {button(envelopeButton), solvenar::WaveformPanelEnvelopeVisible, true, {signals.envelope},
         Processor::kEnvelopeTrace, kControlRate, kEnvelopeHue, colour(kEnvelopeColour)},
        {button(followerButton), solvenar::WaveformPanelFollowerVisible, false,
         {getFollowerTrace(0), getFollowerTrace(1)}, Processor::kFollowerTrace, kControlRate, kFollowerHue,
         colour(kFollowerColour)}};
    static constexpr std::array<TraceButton, 3> kLfoButtons = {lfo1Button, lfo2Button, lfo3Button};
    // The first LFO's setting has no number in its name. The order must match kLfoButtons and
    // signals.lfos, as one index reads all three.
    const std::array<juce::Identifier, 3> lfoKeys = {solvenar::WaveformPanelLfoVisible,
                                                     solvenar::WaveformPanelLfo2Visible,
                                                     solvenar::WaveformPanelLfo3Visible};
    // The processor's trace number is kLfoTrace plus 0, 1 or 2, so its LFO traces have to be
    // numbered consecutively. Rate, hue and colour are common to the three rows.
    for (size_t lfo = 0; lfo < kLfoButtons.size(); ++lfo)
        table.push_back({button(kLfoButtons[lfo]), lfoKeys[lfo], false, {signals.lfos[lfo]},
                         Processor::kLfoTrace + static_cast<int>(lfo), kLfoRate, kLfoHue, colour(kLfoColour)});
    table.push_back({button(triggerButton), solvenar::WaveformPanelTriggerVisible, false, {signals.trigger},
                     Processor::kTriggerTrace, kControlRate, kTriggerHue, colour(kTriggerColour)});
    // The table is moved away here, so each row must have been added before this call.
    startTraces(std::move(table), freezeButton);

    addAndMakeVisible(channelSelector);
    addAndMakeVisible(speedSelector);
    for (auto& traceButton : traceButtons)
        addAndMakeVisible(*traceButton);
    addAndMakeVisible(freezeButton);

    // The order must match the heading constants, since resized fetches the headings by those and
    // the loop compares its index with titleHeading.
    static constexpr std::array<const char*, numHeadings> kHeadings = {"WAVEFORMS AND METERING", "MONITOR",
                                                                       "CHANNEL(S)", "SPEED"};
    for (size_t k = 0; k < headings.size(); ++k)
    {
        headings[k] = std::make_unique<widgets::PanelHeadingLabel>(juce::translate(kHeadings[k]));
        // The title keeps the label's own text colour; the column headings get the panel's heading
        // colour.
        if (k != titleHeading)
            headings[k]->setColour(widgets::panelHeadingLabelTextColourId, juce::Colour(kHeadingColour));
        addAndMakeVisible(*headings[k]);
    }
}

void WaveformPanel::paint(juce::Graphics& g)
{
    const int height = getHeight();
    // Nothing is drawn up to a height of 48. At 49 the lines are 49 - 48 = 1 pixel high, so the
    // height passed to fillRect below is positive.
    if (height - kSeparatorSlack <= kSeparatorMinimum)
        return;
    g.setColour(juce::Colour(kLineColour));
    // The positions come in neighbouring pairs, 196 with 197 and 306 with 307, so the eye sees two
    // lines, each two pixels wide. They end 8 pixels above the bottom edge.
    for (const int x : kSeparatorXs)
        g.fillRect(x, kSeparatorTop, 1, height - kSeparatorBottomInset);
}

void WaveformPanel::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    // The title and, further down, the selectors and the display depend on the panel's size and go
    // through clampedBounds, because the subtraction can turn negative in a small panel. The other
    // parts have constant bounds.
    getHeading(titleHeading).setBounds(clampedBounds(kMargin, kMargin, W - 2 * kMargin, kTitleHeight));
    getHeading(monitorHeading).setBounds(kMargin, kHeadingTop, kMonitorWidth, kHeadingHeight);
    // The trigger button stands under the follower, although its row comes last in the trace
    // table; the order here affects position alone.
    static constexpr std::array<TraceButton, 4> kLeftColumn = {gateButton, envelopeButton, followerButton,
                                                               triggerButton};
    static constexpr std::array<TraceButton, 3> kRightColumn = {lfo1Button, lfo2Button, lfo3Button};
    // The buttons start at 60, 84, 108 and 132: a pitch of 24 for a height of 20 leaves 4 pixels
    // between them. The LFO column uses the same rows.
    for (size_t i = 0; i < kLeftColumn.size(); ++i)
        getTraceButton(kLeftColumn[i])
            .setBounds(kLeftButtonsX, kButtonTop + kButtonPitch * static_cast<int>(i), kLeftButtonsWidth,
                       kButtonHeight);
    for (size_t i = 0; i < kRightColumn.size(); ++i)
        getTraceButton(kRightColumn[i])
            .setBounds(kRightButtonsX, kButtonTop + kButtonPitch * static_cast<int>(i), kRightButtonsWidth,
                       kButtonHeight);
    getHeading(channelsHeading).setBounds(kChannelsHeadingX, kHeadingTop, kChannelsHeadingWidth, kHeadingHeight);
    // The selector ends 6 pixels above the bottom: at a height of 200 it runs from 58 for 136
    // pixels to 194.
    channelSelector.setBounds(clampedBounds(kChannelSelectorX, kSelectorTop, kSelectorWidth, H - kSelectorInset));
    getHeading(speedHeading).setBounds(kSpeedHeadingX, kHeadingTop, kSpeedHeadingWidth, kHeadingHeight);
    speedSelector.setBounds(clampedBounds(kSpeedSelectorX, kSelectorTop, kSelectorWidth, H - kSelectorInset));
    // Stands 4 pixels right of the speed selector, which ends at 381, and under the same heading.
    freezeButton.setBounds(kFreezeX, kSelectorTop, kFreezeWidth, kFreezeHeight);
    // Leaves 6 pixels on the right and 4 at the bottom: a panel of 1000 by 200 gives a display of
    // 536 by 160.
    const auto area = clampedBounds(kDisplayX, kDisplayTop, W - kDisplayWidthInset, H - kDisplayHeightInset);
    getDisplay().setBounds(area);
    // The traces get the same rectangle as the display, so the two must be placed together
    // whenever the size changes.
    placeTraces(area);
}
} // namespace linqora::solvenarfx
