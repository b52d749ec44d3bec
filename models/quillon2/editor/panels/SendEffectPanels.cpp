/*
 * Builds, binds, colours and lays out the panels of the chorus, delay and reverb send effects. A
 * constructor gives the child controls their fixed looks and adds them; bindParameters then ties
 * them to the shared parameters, often one parameter to both a knob or slider and a graph, so that
 * either can edit it. A resize places the children inside a common margin. The chorus and delay
 * panels store the background rectangles found there for paint to fill, while the reverb panel
 * works its columns out again each time. A hue change goes to the base panel first, then to titles
 * and connector lines.
 */
#include "models/quillon2/editor/panels/SendEffectPanels.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/LineLayout.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using vostrel::LabelAndComponent;
using vostrel::SliceItem;
using Orientation = vostrel::internal::Orientation;

// The panel's area inside its 8 px margin.
juce::Rectangle<int> innerArea(const juce::Component& panel)
{
    // The origin stays at 8, 8 even when the panel is smaller than its margins; a 10 px wide panel
    // gives a width of 0, not -6.
    return {8, 8, std::max(panel.getWidth() - 16, 0), std::max(panel.getHeight() - 16, 0)};
}

LabelAndComponent item(juce::Component& label, juce::Component& control)
{
    // Only the addresses are kept, so both components must outlive the list they are put in; the
    // panels pass their own members.
    return {&label, &control, std::nullopt};
}

// A place of its own in a row that holds nothing.
LabelAndComponent emptyPlace()
{
    // Handing over no label and no control, rather than leaving the entry out, keeps the entry
    // count and so pushes the next item to the second place.
    return {std::nullopt, std::nullopt, std::nullopt};
}

// Children are added in list order, and in JUCE a later sibling lies in front of an earlier one,
// so the order matters where bounds overlap.
void addControls(juce::Component& panel, std::initializer_list<juce::Component*> controls)
{
    for (auto* control : controls)
        panel.addAndMakeVisible(*control);
}

void addLabels(juce::Component& panel, std::initializer_list<widgets::SmallLabel*> labels,
               juce::Justification justification)
{
    for (auto* label : labels)
    {
        label->setJustificationType(justification);
        panel.addAndMakeVisible(*label);
    }
}

// The colour is looked up once and stored on the label, so this has to run again whenever the hue
// changes.
void colourTitles(std::initializer_list<widgets::SmallLabel*> titles, const juce::Component& panel, int hue)
{
    for (auto* title : titles)
        title->setColour(widgets::smallLabelTextColourId, paletteColour(panel, hue, 0));
}

// A graph section's header is its graph inside the section's margins.
void placeInSection(juce::Rectangle<int>& bounds, juce::Rectangle<int>)
{
    // The layout helper passes the header's bounds by reference and this replaces them; the second
    // rectangle is part of the callback's signature and is not needed here.
    bounds = vostrel::sectionContentBounds(bounds);
}

// The chorus's graph areas: the graph 20 px in on every side, the title
// along the area's top.
void layoutGraphArea(juce::Rectangle<int> area, juce::Component& graph, juce::Component& title)
{
    // An area of 100 by 60 leaves a graph of 60 by 20. The title is at most 20 px high, so it fits
    // in the strip above the graph without covering it.
    const int inset = DuruzivovChorusPanel::kGraphInset;
    graph.setBounds(area.getX() + inset, area.getY() + inset, std::max(area.getWidth() - 2 * inset, 0),
                    std::max(area.getHeight() - 2 * inset, 0));
    title.setBounds(area.getX(), area.getY(), area.getWidth(), std::min(area.getHeight(), 20));
}
// One half of the chorus: its knobs, its graph area and the controls right
// of it, a third each; gives the graph area.
juce::Rectangle<int> layoutChorusRow(juce::Rectangle<int> row, int third, const std::vector<LabelAndComponent>& left,
                                     juce::Component& graph, juce::Component& title,
                                     const std::vector<LabelAndComponent>& right)
{
    // Each removeFromLeft shortens the row, so these steps must run in left-to-right order. The
    // caller's third is a whole number: a row of 302 px gives three parts of 100 and leaves 2 px
    // unused at the right.
    vostrel::layoutLabelsAndTallComponents(Orientation::horizontal, row.removeFromLeft(third), left);
    const auto area = row.removeFromLeft(third);
    layoutGraphArea(area, graph, title);
    vostrel::layoutLabelsAndTallComponents(Orientation::horizontal, row.removeFromLeft(third), right);
    // The caller needs the whole area, not the graph's smaller bounds, to paint the background and
    // to end the connector line.
    return area;
}
} // namespace

