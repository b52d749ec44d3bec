/*
 * Connects the compressor's controls to their parameters, lays them out in six columns and feeds
 * the reduction meter from a timer. Most controls are bound through helpers, but the sidechain
 * source box is driven by hand: a user's choice goes out through onChange and setValueFromGui, and
 * a parameter change comes back through valueChanged. The dual-mono parameter rebuilds that box's
 * list and then selects the current source again. All of this depends on sidechainSourceId, which
 * is null until bindParameters. resized stores the two background areas that paint fills.
 */
#include "models/quillon2/editor/panels/CompressorPanel.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <array>

namespace linqora::quillon2::gui_widgets
{
namespace
{
constexpr int kOuterX = 8;
constexpr int kOuterY = 16;
constexpr int kKnobColumn = 64;
constexpr int kMeterColumn = 8;
// Taken off the right of the knee column, so its filled background ends 5 pixels before the meter
// column.
constexpr int kKneeAreaTrim = 5;
constexpr int kGraphInset = 15;
constexpr int kSidechainControlsHeight = 70;
constexpr int kFrequencyColumn = 100;
constexpr int kCaptionTop = 10;
constexpr int kCaptionHeight = 16;
constexpr int kBoxIndent = 16;
constexpr int kBoxHeight = 25;
// The widest box with its modulation bar: the frequency reads in hertz.
constexpr int kWideBox = 2;
constexpr int kComboBackgroundColourId = juce::ComboBox::backgroundColourId;

// Keeps the position but cuts negative sizes to 0: a panel 10 wide minus two margins of 8 would
// otherwise give a width of -6.
juce::Rectangle<int> clamped(int x, int y, int w, int h) { return {x, y, std::max(w, 0), std::max(h, 0)}; }
} // namespace

float reductionLevel(std::int16_t reported) noexcept
{
    return widgets::ReductionIndicatorComponent::levelOf(reported);
}

std::function<float()> makeReductionProvider(const LqRealtimeStates& states)
{
    // Captures the states by reference and reads the value anew at each call. The cast makes it a
    // signed 16-bit number, so the bit pattern 0xFFFF counts as -1 rather than 65535.
    return [&states] { return reductionLevel(static_cast<std::int16_t>(states.packetValue.load())); };
}

// The listener base starts with an empty list of identifiers, as the source parameter is known
// only in bindParameters. Within this constructor the parameter reductionLevel hides the free
// function of that name.
CompressorPanel::CompressorPanel(editor_core::MachineDataUpdateTimer::Provider& timerProvider,
                                 editor_core::MachineDataObject& fxObject, std::function<float()> reductionLevel)
    : editor_core::MachineDataObject::Listener<int>(timerProvider, &fxObject, {}), fx(fxObject),
      dualMonoSwitch([this](int dualMono) { dualMonoChanged(dualMono); }), reduction(std::move(reductionLevel))
{
    // An opaque component promises to fill its whole area, so JUCE need not paint the panel behind
    // it. That matters here because the meter can repaint at every timer tick, about 30 times a
    // second.
    meter.setOpaque(true);

    sidechainGraph.setTooltip("Visual representation of the sidechain filter.");
    addAndMakeVisible(sidechainGraph);
    for (juce::Component* knob : std::array<juce::Component*, 5>{&dryWetKnob, &attackKnob, &releaseKnob,
                                                                  &makeupGainKnob, &ratioKnob})
        addAndMakeVisible(knob);
    frequencySlider.style.boxSize = kWideBox;
    addAndMakeVisible(frequencySlider);
    addAndMakeVisible(thresholdKnob);
    sidechainSourceBox.setOpaque(true);
    addAndMakeVisible(sidechainSourceBox);

    // Starts with the single stereo input, 19 items, until the dual-mono parameter reports its
    // state.
    fillSidechainSourceBox(false);
    sidechainSourceBox.onChange = [this] {
        // Before binding the panel does not know which parameter the box is.
        if (sidechainSourceId.isNull())
            return;
        const int selected = sidechainSourceBox.getSelectedId();
        // A combo box reports id 0 when nothing is selected, which would otherwise be written as
        // -256.
        if (selected <= 0)
            return;
        // Item ids count from 1 and sources from 0. "TRK 1" is the third item, so it writes (3 -
        // 1) * 256 = 512; the lower byte is always written as 0.
        setValueFromGui(sidechainSourceId, (selected - 1) * kSourceStep);
    };
    // Set once, from the family's palette as no look-and-feel may be attached
    // yet: the box keeps the compressor's own colour when the owner gives the
    // panel another hue.
    sidechainSourceBox.setColour(kComboBackgroundColourId, paletteColour(*this, hue, 2));

    kneeGraph.roundedKnee = false;
    addAndMakeVisible(kneeGraph);
    meter.setTooltip("Amount of gain reduction applied to the signal.");
    addAndMakeVisible(meter);
    for (auto* label : std::array<widgets::SmallLabel*, 8>{&attackLabel, &releaseLabel, &gainLabel, &dryWetLabel,
                                                            &ratioLabel, &sidechainSourceLabel, &frequencyLabel,
                                                            &thresholdLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }

    if (reduction)
        startTimer(kMeterIntervalMs);
}

// Members are destroyed before the juce::Timer base, so the timer is stopped here, while the meter
// and the reduction function that timerCallback uses still exist.
CompressorPanel::~CompressorPanel() { stopTimer(); }

void CompressorPanel::bindParameters(const std::shared_ptr<GuiParameterIfc>& threshold,
                                     const std::shared_ptr<GuiParameterIfc>& makeupGain,
                                     const std::shared_ptr<GuiParameterIfc>& dryWetMix,
                                     const std::shared_ptr<GuiParameterIfc>& ratio,
                                     const std::shared_ptr<GuiParameterIfc>& sidechainSource,
                                     const std::shared_ptr<GuiParameterIfc>& sidechainFilter,
                                     const std::shared_ptr<GuiParameterIfc>& attack,
                                     const std::shared_ptr<GuiParameterIfc>& release,
                                     const std::shared_ptr<GuiParameterIfc>& externalDualMono)
{
    bindUniversalKnob(thresholdKnob, threshold);
    bindUniversalKnob(makeupGainKnob, makeupGain);
    bindUniversalKnob(dryWetKnob, dryWetMix);
    bindUniversalKnob(ratioKnob, ratio);
    // The handle must not be null, as it is dereferenced at once. The identifier is stored before
    // the subscription and before the dual-mono binding below, because valueChanged and
    // dualMonoChanged skip the source while it is null.
    sidechainSourceId = sidechainSource->getIdentifier();
    addParameterIds({sidechainSourceId});
    bindTextBoxModSlider(frequencySlider, sidechainFilter);
    bindUniversalKnob(attackKnob, attack);
    bindUniversalKnob(releaseKnob, release);
    // Threshold and ratio drive both their knobs and this curve, just as the filter parameter
    // drives both the frequency box and the sidechain curve.
    bindKneeGraph(kneeGraph, threshold, ratio);
    bindSidechainFilter(sidechainGraph, sidechainFilter);
    bindFunctionWrapper(dualMonoSwitch, externalDualMono);
}

void CompressorPanel::fillSidechainSourceBox(bool dualMono)
{
    juce::StringArray texts{"Comp", "Not Comp"};
    for (int track = 1; track <= 16; ++track)
        texts.add("TRK " + juce::String(track));
    // With the 18 entries above, dual mono gives 20 items and a stereo input 19. The two forms
    // share id 19, "IN L" or "IN L/R", so the values of all earlier sources keep their meaning.
    if (dualMono)
        texts.addArray({"IN L", "IN R"});
    else
        texts.add("IN L/R");

    // Cleared silently, as a notification would run onChange in the middle of the rebuild. The ids
    // then follow the positions without gaps, since no text is empty, and valueChanged relies on
    // that when it takes the item count as the highest id.
    sidechainSourceBox.clear(juce::dontSendNotification);
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].isNotEmpty())
            sidechainSourceBox.addItem(texts[i], i + 1);
}

