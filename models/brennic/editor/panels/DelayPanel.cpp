/*
 * Shows and edits the delay's settings through knobs, a fader, a mode button and two graphs that
 * can be dragged themselves. A change takes one of three paths. A turned control runs the edit
 * function of its `bindControls` row, which updates a graph; a value from the data object enters
 * through `valueChanged`; a dragged graph reports to `changeListenerCallback`, which moves the
 * knobs silently and writes the parameters. The identifiers are assigned in `bindParameters`,
 * before the panel starts listening. The delay time is shown one higher than it is stored, so it
 * needs conversions of its own.
 */
#include "models/brennic/editor/panels/DelayPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kLowPassTop = 127;
constexpr int kLongestTime = 128;
constexpr int kFeedbackTop = 127;
// The ring's feedback percentage that a drag turns back into knob value 127. The exact figure for
// 127 steps is 198.4375.
constexpr double kFeedbackPercentTop = 198.0;
// The feedback's read-out and ring size: a step of the stored value is 100/64 percent.
constexpr float kPercentPerStep = 100.0f * 0.015625f;

// The delay time is stored from 0 and shown from 1.
int timeShown(int stored) { return stored / 256 + 1; }
// The inverse of `timeShown` for whole steps: a shown 32 is stored as 31 * 256 = 7936, and 7936 /
// 256 + 1 gives 32 again. Fractions are cut off, and the value must be at least 1, as 0 would give
// a negative word.
int timeStored(double value) { return (static_cast<int>(value) - 1) * 256; }
const FxPanel::Encoding timeWord{&timeShown, &timeStored};

// Draws a short stub on either side of a graph at height `m`, from 8 to 16 pixels outside it. Both
// backdrops reach 8 pixels past their graph, so the stubs begin at the backdrop's edge. The caller
// sets the colour.
void drawConnectors(juce::Graphics& g, juce::Rectangle<int> graph, float m)
{
    const auto x = static_cast<float>(graph.getX());
    const auto right = static_cast<float>(graph.getRight());
    g.drawLine(x - 8.0f, m, x - 16.0f, m, 2.0f);
    g.drawLine(right + 8.0f, m, right + 16.0f, m, 2.0f);
}
} // namespace