// ---------------------------------------------------------------------------

DuruzivovChorusPanel::DuruzivovChorusPanel()
{
    for (auto* knob : {&speedKnob, &depthKnob, &widthKnob, &highPassKnob, &volumeKnob})
    {
        knob->setCompact(true);
        addAndMakeVisible(*knob);
    }
    // Gives the graph a value to show until bindParameters ties it to the width parameter.
    chorusGraph.setValue(127.0);
    addControls(*this, {&chorusGraph, &highPassGraph, &delaySendSlider, &reverbSendSlider, &widthLine, &highPassLine});

    addLabels(*this,
              {&chorusWidthTitle, &speedLabel, &depthLabel, &widthLabel, &highPassLabel, &highPassTitle, &delayLabel,
               &reverbLabel, &volumeLabel},
              juce::Justification::centredTop);
    // Must follow addLabels, which sets every label in its list, these titles included, to
    // centredTop.
    chorusWidthTitle.setJustificationType(juce::Justification::centredBottom);
    highPassTitle.setJustificationType(juce::Justification::centredBottom);

    // Passing true makes the panel hear mouse events of all nested children as well, not just
    // those on its own bare surface.
    addMouseListener(this, true);
}

// All arguments have the same type, so the compiler can't catch two in the wrong order. Width and
// high pass each go to a graph and to a knob, which therefore move together through the parameter.
void DuruzivovChorusPanel::bindParameters(SharedParameter speed, SharedParameter depth, SharedParameter width,
                                          SharedParameter highPass, SharedParameter delaySend,
                                          SharedParameter reverbSend, SharedParameter mixVolume)
{
    bindUniversalKnob(speedKnob, speed);
    bindUniversalKnob(depthKnob, depth);
    bindChorusGraph(chorusGraph, width);
    bindUniversalKnob(widthKnob, width);
    bindHPFilter(highPassGraph, highPass);
    bindUniversalKnob(highPassKnob, highPass);
    bindCircleSlider(delaySendSlider, delaySend);
    bindCubeSlider(reverbSendSlider, reverbSend);
    bindUniversalKnob(volumeKnob, mixVolume);
}

void DuruzivovChorusPanel::setHue(int newHue)
{
    // The base class takes the hue first; the titles and lines hold colours of their own and are
    // then set from the same new value.
    Panel::setHue(newHue);
    colourTitles({&chorusWidthTitle, &highPassTitle}, *this, newHue);
    colourConnectorLine(widthLine, newHue);
    colourConnectorLine(highPassLine, newHue);
}

void DuruzivovChorusPanel::paint(juce::Graphics& g)
{
    // This background has a fixed hue of its own, so it stays as it is when the panel's hue
    // changes, unlike the titles and connector lines.
    g.setColour(paletteColour(*this, kGraphAreaHue, 3));
    // Both rectangles are set in resized; before the first layout they are empty and nothing is
    // filled.
    g.fillRect(chorusGraphArea);
    g.fillRect(highPassGraphArea);
}