void CompressorPanel::valueChanged(editor_core::MachineDataObject* /*source*/, const juce::Identifier& id, int value)
{
    if (sidechainSourceId.isNull() || id != sidechainSourceId)
        return;
    // A value past the list (the second input channel while the input is one
    // stereo pair) shows the last source.
    const int itemId = std::min(sidechainSourceBox.getNumItems(), (value >> 8) + 1);
    // 512 >> 8 is 2, so item 3, "TRK 1", is shown. 4864 asks for item 20, which a stereo list of
    // 19 shows as "IN L/R". Selecting without notification keeps onChange from writing the shown
    // item back, so the parameter stays at 4864 and dual mono can show "IN R" again.
    sidechainSourceBox.setSelectedId(itemId, juce::dontSendNotification);
}

void CompressorPanel::dualMonoChanged(int dualMono)
{
    // Rebuilding drops the selection, so the stored value is read and passed through valueChanged
    // by hand. If the source is not bound yet or the data object gives no value, the box is left
    // without a selection.
    fillSidechainSourceBox(dualMono != 0);
    int value = 0;
    if (sidechainSourceId.isValid() && fx.getValue(sidechainSourceId, value))
        valueChanged(&fx, sidechainSourceId, value);
}

void CompressorPanel::timerCallback()
{
    // Calling an empty std::function throws; the constructor starts no timer in that case, but
    // this method is public.
    if (! reduction)
        return;
    const float level = reduction();
    // NaN never equals, so it is stored and drawn like any change.
    if (level == meter.getLevel())
        return;
    meter.setLevel(level); // repaints the whole meter
}

