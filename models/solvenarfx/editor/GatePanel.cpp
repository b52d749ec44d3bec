/*
 * Keeps the gate's controls, its curve and the sound data in step. A value box reports through the
 * binding and passes its value on to the curve; a drag on the curve goes through followDrag, which
 * sets box and bar and writes the data; the threshold slider writes from sliderValueChanged.
 * Values coming from the data arrive in showFromData, which updates the curve or the slider
 * without writing back. The timer fetches the lamp, the threshold's meter range and the rings
 * while the panel is visible.
 */
#include "models/solvenarfx/editor/GatePanel.h"

#include "models/solvenar/editor/shared/SolvenarIndicators.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/ComponentClock.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Indices of the live modulation ranges: the threshold's is read in timerCallback, the other three
// are handed to the binding together with their boxes.
constexpr int kThresholdEntry = 80;
constexpr int kHoldEntry = 81;
constexpr int kReleaseEntry = 82;
constexpr int kRangeEntry = 83;
constexpr int kThresholdColumn = 70;
constexpr int kGapRight = 8;
constexpr int kBottomRow = 50;
constexpr int kTopGap = 7;
constexpr int kMargin = 8;
constexpr int kSliderTop = 20;
constexpr int kSliderTrim = 28;
constexpr int kLed = 10;
constexpr int kLedBand = 20;
constexpr int kHeading = 16;
constexpr int kFirstColumn = 11;
constexpr int kCaption = 16;
constexpr int kBox = 16;
constexpr int kBarWidth = 48;
constexpr int kBar = 8;
constexpr int kBarY = 32;
constexpr int kBracketedBox = 2;
struct Column
{
    int x;
    int width;
};
// x counts from kFirstColumn in the right part of the panel. Hold ends at 50, release runs from 65
// to 121 and range starts at 136, so 15 pixels part the columns.
constexpr Column kHoldColumn{0, 50};
constexpr Column kReleaseColumn{65, 56};
constexpr Column kRangeColumn{136, 50};
} // namespace

