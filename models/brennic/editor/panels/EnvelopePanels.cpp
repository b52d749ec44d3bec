/*
 * Keeps one envelope's value boxes, shape row and graph showing the same numbers. A box edit
 * enters at boxEdited, a dragged point at stageDragged and a change of the shape row at
 * changeListenerCallback; these update the other views and then write. A stored value runs the
 * other way, from valueChanged into showStoredValue, which sets the boxes without notifications.
 * The release is held in releaseValue because its box cannot hold the infinite value. A derived
 * constructor calls addStages first, since the graph does not exist before it; the identifiers are
 * filled later by bindParameters or setParameterIds.
 */
#include "models/brennic/editor/panels/EnvelopePanels.h"

#include "editor/widgets/KnobValueTexts.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
// Top of the attack, decay, sustain and gate length boxes. The release box ends one lower, as 127
// there means infinite.
constexpr int kStageTop = 127;
constexpr int kGraphHue = 7;
constexpr int kMargin = 8;

// The graph's field of each stage.
constexpr int EnvDataInfRelease::* kStageFields[] = {&EnvDataInfRelease::attack, &EnvDataInfRelease::decay,
                                                     &EnvDataInfRelease::sustain, &EnvDataInfRelease::release};

// The callback for the depth knobs, whose moves change nothing else in the panel.
void nothing(double) {}

// Sizes are differences, so a panel smaller than its margins would give negative ones: a width of
// 10 less 16 is -6 and becomes 0.
int clampedAtZero(int value) { return std::max(value, 0); }
} // namespace

// ---------------------------------------------------------------------------

EnvelopeStagesPanel::EnvelopeStagesPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& data,
                                         ModulationPopupMenu::TargetPage page, int sources)
    : SoundPanel(processor, data, page, sources)
{
}

// Both listeners are removed while the graph and the shape row, which are members, still exist.
EnvelopeStagesPanel::~EnvelopeStagesPanel()
{
    // The graph is made by addStages, not by this class's constructor, so it may still be null
    // here.
    if (graph != nullptr)
        graph->removeListener(this);
    shapeSelector.removeChangeListener(this);
}

void EnvelopeStagesPanel::addStages(const juce::String& graphTooltip)
{
    // Made before the boxes get their callbacks, because boxEdited reads and writes the graph
    // without a null check.
    graph = std::make_unique<Graph>();
    addAndMakeVisible(*graph);
    graph->addListener(this);
    graph->setTooltip(graphTooltip);
    graph->setHue(kGraphHue);

    addAndMakeVisible(shapeSelector);
    shapeSelector.addChangeListener(this);

    const char* const tooltips[stageCount] = {"Sets the envelope attack time.", "Sets the envelope decay time.",
                                              "Sets the envelope sustain level.", "Sets the envelope release time."};
    // The order of the tooltips, boxes, stageIds and kStageFields must be that of the Stage enum,
    // as one index serves them all. The callback captures the index by value, so each box reports
    // its own stage.
    for (int stage = attack; stage < stageCount; ++stage)
    {
        auto& box = *boxes[static_cast<size_t>(stage)];
        addAndMakeVisible(box);
        box.setRange(0.0, kStageTop, 1.0);
        box.setTooltip(juce::translate(tooltips[stage]));
        box.onValueChange = [this, stage] { boxEdited(static_cast<Stage>(stage)); };
    }
    // Replaces the range of 0..127 the loop has just set. The slider now limits a value of 127 to
    // 126, which is why infinite has to live in releaseValue.
    releaseBox.setRange(0.0, kLongestRelease, 1.0);
    releaseBox.setSpecialText("INF");
}

void EnvelopeStagesPanel::setStageDefaults()
{
    // Reads stageIds, so the identifiers must be assigned before this is called. The stored
    // default is turned by unipolar into the box's own 0..127.
    for (int stage = attack; stage < stageCount; ++stage)
        setDefault(*boxes[static_cast<size_t>(stage)], stageIds[static_cast<size_t>(stage)], unipolar);
}

// Picks the envelope's field through a pointer to member, so one function serves the four stages.
int EnvelopeStagesPanel::graphValue(Stage stage) const { return graph->envelope.*kStageFields[stage]; }

void EnvelopeStagesPanel::setGraphValue(Stage stage, int value)
{
    // A reference into the graph's own envelope, so the assignment below changes what is drawn.
    // The field is set directly, so the path has to be rebuilt and repainted by hand; an unchanged
    // value skips both.
    int& field = graph->envelope.*kStageFields[stage];
    if (field == value)
        return;
    field = value;
    graph->updatePath();
    graph->repaint();
}

