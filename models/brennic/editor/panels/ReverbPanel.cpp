/*
 * Keeps the reverb's knobs, its volume fader and its three graphs in step with the parameters. The
 * constructor ties each control to the address of an identifier member, and bindParameters must
 * then fill those identifiers and start the listening. A knob's change reaches its graph through
 * the show functions, while a drag on a filter graph comes back through changeListenerCallback,
 * which moves the knobs and writes. The decay graph only displays: showDecay lights it and
 * timerCallback lets it fade.
 */
#include "models/brennic/editor/panels/ReverbPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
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
// The decay graph's flash runs out in 30 timer ticks.
constexpr float kFlashStep = 1.0f / 30.0f;

// The text is centred along the top of a box that starts 18 pixels above the graph, so it lands in
// the strip over it: a graph at y 132 gets its caption at y 114.
void drawGraphCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> graph)
{
    g.drawText(text, graph.getX() - 8, graph.getY() - 18, graph.getWidth() + 16, graph.getHeight() + 30,
               juce::Justification::centredTop, true);
}
} // namespace

juce::String ReverbPanel::decayText(double value)
{
    // The fraction is cut off before the comparison, so 127.9 reads "127" and only 128 and its
    // fractions read "Infinite".
    const int whole = static_cast<int>(value);
    return whole == kInfiniteDecay ? juce::String("Infinite") : juce::String(whole);
}

ReverbPanel::ReverbPanel(BrennicAudioProcessor& processor)
    : FxPanel(processor, processor.getKit().getFx()), volume("Volume", makeExtendedSlider()),
      decayKnob("DecayTime", kInfiniteDecay, &ReverbPanel::decayText)
{
    // The knob is found by its component's name.
    decayKnob.setName("DecayTime");
    decayGraph.setHue(kDecayGraphHue);
    // Zero still passes the test in timerCallback, so the first tick takes it just below zero and
    // repaints once, after which the graph rests until showDecay lights it.
    decayGraph.highlight = 0.0f;

    addKnob(predelayKnob, juce::translate("Sets the pre-delay time of the Vastmere Reverb."));
    addKnob(frequencyKnob, juce::translate("Sets the filter shelving frequency. Use together with the Gain "
                                           "parameter to control the damping of the reverberating signal at the "
                                           "set frequency."));
    addKnob(gainKnob, juce::translate("Affects the damping of the reverberating signal at the shelving frequency. "
                                      "At its highest value, the treble is included in the reverberations. Lowering "
                                      "the value gradually dampens it."));
    addKnob(hpKnob, juce::translate("Sets the highpass filtering of the input to the reverb."));
    addKnob(lpKnob, juce::translate("Sets the lowpass filtering of the input to the reverb."));
    addFader(volume, juce::translate("Adjusts the volume of the Vastmere Reverb."), false);
    addKnob(decayKnob, juce::translate("Sets the decay time of the reverb."));
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&predelayKnob, &frequencyKnob, &gainKnob, &hpKnob,
                                                                &lpKnob, &decayKnob})
        knob->setComponentID("ParameterKnob");

    addAndMakeVisible(shelvingGraph);
    shelvingGraph.addChangeListener(this);
    shelvingGraph.setTooltip(juce::translate("Click and drag vertically to change the gain of the shelving filter. "
                                             "Horizontally will change the cutoff frequency."));

    // These two turn a show function into the callbacks a row needs: one takes the whole number
    // from the model, the other the knob's double, cut to a whole number. Both capture the member
    // pointer by value, so they stay valid after the constructor returns.
    const auto shows = [this](void (ReverbPanel::*show)(int)) { return [this, show](int v) { (this->*show)(v); }; };
    const auto edits = [this](void (ReverbPanel::*show)(int)) {
        return [this, show](double v) { (this->*show)(static_cast<int>(v)); };
    };
    // The rows hold pointers to the identifiers, which get their values later in bindParameters.
    // Pre-delay and volume have no show functions because no graph draws them.
    bindControls(
        {{&predelayKnob, &predelayId},
         {&decayKnob, &decayId, plainWord, edits(&ReverbPanel::showDecay), shows(&ReverbPanel::showDecay)},
         {&frequencyKnob, &frequencyId, plainWord, edits(&ReverbPanel::showFrequency),
          shows(&ReverbPanel::showFrequency)},
         {&gainKnob, &gainId, plainWord, edits(&ReverbPanel::showGain), shows(&ReverbPanel::showGain)},
         {&hpKnob, &hpId, plainWord, edits(&ReverbPanel::showHighPass), shows(&ReverbPanel::showHighPass)},
         {&lpKnob, &lpId, plainWord, edits(&ReverbPanel::showLowPass), shows(&ReverbPanel::showLowPass)},
         {&volume, &volumeId}});

    addCaptions({&predelayCaption, &frequencyCaption, &gainCaption, &hpCaption, &lpCaption, &decayCaption});
    addAndMakeVisible(filterGraph);
    filterGraph.addChangeListener(this);
    addAndMakeVisible(decayGraph);
    setHue(kOwnHue);

    setMenuOrder({{&predelayKnob, &predelayId},
                  {&frequencyKnob, &frequencyId},
                  {&gainKnob, &gainId},
                  {&hpKnob, &hpId},
                  {&lpKnob, &lpId},
                  {&decayKnob, &decayId},
                  {&volume, &volumeId}});
}

