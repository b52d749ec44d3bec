/*
 * Ties two small groups of filter controls to the sound's stored parameters, in both directions. A
 * change on a control runs its callback, which refreshes the displays beside it where there are
 * any and writes the position times 256. A value from the sound comes in through valueChanged, is
 * shifted down by eight bits and is set on the boxes without notification, so it is not written
 * back. The timer tick only moves the modulation bars. The first panel has no parameter ids until
 * its listenToParameters is called; the second sets its ids in the initialiser list and binds
 * itself in its constructor.
 */
#include "models/quillon/editor/panels/FilterPanels.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterTable.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
// The title keeps the filter section's colour whatever hue the panel gets.
constexpr int kTitleHue = 11;
// The rows of the parameter table whose modulation the bars show.
constexpr int kBaseRow = 40;
constexpr int kWidthRow = 41;
constexpr int kReductionRow = 42;
constexpr int kLastPosition = 127;
// The panel colour the reduction panel's box and bar sit on.
constexpr int kPanelColourId = 0x2000100;

// The position sits above the low eight bits: 64 is stored as 16384 and shifts back to 64. Those
// low bits are dropped, so 16500 shows as 64 too.
int shifted(int stored) { return stored >> 8; }

// readModulation is given the device number of the row, not the row itself.
int modulationEntryOf(int row) { return getParamMapEntry(row).deviceNumber; }

// A box and the bar under it share their help text.
void giveTooltip(widgets::TextBoxSlider& box, widgets::ModulationSlider& bar, const juce::String& tooltip)
{
    box.setTooltip(tooltip);
    bar.setTooltip(tooltip);
}
} // namespace

BaseWidthFilterPanel::BaseWidthFilterPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
                                           int trackNumber)
    : QuillonPanel(processor, sound, trackNumber), titleLabel(juce::translate("Base-Width Filter")),
      baseLabel(juce::translate("Base")), widthLabel(juce::translate("Width"))
{
    titleLabel.setJustificationType(juce::Justification::centredBottom);
    titleLabel.setColour(widgets::smallLabelTextColourId, widgets::hueColoursOf(*this, kTitleHue).bright);

    addAndMakeVisible(graph);
    graph.addChangeListener(this);

    const auto baseTip = juce::translate("Sets the base cutoff frequency for the filter.");
    const auto widthTip = juce::translate("Sets the higher cutoff frequency for the filter based on filter width.");
    baseLabel.setTooltip(baseTip);
    widthLabel.setTooltip(widthTip);
    giveTooltip(baseSlider, baseDisplay, baseTip);
    giveTooltip(widthSlider, widthDisplay, widthTip);

    addAndMakeVisible(baseSlider);
    // Runs when the box itself changes; valueChanged sets it silently and does not come through
    // here. The cast cuts a fraction before the scaling, so the low eight bits written are zero:
    // 64 goes out as 16384.
    baseSlider.onValueChange = [this] {
        const double base = baseSlider.getValue();
        baseDisplay.setValue(base);
        graph.setPointPosition(0u, base);
        write(baseId, static_cast<int>(base) * 256);
    };
    addAndMakeVisible(widthSlider);
    widthSlider.onValueChange = [this] {
        const int width = static_cast<int>(widthSlider.getValue());
        showWidth(width);
        write(widthId, width * 256);
    };
    // Added after the boxes and therefore in front of them: resized lets each bar cover the bottom
    // six pixels of its box.
    addAndMakeVisible(baseDisplay);
    addAndMakeVisible(widthDisplay);
    addCaptions({&baseLabel, &widthLabel});
    // Over the graph, whose top it shares.
    addAndMakeVisible(titleLabel);

    // The ids go in by address because they are still empty here; listenToParameters fills the
    // same two members later.
    setMenuOrder({{&baseSlider, &baseId}, {&widthSlider, &widthId}});
    startListening();
}

BaseWidthFilterPanel::~BaseWidthFilterPanel()
{
    // The timer stops first, so that no tick reaches the bars while the panel is being taken
    // apart.
    stopTimer();
    graph.removeChangeListener(this);
}

