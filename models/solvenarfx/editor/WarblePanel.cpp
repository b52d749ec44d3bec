/*
 * Shows and edits the warble effect through knobs bound to parameters and a band filter that can
 * be set in two value boxes or dragged on a graph. Edits in knobs and boxes go through the
 * binding. A drag on the graph arrives as a change message, is turned into a base and a width,
 * shown in the boxes and bars, and written to the data object. Values coming back from the data
 * reach the bars and the graph through showFromData, while a timer refreshes the modulation
 * display.
 */
#include "models/solvenarfx/editor/WarblePanel.h"

#include "models/solvenar/editor/shared/DraggedBand.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr int kBaseEntry = 120;
constexpr int kWidthEntry = 121;
constexpr int kMargin = 8;
constexpr int kNoiseColumn = 86;
constexpr int kLeftColumn = 83;
constexpr int kFilterColumn = 160;
constexpr int kKnobInset = 4;
constexpr int kFirstCaptionY = 16;
constexpr int kSecondCaptionY = 104;
constexpr int kCaption = 14;
constexpr int kKnob = 59;
constexpr int kBoxRow = 50;
constexpr int kGraphTrim = 15;
constexpr int kFilterHeading = 20;
constexpr int kBaseIndent = 22;
constexpr int kBoxesFromBottom = 42;
constexpr int kBoxCaption = 12;
constexpr int kBox = 16;
constexpr int kBoxWidth = 49;
constexpr int kBarWidth = 48;
constexpr int kBar = 8;
constexpr int kBoxGap = 21;
constexpr int kBracketedBox = 2;
} // namespace

WarblePanel::WarblePanel(SolvenarAudioProcessor& owner) : processor(owner), binding(owner, *this, false)
{
    // In the order a right press looks for its control.
    binding.bindKnob(mixKnob, Preset_WarbleMix, Conversion::coarse,
                     "MIX Sets the mix between the clean signal and the signal affected by the effect.", 117);
    binding.bindKnob(depthKnob, Preset_WarbleDepth, Conversion::coarse, "DEPTH Sets the depth of the warble effect",
                     118);
    binding.bindKnob(speedKnob, Preset_WarbleSpeed, Conversion::coarse,
                     "SPEED Sets the speed of the warble effect a setting of 0 makes the speed random.", 119);
    // The bars follow when the values come back.
    binding.bindTextBox(baseBox, nullptr, Preset_WarbleBase, Conversion::coarse,
                        "BASE Sets the base frequency of the filter.", kNoRing,
                        [this](double value) { graph.setPointPosition(0u, static_cast<int>(value)); });
    binding.bindTextBox(widthBox, nullptr, Preset_WarbleWidth, Conversion::coarse,
                        "WIDTH Sets the frequency width above the base frequency.", kNoRing,
                        [this](double value) { showWidth(static_cast<int>(value)); });
    binding.bindKnob(stereoKnob, Preset_WarbleStereoWidth, Conversion::coarse,
                     "STEREO Stereo Width sets the amount of the warble effect in the stereo field.", 122);
    binding.bindKnob(noiseLevelKnob, Preset_WarbleNoiseLevel, Conversion::coarse,
                     "N LEV Noise Level sets the amount of noise that is added to the effect.", 123);
    binding.bindKnob(noiseHpKnob, Preset_WarbleNoiseHP, Conversion::coarse,
                     "HPF High-pass filter sets the frequency for the highpass filtering of the noise.", 124);
    // The help texts are read back from the boxes, so these lines must stay after the bindings
    // that receive them.
    baseBar.setTooltip(baseBox.getTooltip());
    widthBar.setTooltip(widthBox.getTooltip());
    // Added before the captions, so the filter caption, which overlaps the top of the graph, is
    // drawn over it.
    addAndMakeVisible(graph);
    addAndMakeVisible(baseBar);
    addAndMakeVisible(widthBar);
    graph.addChangeListener(this);

    for (auto* caption : {&depthCaption, &speedCaption, &filterCaption, &stereoCaption, &mixCaption,
                          &noiseLevelCaption, &noiseFilterCaption, &baseCaption, &widthCaption})
    {
        // The English text given in the header serves as the translation key; juce::translate
        // returns it unchanged when there is no translation.
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // The bars and the graph are not bound to a parameter themselves, so this hook is how they
    // learn of a value from the data.
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    startTimer(kPanelTimerMs);
}

WarblePanel::~WarblePanel()
{
    // The timer callback uses the bars, the processor and the binding, so it has to stop before
    // the members are destroyed.
    stopTimer();
    graph.removeChangeListener(this);
}

void WarblePanel::showWidth(int width)
{
    // The width is stored first so that the update of the upper point works with the new value.
    graph.bandWidth = width;
    graph.updateUpperPoint();
    graph.repaint();
}

void WarblePanel::setHue(int newHue)
{
    widgets::HasHue::setHue(newHue);
    // A control missing from this list does not get the block's hue, so a new one that takes a hue
    // must be added here.
    for (widgets::HasHue* part : std::initializer_list<widgets::HasHue*>{
             &depthKnob, &speedKnob, &stereoKnob, &mixKnob, &noiseLevelKnob, &noiseHpKnob, &graph, &baseBox,
             &widthBox, &baseBar, &widthBar})
        part->setHue(newHue);
    baseBox.boxSize = kBracketedBox;
    widthBox.boxSize = kBracketedBox;
}

void WarblePanel::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    const auto band = DraggedBand::of(graph);
    // Shown without notification, so the boxes' handlers do not run and move the graph again in
    // the middle of a drag.
    band.show(baseBox, widthBox, baseBar, widthBar, juce::dontSendNotification);
    // Without a data object the drag still shows in the boxes and bars, but nothing is stored.
    if (binding.getDataObject() == nullptr)
        return;
    // The graph works in control values while the data object takes raw ones. The conversion is
    // the one the boxes are bound with, so a dragged value and a typed one are stored alike.
    binding.setValueFromGui(Preset_WarbleBase, rawFromControl(Conversion::coarse, band.base));
    binding.setValueFromGui(Preset_WarbleWidth, rawFromControl(Conversion::coarse, band.width));
}