GatePanel::GatePanel(SolvenarAudioProcessor& owner)
    : processor(owner), binding(owner, *this, false)
{
    styleLed(triggerLed);
    triggerLed.state = 0;
    addAndMakeVisible(triggerLed);
    processor.getSamplePublisher().addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                                               SolvenarAudioProcessor::kTriggerTrace, lamp.getSharedSubscriber());

    for (auto* box : {&holdBox, &releaseBox, &rangeBox})
        box->boxSize = kBracketedBox;
    threshold.setHue(kSectionHue);
    // The meter is only held weakly, so lock() can come back empty; then there is nothing to
    // colour.
    if (const auto meter = threshold.getMeter().lock())
        meter->levelColour = widgets::hueColourOf(*this, kSectionHue, 3);
    threshold.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    threshold.slider->setTooltip(juce::translate(
        "THRESHOLD Sets the audio input level at which the gate will open and let through a signal."));
    addAndMakeVisible(threshold);

    graph.setHue(kSectionHue);
    graph.flipped = true;
    graph.envelope.kind = 0;
    addAndMakeVisible(graph);
    relayGraph();
    // The graph's attack, decay and sustain callbacks stand for hold, release and range here. The
    // handlers read the new value from graph.envelope, so it has to be stored there before they
    // are called.
    graph.onAttackChanged = [this] { followDrag(graph.envelope.hold, holdBox, holdBar, Preset_GateHold); };
    graph.onDecayChanged = [this] { followDrag(graph.envelope.release, releaseBox, releaseBar, Preset_GateRelease); };
    graph.onSustainChanged = [this] { followDrag(graph.envelope.range, rangeBox, rangeBar, Preset_GateRange); };
    threshold.slider->addListener(this);

    // In the order a right press looks for its control.
    binding.bindTextBox(holdBox, &holdBar, Preset_GateHold, Conversion::coarse,
                        "HOLD Sets the amount of time from which the signal goes under the threshold level to when "
                        "the release phase begins.",
                        kHoldEntry, [this](double value) {
                            graph.envelope.hold = static_cast<int>(value);
                            relayGraph();
                        });
    binding.addMenuTarget(threshold, Preset_GateThreshold);
    binding.bindTextBox(releaseBox, &releaseBar, Preset_GateRelease, Conversion::coarse,
                        "RELEASE Sets the time for the gate to go from open to fully closed.", kReleaseEntry,
                        [this](double value) {
                            graph.envelope.release = static_cast<int>(value);
                            relayGraph();
                        });
    binding.bindTextBox(rangeBox, &rangeBar, Preset_GateRange, Conversion::coarse,
                        "RANGE Sets the amount of signal volume when the gate is closed. The most common setting is "
                        "to have complete attenuation, that is, no signal will pass when the gate is closed.",
                        kRangeEntry, [this](double value) {
                            graph.envelope.range = static_cast<int>(value);
                            relayGraph();
                        });
    // Boxes and bars are different classes; the casts to their common base give the braced list
    // the one element type it needs.
    for (auto* part : {static_cast<widgets::HasHue*>(&holdBox), static_cast<widgets::HasHue*>(&holdBar),
                       static_cast<widgets::HasHue*>(&releaseBox), static_cast<widgets::HasHue*>(&releaseBar),
                       static_cast<widgets::HasHue*>(&rangeBox), static_cast<widgets::HasHue*>(&rangeBar)})
        part->setHue(kSectionHue);

    for (auto* caption : {&holdCaption, &rangeCaption, &releaseCaption, &thresholdCaption, &heading})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        // This shows thresholdCaption too, so it has to be hidden after the loop, not before.
        addAndMakeVisible(caption);
    }
    // The slider's own name says it; the caption stays out of sight.
    thresholdCaption.setVisible(false);

    threshold.slider->setRange(0.0, kThresholdMaximum, 1.0);
    threshold.slider->textFromValueFunction = [](double value) { return juce::String(static_cast<int>(value)); };
    // Typed in the steps it shows, not in the 8.8 units of the fader's default.
    threshold.slider->valueFromTextFunction = [](const juce::String& text) { return text.getDoubleValue(); };
    // The threshold is not bound with bindTextBox like the other three, so its id is added by hand
    // and its edits go out through sliderValueChanged.
    binding.addParameterIds({Preset_GateThreshold});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    startTimer(kPanelTimerMs);
}

GatePanel::~GatePanel()
{
    stopTimer();
    // The slider keeps the panel as a plain listener pointer, so the registration is undone while
    // both still exist.
    threshold.slider->removeListener(this);
}

// Rebuilds the shape before asking for the repaint, so that the next paint draws the current
// envelope. Callers store their value in graph.envelope first.
void GatePanel::relayGraph()
{
    graph.updateShape();
    graph.repaint();
}

// Carries a value dragged on the curve to the box, the bar and the data. The value is in displayed
// units; scaleValue turns it into the raw form, the reverse of what showFromData does.
void GatePanel::followDrag(int value, widgets::TextBoxSlider& box, widgets::ModulationSlider& bar,
                           const juce::Identifier& id)
{
    // The box's own handler runs afterwards and writes the same value again.
    box.setValue(value, juce::sendNotificationAsync);
    bar.setValue(value);
    // Without a data object box and bar still follow the drag, but nothing is written.
    if (binding.getDataObject() != nullptr)
        binding.setValueFromGui(id, binding.getSound().scaleValue(id, value));
}

void GatePanel::sliderValueChanged(juce::Slider* changed)
{
    if (changed != threshold.slider.get() || binding.getDataObject() == nullptr)
        return;
    binding.setValueFromGui(Preset_GateThreshold,
                            binding.getSound().scaleDoubleValue(Preset_GateThreshold, changed->getValue()));
}

