/*
 * Shows and edits the chorus settings of a kit's FX data through knobs, two sends, a fader and two
 * graphs. The constructor builds the controls and binds them to identifiers that stay null until
 * bindParameters fills them and starts listening. The width and the two filter knobs each share
 * one show method between user edits and incoming values, and that method updates the graph.
 * Dragging the filter graph goes the opposite way: changeListenerCallback sets both filter knobs
 * silently and writes both parameters itself.
 */
#include "models/brennic/editor/panels/ChorusPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kCaptionHeight = 16;
constexpr int kDelayCaptionHeight = 18;
constexpr int kReverbCaptionHeight = 20;
constexpr int kLowPassTop = 127;

// The caption a graph's box carries above the graph.
void drawGraphCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> graph)
{
    // The text area starts 16 pixels above the graph and is 8 wider on either side; centredTop
    // keeps the words in the strip above the graph.
    g.drawText(text, graph.getX() - 8, graph.getY() - 16, graph.getWidth() + 16, graph.getHeight() + 24,
               juce::Justification::centredTop, true);
}
} // namespace

ChorusPanel::ChorusPanel(BrennicAudioProcessor& processor)
    : FxPanel(processor, processor.getKit().getFx()), volume("Volume", makeExtendedSlider())
{
    addKnob(predelayKnob, juce::translate("Sets the pre-delay time of the Spanwell Chorus."));
    addKnob(speedKnob, juce::translate("Sets the low frequency modulation speed of the chorus taps."));
    addKnob(depthKnob, juce::translate("Sets the depth of modulation of the chorus taps."));
    addKnob(widthKnob, juce::translate("Sets the stereo width of the Spanwell Chorus."));
    addKnob(hpKnob, juce::translate("Sets the highpass filtering of the input signal."));
    addKnob(lpKnob, juce::translate("Sets the lowpass filtering of the delay taps."));
    addKnob(feedbackKnob, juce::translate("Sets the feedback of the chorus taps."));
    addFader(volume, juce::translate("Adjusts the volume of the Spanwell Chorus signal."), false);
    addSend(delaySend, juce::translate("Sets how much of the wet Spanwell Chorus signal to send through to the "
                                       "Emberline Delay."));
    addSend(reverbSend, juce::translate("Sets how much of the Spanwell Chorus signal to send through to the "
                                        "Vastmere Reverb."));

    // Two adapters give one show method the two callback shapes used below: shows passes an int
    // straight on, edits first cuts the knob's double down to an int.
    const auto shows = [this](void (ChorusPanel::*show)(int)) { return [this, show](int v) { (this->*show)(v); }; };
    const auto edits = [this](void (ChorusPanel::*show)(int)) {
        return [this, show](double v) { (this->*show)(static_cast<int>(v)); };
    };
    // The identifiers are passed by address because they are still null here; bindParameters
    // assigns them in place later.
    bindControls({{&predelayKnob, &predelayId},
                  {&speedKnob, &speedId},
                  {&depthKnob, &depthId},
                  {&widthKnob, &widthId, plainWord, edits(&ChorusPanel::showWidth), shows(&ChorusPanel::showWidth)},
                  {&hpKnob, &hpId, plainWord, edits(&ChorusPanel::showHighPass), shows(&ChorusPanel::showHighPass)},
                  {&lpKnob, &lpId, plainWord, edits(&ChorusPanel::showLowPass), shows(&ChorusPanel::showLowPass)},
                  {&feedbackKnob, &feedbackId, bipolarWord},
                  {&delaySend, &delaySendId},
                  {&reverbSend, &reverbSendId},
                  {&volume, &volumeId}});

    addCaptions({&predelayCaption, &speedCaption, &depthCaption, &widthCaption, &hpCaption, &lpCaption,
                 &feedbackCaption, &delayCaption, &reverbCaption});
    addAndMakeVisible(filterGraph);
    filterGraph.addChangeListener(this);
    addAndMakeVisible(chorusGraph);

    // This order differs from the binding list: feedback comes third and width stands before
    // depth.
    setMenuOrder({{&predelayKnob, &predelayId},
                  {&speedKnob, &speedId},
                  {&feedbackKnob, &feedbackId},
                  {&widthKnob, &widthId},
                  {&depthKnob, &depthId},
                  {&hpKnob, &hpId},
                  {&lpKnob, &lpId},
                  {&delaySend, &delaySendId},
                  {&reverbSend, &reverbSendId},
                  {&volume, &volumeId}});
}

// The graph is a member and outlives this body, so the panel takes itself off its listeners while
// both still exist.
ChorusPanel::~ChorusPanel() { filterGraph.removeChangeListener(this); }

// Assigns the identifiers first and listens last, since a null identifier names no parameter to
// listen to.
void ChorusPanel::bindParameters()
{
    predelayId = FX_ChorusPreDelay;
    speedId = FX_ChorusSpeed;
    depthId = FX_ChorusDepth;
    widthId = FX_ChorusWidth;
    hpId = FX_ChorusHpFilter;
    lpId = FX_ChorusLpFilter;
    feedbackId = FX_ChorusFeedback;
    delaySendId = FX_ChorusDelaySend;
    reverbSendId = FX_ChorusReverbSend;
    volumeId = FX_ChorusSendLevel;
    listenToParameters();
}

// An equal width leaves the graph as drawn.
void ChorusPanel::showWidth(int width) { chorusGraph.setValue(width); }