void CompressorPanel::paint(juce::Graphics& g)
{
    const auto colour = paletteColour(*this, hue, 3);
    g.setColour(colour);
    g.fillRect(kneeArea);
    g.fillRect(sidechainArea);
}

void CompressorPanel::resized()
{
    using vostrel::Orientation;
    using vostrel::SliceItem;
    // A panel of 600 by 240 leaves 584 by 208 inside the margins. The fixed columns take 64 + 8 +
    // 64 + 64 = 200 of the width; the knee and sidechain columns have equal weights for the rest.
    const auto area = clamped(kOuterX, kOuterY, getWidth() - 2 * kOuterX, getHeight() - 2 * kOuterY);

    std::array<juce::Rectangle<int>, 6> columns;
    vostrel::layoutSlicesAlong(Orientation::horizontal, area,
                               std::array<SliceItem, 6>{SliceItem{kKnobColumn, SliceItem::fixed},
                                                        SliceItem{1, SliceItem::proportional},
                                                        SliceItem{kMeterColumn, SliceItem::fixed},
                                                        SliceItem{kKnobColumn, SliceItem::fixed},
                                                        SliceItem{1, SliceItem::proportional},
                                                        SliceItem{kKnobColumn, SliceItem::fixed}},
                               columns);

    vostrel::layoutLabelsAndTallComponents(Orientation::vertical, columns[0],
                                           {{&thresholdLabel, &thresholdKnob, {}}, {&ratioLabel, &ratioKnob, {}}});

    const auto& knee = columns[1];
    // The graph's inset is measured from this trimmed area. A column 192 wide gives a background
    // of 187 and a graph of 187 - 30 = 157, with 15 pixels on either side.
    kneeArea = clamped(knee.getX(), knee.getY(), knee.getWidth() - kKneeAreaTrim, knee.getHeight());
    kneeGraph.setBounds(clamped(knee.getX() + kGraphInset, knee.getY() + kGraphInset,
                                knee.getWidth() - kKneeAreaTrim - 2 * kGraphInset,
                                knee.getHeight() - 2 * kGraphInset));

    meter.setBounds(columns[2]);

    vostrel::layoutLabelsAndTallComponents(Orientation::vertical, columns[3],
                                           {{&attackLabel, &attackKnob, {}}, {&releaseLabel, &releaseKnob, {}}});

    sidechainArea = columns[4];
    std::array<juce::Rectangle<int>, 2> rows;
    vostrel::layoutSlicesAlong(Orientation::vertical, sidechainArea,
                               std::array<SliceItem, 2>{SliceItem{1, SliceItem::proportional},
                                                        SliceItem{kSidechainControlsHeight, SliceItem::fixed}},
                               rows);
    sidechainGraph.setBounds(clamped(rows[0].getX() + kGraphInset, rows[0].getY() + kGraphInset,
                                     rows[0].getWidth() - 2 * kGraphInset, rows[0].getHeight() - 2 * kGraphInset));

    std::array<juce::Rectangle<int>, 2> controls;
    vostrel::layoutSlicesAlong(Orientation::horizontal, rows[1],
                               std::array<SliceItem, 2>{SliceItem{1, SliceItem::proportional},
                                                        SliceItem{kFrequencyColumn, SliceItem::fixed}},
                               controls);
    const auto& source = controls[0];
    // In the full 70 pixel row the caption is 16 high and the box starts 26 below the row's top,
    // ending at 51. A row of 30 leaves only 10 for the caption, and the box moves up with it.
    const int sourceCaption = std::min(kCaptionHeight, source.getHeight() - 2 * kCaptionTop);
    sidechainSourceLabel.setBounds(
        clamped(source.getX(), source.getY() + kCaptionTop, source.getWidth(), sourceCaption));
    sidechainSourceBox.setBounds(clamped(source.getX() + kBoxIndent, source.getY() + kCaptionTop + sourceCaption,
                                         source.getWidth() - 2 * kBoxIndent, kBoxHeight));
    const auto& frequency = controls[1];
    const int frequencyCaption = std::min(kCaptionHeight, frequency.getHeight() - 2 * kCaptionTop);
    frequencyLabel.setBounds(
        clamped(frequency.getX(), frequency.getY() + kCaptionTop, frequency.getWidth(), frequencyCaption));
    // Unlike the source box with its fixed height, this one takes what the caption leaves: 70 - 20
    // - 16 = 34, so it ends 10 pixels above the row's bottom.
    frequencySlider.setBounds(clamped(frequency.getX(), frequency.getY() + kCaptionTop + frequencyCaption,
                                      frequency.getWidth(),
                                      (frequency.getHeight() - 2 * kCaptionTop) - frequencyCaption));

    vostrel::layoutLabelsAndTallComponents(Orientation::vertical, columns[5],
                                           {{&gainLabel, &makeupGainKnob, {}}, {&dryWetLabel, &dryWetKnob, {}}});
}
} // namespace linqora::quillon2::gui_widgets
