/*
 * Ties the drive section's circuit selector and its three knobs to the preset data and lays them
 * out in a band at the top and a row at the bottom. User changes leave through the binding: the
 * knobs by bindKnob, the selector by its own handler. Values from the data come back through
 * showFromData. The knobs work on the full word, while the selector sees steps of 256.
 */
#include "models/solvenarfx/editor/CharacterPanel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <array>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Distance between two circuits in the stored word. The third name, index 2, has item id 3 and is
// stored as 512.
constexpr int kCircuitStep = 256;
constexpr int kTop = 48;
constexpr int kHeading = 16;
constexpr int kSelectorBand = 40;
constexpr int kSelectorWidth = 145;
constexpr int kSelectorHeight = 24;
constexpr int kGapAboveRow = 37;
constexpr int kRow = 80;
constexpr int kCaption = 16;
constexpr int kKnobHeight = 55;
constexpr int kFirstColumn = 14;
constexpr int kColumn = 41;
constexpr int kColumnGap = 17;
constexpr std::array<const char*, CharacterPanel::kCircuits> kCircuitNames{
    "Clean Boost", "Saturation", "Enhance", "Mid Drive", "Rough Crunch", "Classic Dist", "Round Fuzz", "High Gain"};
} // namespace

CharacterPanel::CharacterPanel(SolvenarAudioProcessor& processor) : binding(processor, *this)
{
    binding.bindKnob(driveKnob, Preset_DistDrive, Conversion::fine, "Amount of character (gain into circuit).", 67);
    binding.bindKnob(levelKnob, Preset_DistWetLevel, Conversion::fine, "Distorted+filtered signal level.", 68);
    binding.bindKnob(mixKnob, Preset_DistDryWetMix, Conversion::fine,
                     "A mix between the clean signal and the distorted+filtered signal.", 69);
    // The knobs are of different classes, so the casts give the list a single element type.
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&driveKnob),
                                    static_cast<widgets::BaseKnob*>(&levelKnob), static_cast<widgets::BaseKnob*>(&mixKnob)})
    {
        knob->setBufferedToImage(false);
        knob->setHue(kKnobHue);
    }

    // Item ids start at 1 because a ComboBox uses 0 for "nothing selected".
    for (size_t k = 0; k < kCircuitNames.size(); ++k)
        circuitSelector.addItem(kCircuitNames[k], static_cast<int>(k) + 1);
    // Without a data object the choice is not written. Otherwise the item id goes back to a
    // zero-based index before scaling.
    circuitSelector.onChange = [this] {
        if (binding.getDataObject() != nullptr)
            binding.setValueFromGui(Preset_DistCircuitSelect, (circuitSelector.getSelectedId() - 1) * kCircuitStep);
    };
    addAndMakeVisible(circuitSelector);
    binding.addMenuTarget(circuitSelector, Preset_DistCircuitSelect);
    binding.addParameterIds({Preset_DistCircuitSelect});

    for (auto* caption : {&heading, &driveCaption, &levelCaption, &mixCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
}

// The division drops the low byte, so 700 still selects item 3, and the selector is set without
// notification so that the value is not written back. Drive and level ignore the word while the
// user holds the knob.
void CharacterPanel::showFromData(const juce::Identifier& id, int raw)
{
    if (id == Preset_DistCircuitSelect)
        circuitSelector.setSelectedId(raw / kCircuitStep + 1, juce::dontSendNotification);
    else if (id == Preset_DistDrive)
        showHighResReadout(driveKnob, raw);
    else if (id == Preset_DistWetLevel)
        showHighResReadout(levelKnob, raw);
    else if (id == Preset_DistDryWetMix)
        mixKnob.setHighResValue(raw);
}

void CharacterPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = std::min(h, kTop);
    const int rest = h - top;
    const int gap = std::min(rest, kGapAboveRow);
    const int row = std::min(rest - gap, kRow);
    // The sum comes down to the height minus the row, which keeps the knobs at the bottom edge: at
    // a height of 200 the row starts at 120.
    const int y0 = top + (rest - gap - row) + gap;
    const int headingHeight = std::min(top, kHeading);
    const int caption = std::min(row, kCaption);
    const auto at = clampedBounds;

    heading.setBounds(at(0, 0, w, headingHeight));
    // Centred across the panel and within the band below the heading. With the full top of 48 the
    // band is 32 high, which puts the selector at y 20.
    circuitSelector.setBounds(
        at((w - kSelectorWidth) / 2,
           headingHeight + (std::min(top - headingHeight, kSelectorBand) - kSelectorHeight) / 2, kSelectorWidth,
           kSelectorHeight));

    // Widths are handed out from left to right, so a narrow panel shrinks the mix column first.
    // With enough room the columns start at 14, 72 and 130, each 41 wide; at a width of 150 the
    // last one keeps 20.
    const int a = std::min(w, kFirstColumn);
    const int wd = std::min(w - a, kColumn);
    const int r1 = w - a - wd;
    const int b = a + wd + std::min(r1, kColumnGap);
    const int wl = std::min(r1 - std::min(r1, kColumnGap), kColumn);
    const int r2 = r1 - std::min(r1, kColumnGap) - wl;
    const int c = b + wl + std::min(r2, kColumnGap);
    const int wm = std::min(r2 - std::min(r2, kColumnGap), kColumn);
    const std::array<std::tuple<juce::Component*, juce::Component*, int, int>, 3> columns{
        {{&driveCaption, &driveKnob, a, wd}, {&levelCaption, &levelKnob, b, wl}, {&mixCaption, &mixKnob, c, wm}}};
    for (const auto& [label, knob, x, width] : columns)
    {
        label->setBounds(at(x, y0, width, caption));
        knob->setBounds(at(x, y0 + caption, width, kKnobHeight));
    }
}
} // namespace linqora::solvenarfx