ReverbPanel::~ReverbPanel()
{
    // The graphs are members and are destroyed after this body, so both still exist here. Each
    // removal pairs with an addChangeListener in the constructor.
    filterGraph.removeChangeListener(this);
    shelvingGraph.removeChangeListener(this);
}

void ReverbPanel::bindParameters()
{
    // The identifiers have to be set before listenToParameters runs, since the rows bound in the
    // constructor point at these members.
    predelayId = FX_ReverbPreDelay;
    decayId = FX_ReverbDecayTime;
    frequencyId = FX_ReverbShelvingFrequency;
    gainId = FX_ReverbShelvingGain;
    hpId = FX_ReverbHpFilter;
    lpId = FX_ReverbLpFilter;
    volumeId = FX_ReverbSendlevel;
    listenToParameters();
}

// Only a decay that differs flashes the graph.
void ReverbPanel::showDecay(int decay)
{
    // The comparison needs the old value, so it comes before the assignment. Going from 40 to 41
    // lights the graph; a second call with 41, such as a report of the same change, leaves the
    // fade running.
    if (static_cast<double>(decay) != decayGraph.value)
        decayGraph.highlight = 1.0f;
    decayGraph.value = decay;
    decayGraph.repaint();
}

void ReverbPanel::showFrequency(int frequency) { shelvingGraph.setPointPosition(0u, frequency); }

void ReverbPanel::showGain(int gain) { shelvingGraph.setPointLevel(0u, gain); }

void ReverbPanel::showHighPass(int position) { filterGraph.setPointPosition(0u, position); }

void ReverbPanel::showLowPass(int width)
{
    // The low-pass is the width of the band rather than a position of its own, so the upper point
    // has to be placed again after the width changes.
    filterGraph.bandWidth = width;
    filterGraph.updateUpperPoint();
}

void ReverbPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The knobs follow a drag without writing; the panel writes each once.
    const auto follow = [this](widgets::BaseKnob& knob, const juce::Identifier& id, int value) {
        // Setting the knob silently keeps its own change callback from running, which would write
        // the value a second time. The label is therefore refreshed explicitly.
        knob.setValue(value, juce::dontSendNotification);
        knob.updateValueLabel(knob.getValue());
        write(id, toStored(value));
    };
    if (source == &filterGraph)
    {
        // One message covers both ends of the band, so both parameters are written whichever was
        // dragged. A width of 140 is stored as 127 and a negative one as 0.
        follow(hpKnob, hpId, filterGraph.points[0].position);
        follow(lpKnob, lpId, std::clamp(filterGraph.bandWidth, 0, kLowPassTop));
    }
    else if (source == &shelvingGraph)
    {
        // The shelf's level sits on its second point, whatever index it was set by.
        follow(frequencyKnob, frequencyId, shelvingGraph.points[0].position);
        follow(gainKnob, gainId, shelvingGraph.points[1].level);
    }
}

void ReverbPanel::timerCallback()
{
    FxPanel::timerCallback();
    // The flash starts at 1 and loses a thirtieth each tick. The step that takes it below zero is
    // also repainted, so the last trace is cleared, and then the repaints stop.
    if (decayGraph.highlight >= 0.0f)
    {
        decayGraph.highlight -= kFlashStep;
        decayGraph.repaint();
    }
}