DelayPanel::DelayPanel(BrennicAudioProcessor& processor)
    : FxPanel(processor, processor.getKit().getFx()), feedbackKnob("Feedback", kFeedbackTop, widgets::percentOf64Text),
      volume("Volume", makeExtendedSlider())
{
    addKnob(timeKnob, juce::translate("Sets the delay time relative to the current BPM. Measured in 128th notes. A "
                                      "setting of 32 equals a one beat delay (four 1/16th notes)."));
    // The knob works on the shown scale, 1 to 128 in whole steps, which `timeWord` maps to stored
    // values from 0 to 32512.
    timeKnob.setRange(1.0, static_cast<double>(kLongestTime), 1.0);
    addKnob(feedbackKnob,
            juce::translate("Sets the amount of delay output that will be fed back into the input of the delay. High "
                            "values may result in rapidly increasing, even infinite delays. Note that high feedback "
                            "can lead to a very loud signal, and the Overdrive parameter can further increase the "
                            "feedback."));
    addKnob(widthKnob, juce::translate("Sets the location in the stereo field of the delay signal."));
    addKnob(hpKnob, juce::translate("Sets the highpass filtering of the delay taps."));
    addKnob(lpKnob, juce::translate("Sets the lowpass filtering of the delay taps."));
    addKnob(overdriveKnob, juce::translate("Sets the amount of delay signal overdrive. High settings will affect the "
                                           "feedback of the delay."));
    addFader(volume, juce::translate("Adjusts the volume of the Emberline Delay signal."), false);
    addSend(reverbSend,
            juce::translate("Sets the amount of Emberline Delay signal to send through to the Vastmere Reverb."));

    addAndMakeVisible(pingPongButton);
    pingPongButton.vertical = true;
    pingPongButton.setTooltip(juce::translate(
        "Off - manually position the delay signal in the stereo field using the Width parameter. On - make the delay "
        "signal alternate between left and right stereo positions."));
    pingPongButton.onClick = [this] { pingPongClicked(); };

    addAndMakeVisible(ringGraph);
    ringGraph.setTooltip(juce::translate("Spacing is determined by the Time parameter, gradual decrease or increase "
                                         "depends on the Feedback, and clarity or distortion is set using the "
                                         "Overdrive parameter."));
    // Drags on either graph arrive in `changeListenerCallback`; the destructor undoes both
    // registrations.
    ringGraph.addChangeListener(this);
    addAndMakeVisible(filterGraph);
    filterGraph.addChangeListener(this);

    // These two wrap a member function for the rows below: `shows` for whole numbers coming from
    // the parameter, `edits` for the knob's own value, cut to a whole number. The inner lambdas
    // copy `show`, so they stay valid after the constructor returns.
    const auto shows = [this](void (DelayPanel::*show)(int)) { return [this, show](int v) { (this->*show)(v); }; };
    const auto edits = [this](void (DelayPanel::*show)(int)) {
        return [this, show](double v) { (this->*show)(static_cast<int>(v)); };
    };
    // Each row gives a control, its identifier, the encoding, what to do on the user's turn and
    // what to do when a value arrives. The identifiers go in by address, so what `bindParameters`
    // assigns reaches the rows. A turn rounds the feedback to a whole percentage (50 gives 78),
    // while an arriving value keeps the fraction (78.125). The reverb send and the volume have no
    // functions because neither graph draws them.
    bindControls({{&timeKnob, &timeId, timeWord,
                   [this](double v) {
                       // The user's own turn lights the knob up as well.
                       timeKnob.updateChangeHighlight(-1.0f);
                       ringGraph.setDelayTime(v);
                   },
                   [this](int shown) { ringGraph.setDelayTime(shown); }},
                  {&feedbackKnob, &feedbackId, plainWord,
                   [this](double v) { ringGraph.setFeedback(std::round(v * 100.0 * 0.015625)); },
                   shows(&DelayPanel::showFeedback)},
                  {&widthKnob, &widthId, bipolarWord, [this](double v) { ringGraph.setWidth(v); },
                   [this](int shown) { ringGraph.setWidth(shown); }},
                  {&hpKnob, &hpId, plainWord, edits(&DelayPanel::showHighPass), shows(&DelayPanel::showHighPass)},
                  {&lpKnob, &lpId, plainWord, edits(&DelayPanel::showLowPass), shows(&DelayPanel::showLowPass)},
                  {&overdriveKnob, &overdriveId, plainWord, [this](double v) { ringGraph.setOverdrive(v); },
                   [this](int shown) { ringGraph.setOverdrive(shown); }},
                  {&reverbSend, &reverbSendId},
                  {&volume, &volumeId}});

    addCaptions({&timeCaption, &hpCaption, &lpCaption, &overdriveCaption, &feedbackCaption, &widthCaption,
                 &reverbCaption});

    // This order is separate from the rows above. The ping-pong button appears here although it is
    // not one of the bound controls.
    setMenuOrder({{&timeKnob, &timeId},
                  {&overdriveKnob, &overdriveId},
                  {&feedbackKnob, &feedbackId},
                  {&widthKnob, &widthId},
                  {&reverbSend, &reverbSendId},
                  {&volume, &volumeId},
                  {&hpKnob, &hpId},
                  {&lpKnob, &lpId},
                  {&pingPongButton, &modeId}});
}

// Unregisters while the graphs and the panel are both still whole; the members are destroyed only
// after this body has run.
DelayPanel::~DelayPanel()
{
    filterGraph.removeChangeListener(this);
    ringGraph.removeChangeListener(this);
}

// `listenToParameters` takes no arguments and works from what the panel already holds, so the
// identifiers have to be assigned before it is called. The Volume fader is tied to the delay's
// send level.
void DelayPanel::bindParameters()
{
    timeId = FX_DelayTime;
    feedbackId = FX_DelayFeedback;
    widthId = FX_DelayWidth;
    hpId = FX_DelayHpFilter;
    lpId = FX_DelayLpFilter;
    overdriveId = FX_DelayOverdrive;
    modeId = FX_DelayMode;
    reverbSendId = FX_DelayReverbSend;
    volumeId = FX_DelaySendLevel;
    listenToParameters();
    // The mode is watched after the controls; its button has no default.
    addParameterIds({modeId});
}

void DelayPanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // The mode is handled here and everything else by the base class. The null test comes first
    // because a null identifier would equal a `modeId` that has not been assigned yet.
    if (id.isNull() || id != modeId)
    {
        FxPanel::valueChanged(source, id, value);
        return;
    }
    // Only the high part of the word counts: 256 to 511 mean on, while 0 or 512 mean off.
    pingPong = value / 256 == 1;
    ringGraph.pingPong = pingPong;
    ringGraph.repaint();
    // Silent, so that a value coming from the data object does not run `pingPongClicked` and get
    // written back.
    pingPongButton.setToggleState(pingPong, juce::dontSendNotification);
}

// The ring grows by the unit's exact percentage; the graph keeps it within its range.
void DelayPanel::showFeedback(int shown) { ringGraph.setFeedback(static_cast<float>(shown) * kPercentPerStep); }

// Serves both the knob's turn and an arriving value; point 0 is the lower end of the drawn band.
void DelayPanel::showHighPass(int position) { filterGraph.setPointPosition(0u, position); }

// The low-pass value is a width counted from the high-pass point, not a position of its own. That
// is why the upper point has to be worked out again after the width is set.
void DelayPanel::showLowPass(int width)
{
    filterGraph.bandWidth = width;
    filterGraph.updateUpperPoint();
}

// Reads the button's state without flipping it, so the button must already have toggled when
// `onClick` runs. The graph changes at once; the `pingPong` member is left to `valueChanged`.
void DelayPanel::pingPongClicked()
{
    const bool on = pingPongButton.getToggleState();
    ringGraph.pingPong = on;
    ringGraph.repaint();
    write(modeId, toStored(on ? 1 : 0));
}

// A drag writes both parameters of the graph that reported it, even if only one has moved. The
// branches compare addresses, so a call from any other source does nothing.
void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &filterGraph)
    {
        // The high-pass as dragged, the low-pass within its range; the knobs
        // follow without writing, the panel writes each once.
        const int lower = filterGraph.points[0].position;
        hpKnob.setValue(lower, juce::dontSendNotification);
        // Reads the value back from the knob, so the label shows it as limited by the knob's
        // range.
        hpKnob.updateValueLabel(hpKnob.getValue());
        write(hpId, toStored(lower));
        const int band = std::clamp(filterGraph.bandWidth, 0, kLowPassTop);
        lpKnob.setValue(band, juce::dontSendNotification);
        lpKnob.updateValueLabel(lpKnob.getValue());
        write(lpId, toStored(band));
    }
    else if (source == &ringGraph)
    {
        // Fractions of a dragged time are dropped: 32.9 becomes 32 and is written as 7936.
        const int time = static_cast<int>(ringGraph.delayTime);
        timeKnob.setValue(time, juce::dontSendNotification);
        timeKnob.updateValueLabel(timeKnob.getValue());
        write(timeId, timeStored(time));
        // Scales the ring's percentage to the knob's range and cuts off the fraction: 198 gives
        // 127, 100 gives 64 (from 64.14) and 99 gives 63 (from 63.5).
        const int feedback = static_cast<int>(ringGraph.feedback / kFeedbackPercentTop * kFeedbackTop);
        feedbackKnob.setValue(feedback, juce::dontSendNotification);
        feedbackKnob.repaint();
        write(feedbackId, toStored(feedback));
    }
}