void EnvelopeStagesPanel::boxEdited(Stage stage)
{
    // The box steps by 1, so the cast loses nothing.
    const int value = static_cast<int>(boxOf(stage).getValue());
    if (stage == release)
    {
        // The release is compared with releaseValue and the other stages with the graph's field. A
        // box that reports the value already held ends here, without a redraw or a write.
        if (value == releaseValue)
            return;
        releaseValue = value;
    }
    else if (value == graphValue(stage))
        return;
    // The views are brought up to date before the write, so a listener reached by the write finds
    // the new value in place.
    setGraphValue(stage, value);
    stageShown(stage, value);
    write(stageIds[static_cast<size_t>(stage)], toStored(value));
}

void EnvelopeStagesPanel::stageDragged(Stage stage, int value)
{
    // The graph holds the value already.
    if (stage == release)
        releaseValue = value;
    // Without a notification, as otherwise the box would call boxEdited for a move that is written
    // here already. Unlike boxEdited, this does not compare with the old value: each drag callback
    // writes.
    boxOf(stage).setValue(value, juce::dontSendNotification);
    stageShown(stage, value);
    write(stageIds[static_cast<size_t>(stage)], toStored(value));
}

void EnvelopeStagesPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Changes from any other broadcaster are ignored.
    if (source != &shapeSelector)
        return;
    // The index packs two settings: the shape times 2, plus 1 for restart. Index 7 gives shape 7 /
    // 2 = 3 with restart on; index 6 is the same shape with restart off.
    const int index = shapeSelector.getSelectedIndex();
    graph->setShape(index / 2);
    graph->restart = (index & 1) != 0;
    graph->repaint();
    write(shapeId, toStored(index));

    // The release the toggle replaces is kept for switching it off again.
    const bool infinite = shapeSelector.isInfinite();
    // True only when the INFINITE toggle no longer agrees with the release held, so a click that
    // changes just the shape or restart leaves the release as it was.
    if ((releaseValue == kInfinite) != infinite)
    {
        if (infinite)
        {
            // Has to come before the next line overwrites releaseValue. With a release of 40,
            // switching on remembers 40 and holds 127; switching off brings 40 back.
            rememberedRelease = releaseValue;
            releaseValue = kInfinite;
        }
        else
            releaseValue = rememberedRelease;
    }
    // The graph gets the true release, 127 included, while the box below limits 127 to 126 and is
    // disabled.
    graph->setRelease(releaseValue);
    releaseBox.setValue(releaseValue, juce::dontSendNotification);
    releaseBox.setEnabled(releaseValue != kInfinite);
    // Passes on the box's value, so an infinite release is reported as 126 and not as 127.
    stageShown(release, static_cast<int>(releaseBox.getValue()));
    // Every change of the row writes the release again.
    write(stageIds[release], toStored(releaseValue));
}

// Returns true when the parameter is one of the five handled here, even if nothing had to change,
// so that a caller can stop looking. The caller handles its remaining parameters on false.
bool EnvelopeStagesPanel::showStoredValue(const juce::Identifier& id, int value)
{
    // Identifiers not yet bound are null too, so without this test a null id would match shapeId
    // or an entry of stageIds.
    if (id.isNull())
        return false;
    const int shown = unipolar(value);
    if (id == shapeId)
    {
        // The low bit is restart and the rest is the shape, the same packing
        // changeListenerCallback reads. Infinite is not part of this word; it arrives with the
        // release.
        graph->restart = (shown & 1) != 0;
        graph->repaint();
        graph->setShape(shown / 2);
        shapeSelector.setSelectedIndex(shown);
        return true;
    }
    const auto found = std::find(stageIds.begin(), stageIds.end(), id);
    if (found == stageIds.end())
        return false;
    // The position in stageIds is the stage, which holds as long as the array is filled in enum
    // order.
    const auto stage = static_cast<Stage>(found - stageIds.begin());
    if (stage == release)
    {
        // A value already held returns early, so a release that comes back after being written
        // from here redraws nothing.
        if (shown == releaseValue)
            return true;
        // rememberedRelease is left alone: it changes only when the user switches INFINITE on.
        releaseValue = shown;
        graph->setRelease(shown);
        releaseBox.setValue(shown, juce::dontSendNotification);
        releaseBox.setEnabled(shown != kInfinite);
        // A stored 127 also switches the toggle on, and any other value switches it off, without a
        // notification because no user clicked.
        shapeSelector.infiniteButton.setToggleState(shown == kInfinite, juce::dontSendNotification);
    }
    else
    {
        if (shown == graphValue(stage))
            return true;
        setGraphValue(stage, shown);
        boxOf(stage).setValue(shown, juce::dontSendNotification);
    }
    // Read back from the box, so a derived panel sees the limited value: 126 for an infinite
    // release.
    stageShown(stage, static_cast<int>(boxOf(stage).getValue()));
    return true;
}