void GatePanel::showFromData(const juce::Identifier& id, int raw)
{
    // The data holds raw values while curve and slider work in displayed units, so the conversion
    // comes before the id is looked at.
    const int v = binding.getSound().unscaleValue(id, raw);
    if (id == Preset_GateRange)
        graph.envelope.range = v;
    else if (id == Preset_GateRelease)
        graph.envelope.release = v;
    else if (id == Preset_GateHold)
        graph.envelope.hold = v;
    else if (id == Preset_GateThreshold)
    {
        // A notification here would run sliderValueChanged and write the value straight back to
        // the data. The curve does not show the threshold, so the early return also skips
        // redrawing it.
        threshold.setValue(v, juce::dontSendNotification);
        return;
    }
    else
        return;
    relayGraph();
}

void GatePanel::timerCallback()
{
    // A hidden panel skips the whole tick, so lamp, meter and highlight stand still until it is
    // shown again.
    if (! isVisible())
        return;
    lamp.update(triggerLed, editor_components::steadyClockMs());
    const auto [low, high] = processor.getModulationRange(kThresholdEntry);
    threshold.setMeterRange(low, high);
    binding.showRings();
    auto& inner = *threshold.slider;
    // The highlight loses one step per tick and stops at zero instead of going negative.
    inner.changeHighlight = std::max(0.0f, inner.changeHighlight - kHighlightFadeStep);
}

void GatePanel::paint(juce::Graphics& g) { g.fillAll(widgets::hueColourOf(*this, kSectionHue, 3)); }

void GatePanel::resized()
{
    // Left column for the threshold, the rest for heading and curve, with a bottom row for the
    // three value columns. At 300 by 200, t is 70, x is 78 and y0 is 150: the slider takes y 28 to
    // 192, the curve y 23 to 150. The std::min calls let the parts shrink when the panel is
    // smaller than the fixed sizes.
    const int w = getWidth();
    const int h = getHeight();
    const int t = std::min(w, kThresholdColumn);
    const int x = t + std::min(w - t, kGapRight);
    const int y0 = h - std::min(h, kBottomRow);
    const int g = std::min(y0, kTopGap);
    const int top = std::min(h, kMargin);
    const int ledBand = std::min(h - kMargin, kLedBand);
    const auto at = clampedBounds;

    thresholdCaption.setBounds(0, 0, 0, 0);
    threshold.setBounds(at(kMargin, top + kSliderTop, std::max(t - kMargin, 0), h - top - kSliderTrim));
    triggerLed.setBounds(at(t - std::min(t, kLed), h - ledBand, std::min(t, kLed), ledBand - kLed));
    heading.setBounds(at(x, g, w - x, std::min(y0 - g, kHeading)));
    graph.setBounds(at(x, g + kHeading, w - x, y0 - g - kHeading));

    const std::array<std::tuple<juce::Component*, juce::Component*, juce::Component*, Column>, 3> columns{
        {{&holdCaption, &holdBox, &holdBar, kHoldColumn},
         {&releaseCaption, &releaseBox, &releaseBar, kReleaseColumn},
         {&rangeCaption, &rangeBox, &rangeBar, kRangeColumn}}};
    for (const auto& [caption, box, bar, column] : columns)
    {
        const int cx = x + kFirstColumn + column.x;
        caption->setBounds(at(cx, y0, column.width, std::min(kCaption, h - y0)));
        box->setBounds(at(cx, y0 + kCaption, column.width, std::min(kBox, h - y0 - kCaption)));
        // Centres the bar under its box: release is 56 wide and the bar 48, so the bar starts 4
        // pixels in; for hold and range it is 1.
        bar->setBounds(at(cx + (column.width - kBarWidth) / 2, y0 + kBarY, kBarWidth, std::min(kBar, h - y0 - kBarY)));
    }
}
} // namespace linqora::solvenarfx