void DelayPanel::paint(juce::Graphics& g)
{
    const auto filter = filterGraph.getBounds();
    const auto ring = ringGraph.getBounds();
    g.setColour(backdropColour());
    // The backdrop reaches 20 pixels above the filter graph but only 16 below it, which leaves
    // room for the caption drawn at the end.
    g.fillRect(filter.getX() - 8, filter.getY() - 20, filter.getWidth() + 16, filter.getHeight() + 36);
    drawConnectors(g, filter,
                   static_cast<float>(filter.getY() - 16) + static_cast<float>(filter.getHeight() + 24) / 2.0f);
    g.fillRect(ring.getX() - 8, ring.getY() - 8, ring.getWidth() + 16, ring.getHeight() + 16);
    // The stubs sit a quarter of the way down the ring's backdrop, not near the middle as on the
    // filter. For a ring at y 16 with a height of 200 that is 8 + 216 / 4 = 62.
    drawConnectors(g, ring, static_cast<float>(ring.getY() - 8) + static_cast<float>(ring.getHeight() + 16) / 4.0f);
    // A hue beyond the last one falls back to the last, which keeps the lookup in range.
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).bright);
    g.drawText(juce::translate("Input Filtering"), filter.getX() - 8, filter.getY() - 16, filter.getWidth() + 16,
               filter.getHeight() + 24, juce::Justification::centredTop, true);
}

// Divides the width into eight columns and the height into two halves. The ring graph spans
// columns 1 and 2 over the full height, the filter graph columns 4 and 5 of the lower half, and
// the volume the last column. At 816 by 316, `c` is 100 and `h` is 150: the ring covers x 116 to
// 300 and the filter 416 to 600, each 8 pixels inside its columns to leave room for the backdrop
// that `paint` draws.
void DelayPanel::resized()
{
    const int width = std::max(getWidth() - 2 * kMargin, 0);
    const int height = std::max(getHeight() - 2 * kMargin, 0);
    const int c = width / 8;
    const int h = height / 2;
    const int t = std::min(h, kCaptionHeight);
    const int u = std::min(h - t, kKnobHeight);
    const int r = std::max(std::min(h, height - h) - 5, 0);
    const int e = std::max(height - h - 5, 0);
    const int f = std::min(e, kCaptionHeight);
    const int graphWidth = std::max(2 * c - 16, 0);
    const int y2 = h + 13;

    // Placed from the right edge, so pixels lost in dividing by eight fall between column 6 and
    // the fader.
    volume.setBounds(kMargin + width - c, kMargin, c, height + 4);
    const std::pair<juce::Label*, widgets::BaseKnob*> upper[] = {
        {&timeCaption, &timeKnob}, {&widthCaption, &widthKnob}, {&overdriveCaption, &overdriveKnob}};
    const int upperColumns[] = {0, 3, 5};
    for (int i = 0; i < 3; ++i)
    {
        const int x = kMargin + upperColumns[i] * c;
        upper[i].first->setBounds(x, kMargin, c, t);
        upper[i].second->setBounds(x, kMargin + t, c, u);
    }
    const int feedbackCaptionHeight = std::min(r, kCaptionHeight);
    feedbackCaption.setBounds(kMargin, y2, c, feedbackCaptionHeight);
    feedbackKnob.setBounds(kMargin, y2 + feedbackCaptionHeight, c,
                           std::min(r - feedbackCaptionHeight, kFeedbackHeight));
    ringGraph.setBounds(c + 16, 16, graphWidth, std::max(height - 16, 0));
    pingPongButton.setBounds(kMargin + 4 * c, kMargin, c, std::min(h, kButtonHeight));
    reverbCaption.setBounds(kMargin + 6 * c, kMargin, c, t);
    // Centred across the column, directly under the caption. If the half is too short for the
    // cube, it moves up by half of what is missing: 10 pixels short moves it up 5.
    reverbSend.setBounds(kMargin + 6 * c + (c - kCubeSize) / 2, kMargin + t + std::min(h - t - kCubeHeight, 0) / 2,
                         kCubeSize, kCubeHeight);
    hpCaption.setBounds(kMargin + 3 * c, y2, c, f);
    hpKnob.setBounds(kMargin + 3 * c, y2 + f, c, std::min(e - f, kKnobHeight));
    // The offsets here match the margins in `paint`: with a height of 300 inside the margins the
    // graph covers y 182 to 292, and its backdrop ends at 308, level with the ring's.
    filterGraph.setBounds(4 * c + 16, h + 32, graphWidth, std::max(height - h - 40, 0));
    lpCaption.setBounds(kMargin + 6 * c, y2, c, f);
    lpKnob.setBounds(kMargin + 6 * c, y2 + f, c, std::min(e - f, kKnobHeight));
}
} // namespace linqora::brennic