void DuruzivovChorusPanel::resized()
{
    const auto halves = vostrel::splitRectangleInHalves(Orientation::vertical, innerArea(*this), 6);
    // One third of the top half's width cuts both halves alike.
    const int third = halves[0].getWidth() / 3;

    // Depth and width sit left of the graph, the two sends right of it. With an inner width of 600
    // the third is 200, so the graph area starts 200 px into the row and the sends 400 px into it.
    chorusGraphArea = layoutChorusRow(halves[0], third, {item(depthLabel, depthKnob), item(widthLabel, widthKnob)},
                                      chorusGraph, chorusWidthTitle,
                                      {item(delayLabel, delaySendSlider), item(reverbLabel, reverbSendSlider)});
    // The empty place comes first so that the volume knob lines up with the reverb send in the
    // half above.
    highPassGraphArea =
        layoutChorusRow(halves[1], third, {item(speedLabel, speedKnob), item(highPassLabel, highPassKnob)},
                        highPassGraph, highPassTitle, {emptyPlace(), item(volumeLabel, volumeKnob)});

    // Has to come after both rows are laid out, as each line is placed from its knob's new bounds
    // and the left edge of the graph area beside it.
    vostrel::setKnobConnectorLineBounds(widthLine, widthKnob, chorusGraphArea.getX());
    vostrel::setKnobConnectorLineBounds(highPassLine, highPassKnob, highPassGraphArea.getX());
}

// ---------------------------------------------------------------------------

DezoruzodDelayPanel::DezoruzodDelayPanel()
{
    for (auto* slider : {&timeSlider, &stereoWidthSlider, &feedbackSlider, &highPassSlider, &lowPassSlider})
        slider->style.boxSize = 2;
    pingPongSwitch.sizeStyle = 0;
    // The band width is a plain field, so the upper point that depends on it has to be brought up
    // to date by the call that follows.
    feedbackFilterGraph.bandWidth = kInitialBandWidth;
    feedbackFilterGraph.updateUpperPoint();
    feedbackFilterGraph.setTooltip("Click and drag to change the filter cutoff frequency of the filter.");
    ringGraph.setTooltip("Spacing is determined by the Time parameter, gradual decrease or increase depends on the "
                         "Feedback, and clarity or distortion is set using the Overdrive parameter.");

    addControls(*this, {&ringGraph, &feedbackFilterGraph, &timeSlider, &pingPongSwitch, &stereoWidthSlider,
                        &feedbackSlider, &highPassSlider, &lowPassSlider, &reverbSendSlider, &volumeKnob});

    addLabels(*this,
              {&timeLabel, &pingPongLabel, &stereoWidthLabel, &feedbackLabel, &highPassLabel, &lowPassLabel,
               &volumeLabel, &reverbLabel, &feedbackFilterTitle},
              juce::Justification::centredTop);

    addMouseListener(this, true);
}

void DezoruzodDelayPanel::bindParameters(SharedParameter time, SharedParameter feedback, SharedParameter highPass,
                                         SharedParameter lowPass, SharedParameter stereoWidth, SharedParameter mode,
                                         SharedParameter reverbSend, SharedParameter mixLevel)
{
    bindTextBoxModSlider(timeSlider, time);
    bindTextBoxModSlider(highPassSlider, highPass);
    bindTextBoxModSlider(lowPassSlider, lowPass);
    // The filter graph edits both cutoffs, the same two parameters as the sliders bound just
    // before, so a drag in the graph and a slider stay in step.
    bindBPFilter(feedbackFilterGraph, highPass, lowPass);
    bindTextBoxModSlider(feedbackSlider, feedback);
    bindTextBoxModSlider(stereoWidthSlider, stereoWidth);
    bindLabeledOnOffButton(pingPongSwitch, mode);
    bindUniversalKnob(volumeKnob, mixLevel);
    bindCubeSlider(reverbSendSlider, reverbSend);
    // The ring graph draws from four parameters at once: time, feedback, stereo width and mode.
    // The mix level and the reverb send have no part in it.
    bindDelayRingGraph(ringGraph, time, feedback, stereoWidth, mode);
}