void BaseWidthFilterPanel::listenToParameters()
{
    // The ids must be set before the calls below, which pass them on by name of parameter to the
    // watch list and to the boxes' defaults.
    baseId = Sound_FilterBase;
    widthId = Sound_FilterWidth;
    addParameterIds({baseId, widthId});
    setDefault(baseSlider, baseId, shifted);
    setDefault(widthSlider, widthId, shifted);
}

void BaseWidthFilterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Until listenToParameters has run, baseId is null as well, so a null id would pass for the
    // base.
    if (id.isNull())
        return;
    const int shown = shifted(value);
    if (id == baseId)
    {
        baseSlider.setValue(shown, juce::dontSendNotification);
        baseDisplay.setValue(shown);
        graph.setPointPosition(0u, shown);
    }
    else if (id == widthId)
    {
        widthSlider.setValue(shown, juce::dontSendNotification);
        showWidth(shown);
    }
}

// Common to an edit in the box and a value from the sound, so that the bar and the graph follow
// both alike. The box is left to the caller.
void BaseWidthFilterPanel::showWidth(int width)
{
    widthDisplay.setValue(width);
    // The width has to be in place before updateUpperPoint, which is not handed it.
    graph.bandWidth = width;
    graph.updateUpperPoint();
}

void BaseWidthFilterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &graph)
        return;
    // The graph's width may run past the box's range; its base is kept as is.
    const int base = graph.points[0].position;
    // The width is held to 0..127 for both the box and the write: 140 on the graph is shown as 127
    // and stored as 32512.
    const int width = std::clamp(graph.bandWidth, 0, kLastPosition);
    // Both boxes are set silently, as their own callbacks would write the parameters a second
    // time. The explicit writes below go out once each, base before width.
    baseSlider.setValue(base, juce::dontSendNotification);
    widthSlider.setValue(width, juce::dontSendNotification);
    write(baseId, base * 256);
    write(widthId, width * 256);
}

void BaseWidthFilterPanel::onTimerTick()
{
    // Each bar is paired with its table row, so another modulated value needs just one more pair
    // here.
    for (const auto& [bar, row] : {std::pair{&baseDisplay, kBaseRow}, {&widthDisplay, kWidthRow}})
    {
        const auto [low, high] = readModulation(modulationEntryOf(row));
        bar->setModulationValues(low, high);
    }
}

void BaseWidthFilterPanel::paint(juce::Graphics& g) { editor_components::paintBaseWidthFilterFill(g, *this, hue); }

void BaseWidthFilterPanel::resized()
{
    const int aw = std::max(getWidth() - 16, 0);
    const int ah = std::max(getHeight() - 8, 0);
    const int th = std::min(ah, 20);
    const int rest = ah - th;
    const int bh = std::min(rest, 52);
    titleLabel.setBounds(8, 8, aw, th);

    // The 52 px block of boxes sits at the bottom; with less room it is
    // centred on what it lacks.
    const int cx = (aw - 140) / 2;
    // In a panel of 400 by 200, rest is 172 and bh 52, so y0 is 20 + 4 + 120 + 0 = 144. At a
    // height of 60, rest and bh are both 32 and the last term is -10, which moves the block up to
    // 14.
    const int y0 = th + 4 + (rest - bh) + (bh - 52) / 2;
    baseLabel.setBounds(cx + 8, y0, 68, 12);
    baseSlider.setBounds(cx + 8, y0 + 12, 68, 28);
    baseDisplay.setBounds(cx + 29, y0 + 34, 26, 8);
    widthLabel.setBounds(cx + 80, y0, 68, 12);
    widthSlider.setBounds(cx + 80, y0 + 12, 68, 28);
    widthDisplay.setBounds(cx + 101, y0 + 34, 26, 8);
    // The graph starts two pixels inside the title's strip. In the 400 by 200 panel it runs from
    // 18 to 140, four pixels above the captions.
    graph.setBounds(16, th - 2, std::max(aw - 16, 0), std::max(rest - bh - 16, 0) + 18);
}