void ChorusPanel::showHighPass(int position) { filterGraph.setPointPosition(0u, position); }

// The band width is a plain field, so the upper handle has to be updated by a separate call after
// it is set.
void ChorusPanel::showLowPass(int width)
{
    filterGraph.bandWidth = width;
    filterGraph.updateUpperPoint();
}

void ChorusPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &filterGraph)
        return;
    // The high-pass as dragged, the low-pass within its range; the knobs
    // follow without writing, the panel writes each once.
    const int lower = filterGraph.points[0].position;
    hpKnob.setValue(lower, juce::dontSendNotification);
    hpKnob.updateValueLabel(hpKnob.getValue());
    write(hpId, toStored(lower));
    // A band dragged to 140 is shown on the knob and written as 127, a negative one as 0.
    const int band = std::clamp(filterGraph.bandWidth, 0, kLowPassTop);
    lpKnob.setValue(band, juce::dontSendNotification);
    lpKnob.updateValueLabel(lpKnob.getValue());
    write(lpId, toStored(band));
}

void ChorusPanel::paint(juce::Graphics& g)
{
    const auto filter = filterGraph.getBounds();
    const auto chorus = chorusGraph.getBounds();
    g.setColour(backdropColour());
    // Each box reaches 8 pixels past its graph at the sides and 24 above, where the caption goes.
    // The added heights of 40 and 34 leave 16 pixels below the filter graph and 10 below the
    // chorus graph. The graph positions in resized() count on these margins.
    g.fillRect(filter.getX() - 8, filter.getY() - 24, filter.getWidth() + 16, filter.getHeight() + 40);
    g.fillRect(chorus.getX() - 8, chorus.getY() - 24, chorus.getWidth() + 16, chorus.getHeight() + 34);
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).bright);
    drawGraphCaption(g, juce::translate("Input Filtering"), filter);
    drawGraphCaption(g, juce::translate("Chorus Width"), chorus);
}

// Splits the inner width into eight columns and the height into two rows. A panel 200 high has 184
// inside the margins: the upper row takes 78, the lower one gets 184 - 78 - 4 = 102 and starts at
// y 90. The clamps keep heights from going negative in a small panel.
void ChorusPanel::resized()
{
    const int width = std::max(getWidth() - 2 * kMargin, 0);
    const int height = std::max(getHeight() - 2 * kMargin, 0);
    const int c = width / 8;
    const int top = std::min(height, kTopRow);
    const int bottom = std::max(height - top - 4, 0);
    const int y2 = top + 12;
    const int t = std::min(top, kCaptionHeight);
    const int graphWidth = std::max(2 * c - 16, 0);

    // The fader is placed from the right edge, so the pixels lost in width / 8 fall to its left: a
    // width of 403 gives columns of 50 and leaves 3 spare.
    volume.setBounds(kMargin + width - c, kMargin, c, height + 4);
    const std::pair<juce::Label*, widgets::BaseKnob*> upper[] = {
        {&depthCaption, &depthKnob}, {&speedCaption, &speedKnob}, {&widthCaption, &widthKnob},
        {nullptr, nullptr},          {nullptr, nullptr},          {&predelayCaption, &predelayKnob},
        {&feedbackCaption, &feedbackKnob}};
    for (int column = 0; column < 7; ++column)
    {
        const auto& [caption, knob] = upper[column];
        // Columns 3 and 4 of the upper row stay empty for the chorus graph, which spans both.
        if (caption == nullptr)
            continue;
        caption->setBounds(kMargin + column * c, kMargin, c, t);
        knob->setBounds(kMargin + column * c, kMargin + t, c, std::min(top - t, kKnobHeight));
    }
    // With columns of 50 the graph runs from 166 to 250, and the box painted around it from 158 to
    // 258, exactly columns 3 and 4.
    chorusGraph.setBounds(3 * c + 16, 32, graphWidth, std::max(top - 40, 0));

    const int d = std::min(bottom, kDelayCaptionHeight);
    delayCaption.setBounds(kMargin, y2, c, d);
    delaySend.setBounds(kMargin - 1, y2 + d, c + 2, std::min(bottom - d, kKnobHeight) + 5);
    const int r = std::min(bottom, kReverbCaptionHeight);
    reverbCaption.setBounds(kMargin + c, y2, c, r);
    // The cube keeps its size. When the room below the caption is too short it moves up by half of
    // what is lacking: 50 pixels for a height of 58 gives -4.
    reverbSend.setBounds(kMargin + c + (c - kCubeSize) / 2, y2 + r + std::min(bottom - r - kCubeHeight, 0) / 2,
                         kCubeSize, kCubeHeight);
    const int f = std::min(bottom, kCaptionHeight);
    hpCaption.setBounds(kMargin + 2 * c, y2, c, f);
    hpKnob.setBounds(kMargin + 2 * c, y2 + f, c, std::min(bottom - f, kLowerKnobHeight));
    // The 32 pixels taken off are 16 above the graph and 16 below, so the painted box ends exactly
    // at the bottom of the lower row.
    filterGraph.setBounds(3 * c + 16, y2 + 16, graphWidth, bottom > 31 ? bottom - 32 : 0);
    lpCaption.setBounds(kMargin + 5 * c, y2, c, f);
    lpKnob.setBounds(kMargin + 5 * c, y2 + f, c, std::min(bottom - f, kLowerKnobHeight));
}
} // namespace linqora::brennic