void DezoruzodDelayPanel::setHue(int newHue)
{
    Panel::setHue(newHue);
    colourTitles({&feedbackFilterTitle}, *this, newHue);
}

void DezoruzodDelayPanel::paint(juce::Graphics& g)
{
    // Uses the panel's own hue, so these columns follow a hue change. The third column, with the
    // send and the volume, is left unfilled.
    g.setColour(paletteColour(*this, hue, 3));
    g.fillRect(delayColumn);
    g.fillRect(feedbackFilterColumn);
}

void DezoruzodDelayPanel::resized()
{
    // The send column keeps a fixed width and the other two share what is left 2 to 1, so 300 px
    // left over become 200 and 100.
    std::array<juce::Rectangle<int>, 3> parts;
    vostrel::splitRectangle(innerArea(*this),
                            std::array<SliceItem, 3>{SliceItem{2, SliceItem::proportional},
                                                     SliceItem{1, SliceItem::proportional},
                                                     SliceItem{kSendColumnWidth, SliceItem::fixed}},
                            parts, Orientation::horizontal, 8);

    // The full column is stored for paint, while the children go into a copy reduced by 8 px; the
    // fill therefore shows as a border round them.
    delayColumn = parts[0];
    // The ring graph is the header and has no label, hence the empty first entry; the four
    // labelled controls share the row below it.
    vostrel::layoutHeaderAndShortComponents(delayColumn.reduced(8), {std::nullopt, &ringGraph, std::nullopt},
                                            {item(timeLabel, timeSlider), item(pingPongLabel, pingPongSwitch),
                                             item(stereoWidthLabel, stereoWidthSlider),
                                             item(feedbackLabel, feedbackSlider)},
                                            placeInSection);

    feedbackFilterColumn = parts[1];
    // Same scheme as the delay column, but here the header has a title, and the two sliders match
    // the two cutoffs that the graph edits.
    vostrel::layoutHeaderAndShortComponents(feedbackFilterColumn.reduced(8),
                                            item(feedbackFilterTitle, feedbackFilterGraph),
                                            {item(highPassLabel, highPassSlider), item(lowPassLabel, lowPassSlider)},
                                            placeInSection);

    vostrel::layoutLabelsAndTallComponents(Orientation::vertical, parts[2],
                                           {item(reverbLabel, reverbSendSlider), item(volumeLabel, volumeKnob)});
}

// ---------------------------------------------------------------------------

ZuvadidarReverbPanel::ZuvadidarReverbPanel()
{
    for (auto* slider : {&preDelaySlider, &decayTimeSlider, &shelvingFrequencySlider, &shelvingGainSlider,
                         &lowPassSlider, &highPassSlider})
        slider->style.boxSize = 2;
    // One more than the knob's own top, so its last step stands for the
    // endless decay; a ranged parameter replaces it when bound.
    decayKnob.setRange(1.0, 128.0, 1.0);
    // As in the delay panel, the upper point must be updated after the band width is assigned.
    inputFilterGraph.bandWidth = kInitialBandWidth;
    inputFilterGraph.updateUpperPoint();
    inputFilterGraph.setTooltip("Click and drag to change the filter cutoff frequency of the low pass filter.");
    shelvingGraph.setTooltip("Click and drag to change the shelving cutoff frequency and gain.");

    addControls(*this, {&preDelaySlider, &decayTimeSlider, &shelvingFrequencySlider, &shelvingGainSlider,
                        &lowPassSlider, &highPassSlider, &volumeKnob, &decayKnob, &inputFilterGraph, &shelvingGraph});

    addLabels(*this,
              {&preDelayLabel, &decayTimeLabel, &frequencyLabel, &gainLabel, &lowPassLabel, &highPassLabel,
               &volumeLabel, &shelvingTitle, &inputFilterTitle},
              juce::Justification::centred);

    addMouseListener(this, true);
}

