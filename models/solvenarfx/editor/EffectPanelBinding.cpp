/*
 * Ties sliders to sound parameters, one row per control, and keeps both sides in step. A user's
 * edit runs the row's handler, which updates the bar, calls the panel's hook and stores the
 * converted raw word. A change in the data arrives in valueChanged, which converts it back, sets
 * the control without notification and then passes it on to the panel. Modulation rings and
 * highlights are refreshed by the binding's own timer or by a panel that calls showRings and
 * fadeHighlights itself.
 */
#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"

#include "editor/widgets/KnobVariants.h"

#include <cmath>

namespace linqora::solvenarfx
{
namespace
{
// The centre in three units: 64 coarse steps of 256 words are 16384 words, and 16384 words are
// 32768 half-word steps.
constexpr int kCoarseStep = 256;
constexpr int kCoarseCentre = 64;
constexpr int kBipolarOffset = 16384;
constexpr int kHalfStepCentre = 32768;

// The shared range functions count a high-resolution control in words; a
// control of half-word steps needs twice that span, so the range is the
// conversion's of the parameter's ends and default.
void applyConvertedRange(juce::Slider& control, const Solvenar::Sound& sound, const juce::Identifier& id,
                         Conversion conversion)
{
    int low = 0;
    int high = 0;
    int defaultValue = 0;
    // A parameter without a range or default leaves the control's range as it was.
    if (! sound.getRange(id, low, high) || ! sound.getDefaultValue(id, defaultValue))
        return;
    // Coarse controls move in whole steps; an interval of 0 leaves the others continuous.
    const bool coarse = conversion == Conversion::coarse || conversion == Conversion::coarseBipolar;
    control.setRange(controlFromRaw(conversion, low), controlFromRaw(conversion, high), coarse ? 1.0 : 0.0);
    control.setDoubleClickReturnValue(true, controlFromRaw(conversion, defaultValue), juce::ModifierKeys::altModifier);
}
} // namespace

// Fractions are cut off. Coarse 64 gives 16384, and so does coarse bipolar 0. In half steps two
// neighbouring control values share a word: 0 and 1 both give 16384.
int rawFromControl(Conversion conversion, double value)
{
    switch (conversion)
    {
    case Conversion::coarse: return static_cast<int>(value * kCoarseStep);
    case Conversion::coarseBipolar: return static_cast<int>((value + kCoarseCentre) * kCoarseStep);
    case Conversion::fine: return static_cast<int>(value);
    case Conversion::fineBipolar: return static_cast<int>(value + kBipolarOffset);
    case Conversion::halfStepBipolar: return static_cast<int>((value + kHalfStepCentre) / 2.0);
    }
    return 0;
}

// Coarse conversions drop the part below a whole step, so a raw 300 shows as 1, which would be
// written back as 256. The centre is subtracted after the division: raw 0 becomes -64.
int controlFromRaw(Conversion conversion, int raw)
{
    switch (conversion)
    {
    case Conversion::coarse: return raw / kCoarseStep;
    case Conversion::coarseBipolar: return raw / kCoarseStep - kCoarseCentre;
    case Conversion::fine: return raw;
    case Conversion::fineBipolar: return raw - kBipolarOffset;
    case Conversion::halfStepBipolar: return 2 * raw - kHalfStepCentre;
    }
    return 0;
}

// Finds the conversion by scaling a control value and looking at the result, not from a list of
// ids. The probe is 2 because a single half-word step would not show in a whole number.
std::optional<Conversion> conversionOf(const solvenar::SolvenarDataObject& data, const juce::Identifier& id)
{
    int offset = 0;
    int entryStep = 0;
    if (! data.getEntryScaling(id, offset, entryStep))
        return std::nullopt;
    const bool bipolar = offset == kBipolarOffset;
    // Two control steps in words: 512 coarse, 2 fine, 1 in half steps.
    switch (data.scaleDoubleValue(id, 2.0) - offset)
    {
    case 2 * kCoarseStep: return bipolar ? Conversion::coarseBipolar : Conversion::coarse;
    case 2: return bipolar ? Conversion::fineBipolar : Conversion::fine;
    // Half steps exist in bipolar form only, so a parameter without the centre offset has no
    // conversion.
    case 1: return bipolar ? std::optional<Conversion>(Conversion::halfStepBipolar) : std::nullopt;
    default: return std::nullopt;
    }
}

// Listens with an empty id list at first; addRow and the panel add the ids. The mouse listener
// includes nested children, so presses on the controls reach mouseDown as well.
EffectPanelBinding::EffectPanelBinding(SolvenarAudioProcessor& owner, juce::Component& boundPanel, bool withTimer)
    : editor_core::MachineDataObject::Listener<int>(owner, &owner.getSound(), {}), processor(owner),
      panel(boundPanel), sound(owner.getSound()), menu(owner.getSound(), SolvenarFxPresetModel::instance()),
      ownTimer(withTimer)
{
    panel.addMouseListener(this, true);
}

// The panel is held by reference and must still exist here, which holds when the binding is a
// member of it.
EffectPanelBinding::~EffectPanelBinding()
{
    stopTimer();
    panel.removeMouseListener(this);
}

void EffectPanelBinding::bindKnob(widgets::BaseKnob& knob, const juce::Identifier& id, Conversion conversion,
                                  const juce::String& tooltip, int tableIndex, BeforeWrite before, int rawOffset)
{
    knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    knob.setTooltip(juce::translate(tooltip));
    solvenar::applyParameterRangeToKnob(knob, sound, id);
    // Must come second: it replaces the range the shared function has just set.
    applyConvertedRange(knob, sound, id, conversion);
    addRow({id, &knob, &knob, nullptr, nullptr, conversion, tableIndex, rawOffset}, std::move(before));
}

// A row has either a knob or a box, never both; addRow and valueChanged use the box whenever the
// knob is null.
void EffectPanelBinding::bindTextBox(juce::Slider& box, widgets::ModulationSlider* display, const juce::Identifier& id,
                                     Conversion conversion, const juce::String& tooltip, int tableIndex,
                                     BeforeWrite before)
{
    box.setTooltip(juce::translate(tooltip));
    if (display != nullptr)
    {
        display->setTooltip(juce::translate(tooltip));
        panel.addAndMakeVisible(*display);
    }
    applyConvertedRange(box, sound, id, conversion);
    addRow({id, &box, nullptr, &box, display, conversion, tableIndex, 0}, std::move(before));
}

void EffectPanelBinding::addRow(Row made, BeforeWrite before)
{
    panel.addAndMakeVisible(*made.control);
    // The handler below keeps a reference to the row. Each row has its own allocation, so that
    // reference survives the vector growing.
    auto& row = *rows.emplace_back(std::make_unique<Row>(made));
    auto* slider = row.knob != nullptr ? static_cast<juce::Slider*>(row.knob) : row.box;
    slider->onValueChange = [this, &row, slider, call = std::move(before)] {
        const double value = slider->getValue();
        if (row.knob != nullptr)
            row.knob->updateChangeHighlight(kHighlightRestart);
        if (row.display != nullptr)
            row.display->setValue(value);
        // The hook gets the control's value, not the raw word, and runs before the value is
        // stored.
        if (call)
            call(value);
        write(row, value);
    };
    addMenuTarget(*row.control, row.id);
    addParameterIds({row.id});
    // Started by the first row, and not at all for a panel that drives the refresh itself.
    if (ownTimer && ! isTimerRunning())
        startTimer(kPanelTimerMs);
}

void EffectPanelBinding::addMenuTarget(juce::Component& control, const juce::Identifier& id)
{
    menuOrder.emplace_back(&control, id);
}

void EffectPanelBinding::write(const Row& row, double value)
{
    // An edit without a parameter or a data object changes the control but stores nothing.
    if (row.id.isNull() || getDataObject() == nullptr)
        return;
    setValueFromGui(row.id, rawFromControl(row.conversion, value) + row.rawOffset);
}

// The loop goes on after a match, so several controls may show the same parameter. Setting them
// without notification keeps a change in the data from being written back as an edit.
void EffectPanelBinding::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    for (const auto& row : rows)
    {
        if (row->id != id)
            continue;
        const int shown = controlFromRaw(row->conversion, raw + row->rawOffset);
        // A high-resolution knob keeps the value for its own read-out too.
        if (auto* highRes = dynamic_cast<widgets::HighResKnob*>(row->knob))
            highRes->setHighResValue(shown);
        else if (row->knob != nullptr)
            row->knob->setValueFromModel(shown, juce::dontSendNotification);
        else
            row->box->setValue(shown, juce::dontSendNotification);
        if (row->display != nullptr)
            row->display->setValue(shown);
    }
    // Comes after the rows, and is also where ids without a row get shown.
    if (alsoShow)
        alsoShow(id, raw);
}

void EffectPanelBinding::timerCallback()
{
    if (! panel.isVisible())
        return;
    showRings();
    fadeHighlights();
}

void EffectPanelBinding::showRings()
{
    for (const auto& row : rows)
    {
        if (row->tableIndex == kNoRing)
            continue;
        // The same pair goes to the knob's ring or to the bar under a box, whichever the row has.
        const auto [low, high] = processor.getModulationRange(row->tableIndex);
        if (row->knob != nullptr)
            row->knob->setModulationValues(low, high);
        if (row->display != nullptr)
            row->display->setModulationValues(low, high);
    }
}

// An edit restarts a knob's highlight and each call here takes it one step down; boxes have none.
void EffectPanelBinding::fadeHighlights()
{
    for (const auto& row : rows)
        if (row->knob != nullptr)
            row->knob->updateChangeHighlight(kHighlightFadeStep);
}

void EffectPanelBinding::mouseDown(const juce::MouseEvent& e) { solvenar::openMenuForPress(e, menu, menuOrder); }
} // namespace linqora::solvenarfx