void WarblePanel::showFromData(const juce::Identifier& id, int raw)
{
    // The inverse of the conversion used when a drag is stored. Identifiers other than base and
    // width fall through without effect.
    const int v = controlFromRaw(Conversion::coarse, raw);
    if (id == Preset_WarbleBase)
    {
        baseBar.setValue(v);
        graph.setPointPosition(0u, v);
        graph.repaint();
    }
    else if (id == Preset_WarbleWidth)
    {
        widthBar.setValue(v);
        showWidth(v);
    }
}

void WarblePanel::timerCallback()
{
    // The timer keeps running while the panel is hidden, so the display catches up on the first
    // tick after it is shown. isVisible reads the panel's own flag, not that of its parents.
    if (! isVisible())
        return;
    binding.showRings();
    // The boxes are bound with kNoRing, so their modulation appears on the bars instead. Entries
    // 120 and 121 fill the space between the knobs' numbers 119 and 122.
    for (auto [bar, entry] : {std::pair{&baseBar, kBaseEntry}, std::pair{&widthBar, kWidthEntry}})
    {
        const auto [low, high] = processor.getModulationRange(entry);
        bar->setModulationValues(low, high);
    }
    binding.fadeHighlights();
}

void WarblePanel::paint(juce::Graphics& g)
{
    if (getHeight() > 0)
    {
        g.setColour(juce::Colour(kSeparatorColour));
        g.fillRect(getWidth() - kNoiseColumn, 0, 1, getHeight());
    }
    g.setColour(widgets::hueColourOf(*this, kFilterHue, 3));
    // Both sizes are held at zero or above, so a panel narrower than the left column or lower than
    // its margins draws no backdrop.
    g.fillRect(kLeftColumn, kMargin, std::min(std::max(getWidth() - kLeftColumn, 0), kFilterColumn),
               std::max(getHeight() - 2 * kMargin, 0));
}

void WarblePanel::resized()
{
    const int w = getWidth();
    const int h = std::max(getHeight() - 2 * kMargin, 0);
    // Width is handed out by priority: noise column, left column, filter, then the rest. At a
    // width of 420 that is 86, 83 and 160, which leaves 91, and the stereo and mix column takes 83
    // of it. At 200 the filter is cut to 31 and that column has nothing left.
    const int r = std::min(w, kNoiseColumn);
    const int l = std::min(w - r, kLeftColumn);
    const int m = w - r - l;
    const int f = std::min(std::max(m, 0), kFilterColumn);
    const int firstKnob = std::min(h - kCaption, kKnob);
    // The lower knob starts at 118 and may reach down to the bottom margin. In a panel 170 high h
    // is 154, so the knob gets 154 + 8 - 118 = 44 instead of 59.
    const int secondKnob = std::min(h + kMargin - (kSecondCaptionY + kCaption), kKnob);
    const auto at = clampedBounds;

    const auto column = [&](int x, int width, juce::Component& upperCaption, juce::Component& upperKnob,
                            juce::Component& lowerCaption, juce::Component& lowerKnob) {
        upperCaption.setBounds(at(x, kFirstCaptionY, width, kCaption));
        upperKnob.setBounds(at(x, kFirstCaptionY + kCaption, width, firstKnob));
        lowerCaption.setBounds(at(x, kSecondCaptionY, width, kCaption));
        lowerKnob.setBounds(at(x, kSecondCaptionY + kCaption, width, secondKnob));
    };
    column(w - r + kKnobInset, r - 2 * kKnobInset, noiseLevelCaption, noiseLevelKnob, noiseFilterCaption, noiseHpKnob);
    column(kKnobInset, l - 2 * kKnobInset, depthCaption, depthKnob, speedCaption, speedKnob);
    // With too little room the width turns negative, down to -8 when nothing is left, so it has to
    // pass through clampedBounds.
    column(l + f + kKnobInset, std::min(m - f, kLeftColumn) - 2 * kKnobInset, stereoCaption, stereoKnob, mixCaption,
           mixKnob);

    // The graph ends at h - 57 and the box captions start at h - 42, which leaves 15 pixels
    // between them.
    graph.setBounds(at(l, kMargin, f, h - kBoxRow - kGraphTrim));
    filterCaption.setBounds(at(l, kFirstCaptionY, f, std::min(h - kBoxRow, kFilterHeading)));
    const int boxY = h - kBoxesFromBottom;
    const int baseX = l + std::min(f, kBaseIndent);
    // Base and width share one layout, the second moved right by a box and a gap: with the full
    // filter column the boxes start at 105 and 175.
    for (auto [caption, box, bar, x] : {std::tuple{&baseCaption, &baseBox, &baseBar, baseX},
                                        std::tuple{&widthCaption, &widthBox, &widthBar, baseX + kBoxWidth + kBoxGap}})
    {
        caption->setBounds(at(x, boxY, kBoxWidth, kBoxCaption));
        box->setBounds(at(x, boxY + kBoxCaption, kBoxWidth, kBox));
        // The centring offset is (49 - 48) / 2, which integer division makes 0, so the bar starts
        // at the box's left edge.
        bar->setBounds(at(x + (kBoxWidth - kBarWidth) / 2, boxY + kBoxCaption + kBox, kBarWidth, kBar));
    }
}
} // namespace linqora::solvenarfx