void ReverbPanel::paint(juce::Graphics& g)
{
    // The backdrops are derived from the graphs' bounds and painted before the child components,
    // so they show as margins around them. Changing a graph's bounds in resized moves its box and
    // caption too.
    const auto filter = filterGraph.getBounds();
    const auto shelving = shelvingGraph.getBounds();
    const auto decay = decayGraph.getBounds();
    g.setColour(backdropColour());
    g.fillRect(filter.getX() - 8, filter.getY() - 20, filter.getWidth() + 16, filter.getHeight() + 36);
    g.fillRect(shelving.getX() - 8, shelving.getY() - 25, shelving.getWidth() + 16, shelving.getHeight() + 37);
    const juce::Rectangle<int> decayBox(decay.getX() - 8, decay.getY() - 8, decay.getWidth() + 16,
                                        decay.getHeight() + 16);
    g.fillRect(decayBox);
    // The connector from the decay knob's side into the decay graph's box.
    const float m = static_cast<float>(decayBox.getY()) + static_cast<float>(decayBox.getHeight()) / 4.0f;
    // The line leaves the box a quarter of the way down and runs 12 pixels to the left: a box at y
    // 8 that is 200 high gives a line at y 58.
    g.drawLine(static_cast<float>(decayBox.getX()), m, static_cast<float>(decayBox.getX() - 12), m, 2.0f);
    // A hue index above the last one falls back to the last, which keeps the colour lookup within
    // its range.
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).bright);
    drawGraphCaption(g, juce::translate("Input Filtering"), filter);
    drawGraphCaption(g, juce::translate("Feedback Shelving"), shelving);
}

void ReverbPanel::resized()
{
    const int width = std::max(getWidth() - 2 * kMargin, 0);
    const int height = std::max(getHeight() - 2 * kMargin, 0);
    // The width is split into eight columns, and the volume is set against the right edge instead
    // of the grid. With a width of 645 a column is 80, the gain column ends at 568 and the volume
    // starts at 573, so the rounding remainder falls between them.
    const int c = width / 8;
    const int h = height / 2;
    const int t = std::min(h, kCaptionHeight);
    // The lower row gives up 4 pixels as a gap, and y2 is the margin plus h plus the same 4. For a
    // height of 200 the rows are 100 and 96 high, and the lower one runs from 112 to 208.
    const int e = std::max(height - h - 4, 0);
    const int f = std::min(e, kCaptionHeight);
    const int y2 = h + 12;
    // The 16 pixels leave room for the 8-pixel border that paint adds on each side, so a graph's
    // box just fills its two columns.
    const int graphWidth = std::max(2 * c - 16, 0);

    volume.setBounds(kMargin + width - c, kMargin, c, height + 4);
    decayCaption.setBounds(kMargin, kMargin, c, t);
    // This knob takes all of the upper row below its caption, while the other knobs stop at
    // kKnobHeight. The caption is at most h high, so the height can't go negative.
    decayKnob.setBounds(kMargin, kMargin + t, c, h - t);
    predelayCaption.setBounds(kMargin, y2, c, f);
    predelayKnob.setBounds(kMargin, y2 + f, c, std::min(e - f, kKnobHeight));
    decayGraph.setBounds(c + 16, 16, graphWidth, std::max(height - 16, 0));

    frequencyCaption.setBounds(kMargin + 3 * c, kMargin, c, t);
    frequencyKnob.setBounds(kMargin + 3 * c, kMargin + t, c, std::min(h - t, kKnobHeight));
    // For a height of 200 this graph spans 32 to 92 and its painted box 7 to 104. The filter
    // graph's box starts at 112, which leaves 8 pixels between them.
    shelvingGraph.setBounds(4 * c + 16, 32, graphWidth, std::max(h - 40, 0));
    gainCaption.setBounds(kMargin + 6 * c, kMargin, c, t);
    gainKnob.setBounds(kMargin + 6 * c, kMargin + t, c, std::min(h - t, kKnobHeight));

    hpCaption.setBounds(kMargin + 3 * c, y2, c, f);
    hpKnob.setBounds(kMargin + 3 * c, y2 + f, c, std::min(e - f, kKnobHeight));
    filterGraph.setBounds(4 * c + 16, h + 32, graphWidth, std::max(height - h - 40, 0));
    lpCaption.setBounds(kMargin + 6 * c, y2, c, f);
    lpKnob.setBounds(kMargin + 6 * c, y2 + f, c, std::min(e - f, kKnobHeight));
}
} // namespace linqora::brennic