// ---------------------------------------------------------------------------

AmpEnvelopePanel::AmpEnvelopePanel(BrennicAudioProcessor& processor, Brennic::Sound& sound,
                                   ModulationPopupMenu::TargetPage page, int sources)
    : EnvelopeStagesPanel(processor, sound, page, sources)
{
    // Must come first: it creates the graph that resized lays out.
    addStages(juce::translate("Click and drag to edit the control points of the envelope."));
    for (auto& display : displays)
        addAndMakeVisible(display);
    addCaptions({&attackCaption, &decayCaption, &sustainCaption, &releaseCaption});
    // The addresses of the identifiers are handed over, not their values, which are still null
    // until bindParameters runs.
    setMenuOrder({{&attackBox, &stageIds[attack]},
                  {&decayBox, &stageIds[decay]},
                  {&sustainBox, &stageIds[sustain]},
                  {&releaseBox, &stageIds[release]},
                  {&shapeSelector, &shapeId}});
    // The boxes light up nothing: no knob fades.
    startListening();
}

void AmpEnvelopePanel::bindParameters()
{
    // In the order of the Stage enum. The identifiers are assigned before the calls below, which
    // read them.
    stageIds = {Sound_EnvAmpAttack, Sound_EnvAmpDecay, Sound_EnvAmpSustain, Sound_EnvAmpRelease};
    shapeId = Sound_EnvAmpShape;
    addParameterIds({stageIds[attack], stageIds[decay], stageIds[sustain], stageIds[release], shapeId});
    setStageDefaults();
}

// Moves the bar under the stage's box. Repainting only on a change matters since a change of the
// shape row reports the release even when it stayed the same.
void AmpEnvelopePanel::stageShown(Stage stage, int value)
{
    auto& display = displays[static_cast<size_t>(stage)];
    if (display.value != value)
    {
        display.setValue(value);
        display.repaint();
    }
}

void AmpEnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // The result is dropped because this panel has no parameters beyond the five stage and shape
    // ones.
    showStoredValue(id, value);
}

void AmpEnvelopePanel::resized()
{
    // In a panel of 216 by 180 the inner area is 200 by 164. The strip takes the lowest 44 pixels,
    // from 128; the shape row lies at 8..28 and the graph at 36..120, 8 above the strip. Each of
    // the four columns is 50 wide.
    const int width = clampedAtZero(getWidth() - 2 * kMargin);
    const int height = clampedAtZero(getHeight() - 2 * kMargin);
    const int strip = std::min(height, 44);
    const int stripTop = kMargin + height - strip;
    const int column = width / stageCount;
    const int caption = clampedAtZero(std::min(strip - 4, 12));
    const int box = clampedAtZero(std::min(strip - 4 - caption, 20));
    // What the caption and box leave for the bar: 44 - 4 - 12 - 20 = 8 at full height. A lower
    // strip shrinks this first, then the box, then the caption.
    const int rest = strip - 4 - caption - box;
    int x = kMargin;
    juce::Label* const captions[stageCount] = {&attackCaption, &decayCaption, &sustainCaption, &releaseCaption};
    for (int stage = attack; stage < stageCount; ++stage)
    {
        const int w = std::min(kMargin + width - x, column);
        captions[stage]->setBounds(x, stripTop, w, caption);
        boxOf(static_cast<Stage>(stage)).setBounds(x, stripTop + caption, w, box);
        // At full size the bar overlaps the box's lowest 4 pixels.
        const int barTop = stripTop + caption + box - 4 + (std::min(rest, 8) - 8) / 2;
        // The bar keeps its size of 24 by 8 and is centred under the box: in a column of 50 it
        // starts 13 pixels in.
        displays[static_cast<size_t>(stage)].setBounds(x + (w - 24) / 2, barTop, 24, 8);
        x += w;
    }
    const int selector = clampedAtZero(std::min(height - strip, 20));
    shapeSelector.setBounds(kMargin, kMargin, width, selector);
    graph->setBounds(2 * kMargin, selector + 2 * kMargin, clampedAtZero(width - 2 * kMargin),
                     clampedAtZero(height - strip - selector - 2 * kMargin));
}