SampleRateReductionPanel::SampleRateReductionPanel(QuillonAudioProcessor& processor,
                                                   editor_core::MachineDataObject& sound, int trackNumber)
    : QuillonPanel(processor, sound, trackNumber), amountLabel(juce::translate("SRR")),
      routingLabel(juce::translate("Routing")), amountId(Sound_FilterRedux), routingId(Sound_FilterReduxRouting)
{
    // The order of the options is the stored value: index 0 is written as 0 for pre, index 1 as
    // 256 for post. Swapping them would swap the meaning of existing sounds.
    routingSelector.addOptions(
        {{juce::translate("Pre filter").toStdString(),
          juce::translate("Set the sample rate reduction to be applied before the filters in the audio signal flow.")
              .toStdString()},
         {juce::translate("Post filter").toStdString(),
          juce::translate("Set the sample rate reduction to be applied after the filters in the audio signal flow.")
              .toStdString()}});

    const auto amountTip =
        juce::translate("Sample Rate Reduction sets the amount of sample rate reduction of the audio.");
    const auto routingTip = juce::translate("Routing sets if the sample rate reduction is done before (PRE) or after "
                                            "(POST) the filters in the audio signal flow.");
    amountLabel.setTooltip(amountTip);
    giveTooltip(amountSlider, amountDisplay, amountTip);
    routingLabel.setTooltip(routingTip);
    routingSelector.setTooltip(routingTip);

    addAndMakeVisible(amountSlider);
    amountSlider.onValueChange = [this] {
        const double amount = amountSlider.getValue();
        amountDisplay.setValue(amount);
        write(amountId, static_cast<int>(amount) * 256);
    };
    addAndMakeVisible(routingSelector);
    routingSelector.addChangeListener(this);
    addAndMakeVisible(amountDisplay);
    addCaptions({&amountLabel, &routingLabel});

    setMenuOrder({{&amountSlider, &amountId}, {&routingSelector, &routingId}});
    startListening();
    // Possible within the constructor because the initialiser list has already set both ids.
    listenToParameters();

    setHue(kHue);
}

void SampleRateReductionPanel::setHue(int newHue)
{
    // The base class goes first, so that the two background colours set below have the last word.
    QuillonPanel::setHue(newHue);
    // The box and the bar sit on the panel's colour rather than their hue's,
    // whatever hue they are given.
    const auto background = findColour(kPanelColourId);
    amountSlider.setColour(juce::Slider::backgroundColourId, background);
    amountDisplay.setColour(juce::Slider::backgroundColourId, background);
}

SampleRateReductionPanel::~SampleRateReductionPanel()
{
    stopTimer();
    routingSelector.removeChangeListener(this);
}

void SampleRateReductionPanel::listenToParameters()
{
    addParameterIds({amountId, routingId});
    setDefault(amountSlider, amountId, shifted);
}

void SampleRateReductionPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    const int shown = shifted(value);
    if (id == amountId)
    {
        amountSlider.setValue(shown, juce::dontSendNotification);
        amountDisplay.setValue(shown);
    }
    else if (id == routingId)
    {
        // The unit only ever holds pre (0) or post (256); anything else leaves
        // the list showing what it showed.
        if (shown >= 0 && shown < routingSelector.getNumOptions())
            routingSelector.setSelectedIndex(shown);
    }
}

void SampleRateReductionPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Index times 256 is the inverse of the shift in valueChanged, so a choice that comes back
    // selects the same option.
    if (source == &routingSelector)
        write(routingId, routingSelector.getSelectedIndex() * 256);
}

void SampleRateReductionPanel::onTimerTick()
{
    const auto [low, high] = readModulation(modulationEntryOf(kReductionRow));
    amountDisplay.setModulationValues(low, high);
}

void SampleRateReductionPanel::resized()
{
    // The row is 140 pixels wide and stays centred even when it does not fit: at a width of 100,
    // cx is -28 and the row spans -20 to 120, running over equally on both sides.
    const int cx = (std::max(getWidth() - 16, 0) - 140) / 2;
    const int cy = (std::max(getHeight() - 16, 0) - 48) / 2;
    amountLabel.setBounds(cx + 8, cy + 8, 68, 12);
    amountSlider.setBounds(cx + 8, cy + 20, 68, 28);
    amountDisplay.setBounds(cx + 29, cy + 42, 26, 8);
    routingLabel.setBounds(cx + 76, cy + 8, 72, 15);
    routingSelector.setBounds(cx + 76, cy + 23, 72, 28);
}
} // namespace linqora::quillon
