/*
 * Edits the compressor parameters of a track's effects with six knobs, two selectors and a knee
 * graph. Knob moves reach the data through their bindings, while the selectors and the graph
 * broadcast a change that changeListenerCallback turns into a write. In the other direction
 * valueChanged takes a stored value, drops its low 8 bits and sets the matching control. The
 * threshold appears twice, on its knob and in the graph, and whichever path changes one has to
 * update the other.
 */
#include "models/torvasse/editor/panels/CompressorPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr int kLastAttack = 6;
constexpr int kLastRelease = 7;
// Both selectors offer four choices, with indices 0 to 3.
constexpr int kLastChoice = 3;

void nothing(double) {}
} // namespace

CompressorPanel::CompressorPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track)
    : BoundPanel(processor, fx, track, true), attackKnob("Attack (ms)", kLastAttack, widgets::BaseKnob::decadeStepText),
      releaseKnob("Release (s)", kLastRelease, widgets::BaseKnob::rangeStepText)
{
    addCaptions({&thresholdCaption, &mixCaption, &attackCaption, &releaseCaption, &makeupCaption, &volumeCaption});
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&thresholdKnob, "Sets the compressor threshold."},
        {&attackKnob, "Sets the time, in milliseconds, of the compressor attack phase. This is how quickly the "
                      "compressor responds to loud peaks."},
        {&releaseKnob, "Sets the time, in seconds, of the compressor release phase. This is how long it takes for the "
                       "compression to recover in quieter moments. A1 and A2 are two types of auto release phases,  A2 "
                       "being slightly longer than A1."},
        {&makeupKnob, "Sets the makeup gain of the compressor output, in order to compensate for the reduced signal "
                      "levels caused by compression."},
        {&mixKnob,
         "Sets the mix of the uncompressed signal and the compressor output signal. The lowest setting results in an "
         "uncompressed signal. The highest setting lets only the compressed signal pass through."},
        {&volumeKnob, "Sets the volume of the output signal."}};
    for (const auto& [knob, tooltip] : knobs)
        addKnob(*knob, tooltip);

    // The threshold is the one binding with extra work: a turn of the knob has to move the graph's
    // threshold as well. The other knobs have no second view and pass nothing.
    editor_components::setOnValueChanged(thresholdKnob, this, ids[threshold], [this](double x) {
        kneeGraph.threshold = static_cast<float>(x);
        kneeGraph.repaint();
    });
    editor_components::setOnValueChanged(makeupKnob, this, ids[makeupGain], nothing);
    editor_components::setOnValueChanged(mixKnob, this, ids[mix], nothing);
    editor_components::setOnValueChanged(attackKnob, this, ids[attack], nothing);
    editor_components::setOnValueChanged(releaseKnob, this, ids[release], nothing);
    editor_components::setOnValueChanged(volumeKnob, this, ids[volume], nothing);

    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&ratioSelector, &sidechainSelector, &kneeGraph})
        addAndMakeVisible(child);
    ratioSelector.addChangeListener(this);
    sidechainSelector.addChangeListener(this);
    kneeGraph.addChangeListener(this);
    kneeGraph.setTooltip("Click and drag to change the threshold.");

    // The pairs hold the addresses of the slots in ids, not copies, so the menu sees the
    // identifiers that bindParameters fills in later.
    setMenuOrder({{&thresholdKnob, &ids[threshold]},
                  {&makeupKnob, &ids[makeupGain]},
                  {&mixKnob, &ids[mix]},
                  {&ratioSelector, &ids[ratio]},
                  {&sidechainSelector, &ids[sidechainEq]},
                  {&attackKnob, &ids[attack]},
                  {&releaseKnob, &ids[release]},
                  {&volumeKnob, &ids[volume]}});
    setGlowing({&thresholdKnob, &mixKnob, &attackKnob, &releaseKnob, &volumeKnob, &makeupKnob});
    startListening();
}

CompressorPanel::~CompressorPanel()
{
    // The base class keeps the list of glowing knobs, but the knobs belong to this class and are
    // destroyed before it. The timer therefore stops first, so that no tick follows a dangling
    // pointer.
    stopTimer();
    ratioSelector.removeChangeListener(this);
    sidechainSelector.removeChangeListener(this);
    kneeGraph.removeChangeListener(this);
}

void CompressorPanel::bindParameters()
{
    // Parameter indexes this array, so the identifiers must stand in its order. They are set
    // before the defaults and the registration, which read them.
    ids = {FX_CompressorThreshold,   FX_CompressorMakeupGain, FX_CompressorMix,     FX_CompressorRatio,
           FX_CompressorSidechainEq, FX_CompressorAttack,     FX_CompressorRelease, FX_CompressorVolume};
    // Ratio and sidechain EQ are absent because selectors show them, and a double-click default
    // needs a slider.
    const std::pair<juce::Slider*, Parameter> knobs[] = {
        {&thresholdKnob, threshold}, {&makeupKnob, makeupGain}, {&mixKnob, mix},
        {&attackKnob, attack},       {&releaseKnob, release},   {&volumeKnob, volume}};
    for (const auto& [knob, parameter] : knobs)
        setDefault(*knob, ids[parameter], unipolar);
    addParameterIds({ids.begin(), ids.end()});
}

void CompressorPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before bindParameters the slots are null as well, so a null id would match ids[threshold]
    // and move the threshold.
    if (id.isNull())
        return;
    const int v = value >> kShift;
    if (id == ids[threshold])
    {
        thresholdKnob.setValueFromModel(v, juce::dontSendNotification);
        kneeGraph.threshold = static_cast<float>(v);
        kneeGraph.repaint();
    }
    else if (id == ids[makeupGain])
        makeupKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == ids[mix])
        mixKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == ids[ratio])
    {
        // The graph takes any index (its slope falls back for unknown ones);
        // the selector shows the nearest of its four.
        kneeGraph.ratioIndex = v;
        kneeGraph.repaint();
        // A stored 1536 gives index 6: the graph keeps 6, while the selector shows 3. A negative
        // index shows as 0.
        ratioSelector.selectedIndex = std::clamp(v, 0, kLastChoice);
        ratioSelector.rebuildButtons();
    }
    else if (id == ids[sidechainEq])
    {
        sidechainSelector.selectedIndex = std::clamp(v, 0, kLastChoice);
        // The buttons are switched in place, with exactly the selected one on. No notification is
        // sent, so showing a value from the data doesn't count as a click.
        for (size_t i = 0; i < sidechainSelector.buttons.size(); ++i)
            sidechainSelector.buttons[i]->setToggleState(static_cast<int>(i) == sidechainSelector.selectedIndex,
                                                         juce::dontSendNotification);
    }
    else if (id == ids[attack])
        attackKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == ids[release])
        releaseKnob.setValueFromModel(v, juce::dontSendNotification);
    else if (id == ids[volume])
        volumeKnob.setValueFromModel(v, juce::dontSendNotification);
}

void CompressorPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &ratioSelector)
        write(ids[ratio], ratioSelector.selectedIndex << kShift);
    else if (source == &sidechainSelector)
        write(ids[sidechainEq], sidechainSelector.selectedIndex << kShift);
    else if (source == &kneeGraph)
    {
        // The cast drops the fraction, so a point dragged to 63.8 sets the knob to 63 and writes
        // 63 << 8 = 16128.
        const int level = static_cast<int>(kneeGraph.threshold);
        // Set without a notification, since the write follows here and the knob's binding would
        // otherwise repeat it.
        thresholdKnob.setValueFromModel(level, juce::dontSendNotification);
        write(ids[threshold], level << kShift);
    }
}

void CompressorPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    // The backdrop lies behind the left block only. It runs from x = 8 to 172 in a panel at least
    // 180 wide, 4 pixels past the 160 that resized gives the selectors and graph; a panel 100 wide
    // gets 84, and a tiny one gets zero instead of a negative size.
    g.fillRect(8, 8, std::max(std::min(getWidth(), 180) - 16, 0), std::max(getHeight() - 16, 0));
}

void CompressorPanel::resized()
{
    auto area = getLocalBounds().reduced(8);
    auto left = area.removeFromLeft(160).reduced(8);
    ratioSelector.setBounds(left.removeFromTop(20));
    sidechainSelector.setBounds(left.removeFromBottom(20));
    // The graph takes what the two selector strips leave, so it alone grows and shrinks with the
    // panel's height.
    kneeGraph.setBounds(left.reduced(8));

    area.removeFromLeft(16);
    // The first index is the column and the second the row, so threshold, attack and mix stand
    // below one another on the left.
    const std::pair<juce::Label*, widgets::BaseKnob*> cells[2][3] = {
        {{&thresholdCaption, &thresholdKnob}, {&attackCaption, &attackKnob}, {&mixCaption, &mixKnob}},
        {{&makeupCaption, &makeupKnob}, {&releaseCaption, &releaseKnob}, {&volumeCaption, &volumeKnob}}};
    for (const auto& column : cells)
    {
        auto strip = area.removeFromLeft(90);
        for (size_t row = 0; row < 3; ++row)
        {
            // The whole cell is cut off first, which keeps the rows 92 apart although the middle
            // knob is 2 taller: 20 + 54 leaves 18 free, 20 + 56 leaves 16. Three rows and the
            // margins need a height of 3 * 92 + 16 = 292.
            auto cell = strip.removeFromTop(92);
            column[row].first->setBounds(cell.removeFromTop(20));
            column[row].second->setBounds(cell.removeFromTop(row == 1 ? 56 : 54));
        }
    }
}
} // namespace linqora::torvasse