void AmpEnvelopePanel::paint(juce::Graphics& g)
{
    g.setColour(backdropColour());
    g.fillRect(kMargin, kMargin, clampedAtZero(getWidth() - 2 * kMargin), clampedAtZero(getHeight() - 2 * kMargin));
}

// ---------------------------------------------------------------------------

FilterEnvelopePanel::FilterEnvelopePanel(BrennicAudioProcessor& processor, BrennicDataObject& data,
                                         ModulationPopupMenu::TargetPage page, int sources,
                                         const juce::String& namePrefix)
    : EnvelopeStagesPanel(processor, data, page, sources), destinationA(processor, data, Sound_Lfo1Dest1),
      destinationB(processor, data, Sound_Lfo1Dest1)
{
    addStages(juce::translate("Click and drag to change the envelope parameters."));

    // Both destination boxes were constructed with the same identifier; setParameterIds gives each
    // its own.
    addAndMakeVisible(destinationA);
    destinationA.setTooltip(juce::translate(
        "Selects the first of the two assignable destinations for the filter (1 & 2) envelope."));
    addAndMakeVisible(destinationB);
    destinationB.setTooltip(juce::translate(
        "Selects the second of the two assignable destinations for the filter (1 & 2) envelope."));
    destinationB.setComponentID("DestinationSelector");
    // The prefix keeps the names of a track's and the CV track's box apart: "T" gives
    // "TFilterEnvDestinationB".
    destinationB.setName(namePrefix + "FilterEnvDestinationB");

    addAndMakeVisible(gateLengthBox);
    gateLengthBox.setRange(0.0, kStageTop, 1.0);
    gateLengthBox.setTooltip(
        juce::translate("Makes it possible to set another gate length than the one that trigs the envelope."));
    gateLengthBox.textFromValueFunction = widgets::gateLengthToText;
    // The gate length appears in no other view, so the edit is only written. The lambda reads
    // gateLengthId when it runs, so it uses the identifier bound later.
    gateLengthBox.onValueChange = [this] {
        write(gateLengthId, toStored(static_cast<int>(gateLengthBox.getValue())));
    };

    const std::pair<widgets::HighResKnob*, const char*> depths[] = {
        {&depth1Knob, "Sets how much the envelope will affect the destination A parameter."},
        {&depth2Knob, "Sets how much the envelope will affect the destination B parameter."}};
    for (const auto& [knob, tooltip] : depths)
    {
        knob->setValueLabelPosition(juce::Justification::centredRight);
        // The depth knobs work in the stored units themselves, so their values need no conversion
        // in either direction.
        knob->setRange(0.0, kDepthTop, 0.01);
        addKnob(*knob, juce::translate(tooltip));
    }
    setOnValueChangedHighRes(depth1Knob, this, depth1Id, nothing);
    setOnValueChangedHighRes(depth2Knob, this, depth2Id, nothing);

    addCaptions({&attackCaption, &decayCaption, &sustainCaption, &releaseCaption, &gateLengthCaption});
    setMenuOrder({{&attackBox, &stageIds[attack]},
                  {&decayBox, &stageIds[decay]},
                  {&releaseBox, &stageIds[release]},
                  {&sustainBox, &stageIds[sustain]},
                  {&shapeSelector, &shapeId},
                  {&gateLengthBox, &gateLengthId},
                  {&depth1Knob, &depth1Id},
                  {&depth2Knob, &depth2Id}});
    setHighlighted({&depth1Knob, &depth2Knob});
    startListening();
    // Its owner lays it out.
    setSize(0, 600);
}