void ZuvadidarReverbPanel::bindParameters(SharedParameter preDelay, SharedParameter decayTime,
                                          SharedParameter shelvingFrequency, SharedParameter shelvingGain,
                                          SharedParameter lowPass, SharedParameter highPass,
                                          SharedParameter mixVolume)
{
    bindTextBoxModSlider(preDelaySlider, preDelay);
    bindTextBoxModSlider(decayTimeSlider, decayTime);
    // The decay time has two controls: the slider takes the ordinary binding, the knob one of its
    // own because of its extra last step.
    bindReverbDecayKnob(decayKnob, decayTime);
    bindTextBoxModSlider(shelvingFrequencySlider, shelvingFrequency);
    bindTextBoxModSlider(shelvingGainSlider, shelvingGain);
    bindShelvingFilter(shelvingGraph, shelvingFrequency, shelvingGain);
    bindTextBoxModSlider(lowPassSlider, lowPass);
    bindTextBoxModSlider(highPassSlider, highPass);
    // High pass goes before low pass here, the reverse of this method's own argument order; as
    // both have one type, swapping them would compile and exchange the two cutoffs.
    bindBPFilter(inputFilterGraph, highPass, lowPass);
    bindUniversalKnob(volumeKnob, mixVolume);
}

void ZuvadidarReverbPanel::setHue(int newHue)
{
    Panel::setHue(newHue);
    colourTitles({&shelvingTitle, &inputFilterTitle}, *this, newHue);
}

// Both paint and resized call this, so the filled columns and the controls in them can't drift
// apart and no rectangles need to be stored. A change to the split here moves both.
std::array<juce::Rectangle<int>, 4> ZuvadidarReverbPanel::columns() const
{
    std::array<juce::Rectangle<int>, 4> parts;
    vostrel::splitRectangle(innerArea(*this),
                            std::array<SliceItem, 4>{SliceItem{1, SliceItem::proportional},
                                                     SliceItem{1, SliceItem::proportional},
                                                     SliceItem{1, SliceItem::proportional},
                                                     SliceItem{kVolumeColumnWidth, SliceItem::fixed}},
                            parts, Orientation::horizontal, 8);
    return parts;
}

void ZuvadidarReverbPanel::paint(juce::Graphics& g)
{
    const auto parts = columns();
    g.setColour(paletteColour(*this, hue, 3));
    // Stops before the fourth column, so the volume knob stands on the plain panel.
    for (int i = 0; i < 3; ++i)
        g.fillRect(parts[static_cast<std::size_t>(i)]);
}

void ZuvadidarReverbPanel::resized()
{
    const auto parts = columns();
    // The decay knob is a header without a label, since the label for decay time belongs to the
    // slider below it, which shows the same parameter.
    vostrel::layoutHeaderAndShortComponents(parts[0].reduced(8), {std::nullopt, &decayKnob, std::nullopt},
                                            {item(preDelayLabel, preDelaySlider),
                                             item(decayTimeLabel, decayTimeSlider)},
                                            placeInSection);
    vostrel::layoutHeaderAndShortComponents(parts[1].reduced(8), item(shelvingTitle, shelvingGraph),
                                            {item(frequencyLabel, shelvingFrequencySlider),
                                             item(gainLabel, shelvingGainSlider)},
                                            placeInSection);
    vostrel::layoutHeaderAndShortComponents(parts[2].reduced(8), item(inputFilterTitle, inputFilterGraph),
                                            {item(highPassLabel, highPassSlider), item(lowPassLabel, lowPassSlider)},
                                            placeInSection);
    // The empty first place moves the volume knob to the lower part of its column.
    vostrel::layoutLabelsAndTallComponents(Orientation::vertical, parts[3],
                                           {emptyPlace(), item(volumeLabel, volumeKnob)});
}
} // namespace linqora::quillon2::gui_widgets