// The ten arguments have one type, so the compiler does not notice two that are swapped. The
// members must be assigned before the setDefault calls, which look up the defaults through them.
void FilterEnvelopePanel::setParameterIds(const juce::Identifier& depth1, const juce::Identifier& depth2,
                                          const juce::Identifier& destinationAId,
                                          const juce::Identifier& destinationBId, const juce::Identifier& shape,
                                          const juce::Identifier& attackId, const juce::Identifier& decayId,
                                          const juce::Identifier& sustainId, const juce::Identifier& releaseId,
                                          const juce::Identifier& gateLength)
{
    destinationA.setDestination(destinationAId);
    destinationB.setDestination(destinationBId);
    depth1Id = depth1;
    depth2Id = depth2;
    shapeId = shape;
    stageIds = {attackId, decayId, sustainId, releaseId};
    gateLengthId = gateLength;

    setDefault(depth1Knob, depth1Id, [](int stored) { return stored; });
    setDefault(depth2Knob, depth2Id, [](int stored) { return stored; });
    setStageDefaults();
    setDefault(gateLengthBox, gateLengthId, unipolar);
    addParameterIds({attackId, decayId, sustainId, releaseId, shape, gateLength, depth1, depth2});
}

void FilterEnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // The shared part goes first. The null test is still needed, because showStoredValue also
    // answers false for a null id, which would match a depth or gate length not yet bound.
    if (showStoredValue(id, value) || id.isNull())
        return;
    if (id == gateLengthId)
        // In 256ths: the box's range and step round it.
        gateLengthBox.setValue(value / 256.0, juce::dontSendNotification);
    else if (id == depth1Id)
        depth1Knob.setHighResValue(value);
    else if (id == depth2Id)
        depth2Knob.setHighResValue(value);
}

void FilterEnvelopePanel::resized()
{
    const int width = clampedAtZero(getWidth() - 2 * kMargin);
    const int height = clampedAtZero(getHeight() - 2 * kMargin);

    // The bottom strip: a destination box beside each depth knob.
    const int strip = std::min(height, 64);
    // With an inner height of 300 the strip starts at 244, the row of value boxes at 200, and the
    // graph covers 36..192.
    const int stripTop = kMargin + height - strip;
    const int knobWidth = std::min(width, 86);
    // The gap of 4 between box and knob is given up before the knob: at a width of 88 the knob
    // keeps 86, the gap gets 2 and the box 0.
    const int boxWidth = width - knobWidth - std::min(width - knobWidth, 4);
    // The first depth's row is served first: a strip of 40 gives it 32 and leaves 8 for the
    // second.
    const int upper = std::min(strip, 32);
    const int lower = strip - upper;
    depth1Knob.setBounds(kMargin + width - knobWidth, stripTop, knobWidth, upper);
    destinationA.setBounds(kMargin, stripTop + (upper - 21) / 2, boxWidth, 21);
    depth2Knob.setBounds(kMargin + width - knobWidth, stripTop + upper, knobWidth, lower);
    destinationB.setBounds(kMargin, stripTop + upper + (lower - 21) / 2, boxWidth, 21);

    // Above it the five value boxes under their captions.
    const int row = std::min(height - strip, 44);
    const int rowTop = kMargin + (height - strip - row);
    const int column = width / 5;
    const int caption = std::min(row, 12);
    const int box = std::min(row - caption, 20);
    juce::Label* const captions[] = {&attackCaption, &decayCaption, &sustainCaption, &releaseCaption,
                                     &gateLengthCaption};
    juce::Component* const boxes[] = {&attackBox, &decayBox, &sustainBox, &releaseBox, &gateLengthBox};
    for (int i = 0; i < 5; ++i)
    {
        const int x = kMargin + i * column;
        // "Gate Length" is wider than its column.
        const int spread = captions[i] == &gateLengthCaption ? kMargin : 0;
        // With columns of 40 this caption is 56 wide, reaching 8 pixels over the release caption
        // and 8 into the right margin.
        captions[i]->setBounds(x - spread, rowTop, column + 2 * spread, caption);
        boxes[i]->setBounds(x, rowTop + caption, column, box);
    }

    const int selector = std::min(height - strip - row, 20);
    shapeSelector.setBounds(kMargin, kMargin, width, selector);
    graph->setBounds(2 * kMargin, selector + 2 * kMargin, clampedAtZero(width - 2 * kMargin),
                     clampedAtZero(height - strip - row - selector - 2 * kMargin));
}

void FilterEnvelopePanel::paint(juce::Graphics& g)
{
    // Behind the graph, the shape row above it and the boxes below it.
    const auto area = graph->getBounds();
    g.setColour(backdropColour());
    // The constants follow resized: 28 is the shape row of 20 and the gap of 8, so the backdrop
    // starts at the top margin. A graph at 36..192 gives a backdrop of 8..240, ending 8 below the
    // boxes.
    g.fillRect(area.getX() - kMargin, area.getY() - 28, area.getWidth() + 2 * kMargin, area.getHeight() + 76);
}
} // namespace linqora::brennic
