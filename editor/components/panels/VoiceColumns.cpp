/*
 * Builds the table rows and button sets for the lab, ride and impulse panels; knobs are passed on
 * as factory functions, so none exists until its factory is called.
 */
#include "editor/components/panels/VoiceColumns.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/IconFonts.h"

namespace linqora::editor_components
{
namespace
{
// The number is a template argument because a plain function pointer cannot capture it.
// frequencyKnob<3> names its knob "Osc3 Freq".
template <int oscillator>
std::unique_ptr<juce::Slider> frequencyKnob()
{
    return std::make_unique<FrequencyKnob>("Osc" + juce::String(oscillator) + " Freq");
}
} // namespace

// Two steps per unit must match the halving in getTextFromValue, so that a typed 220 stands for
// the value 440.
FrequencyKnob::FrequencyKnob(const juce::String& name) : widgets::UniHighResKnob(name) { stepsPerUnit = 2.0; }

// The fraction is cut off before halving, so 440 and 441 both read 220.
juce::String FrequencyKnob::getTextFromValue(double value) { return juce::String(static_cast<int>(value) >> 1); }

std::vector<ColumnRow> hihatLabRows(const HihatLabIdentifiers& ids)
{
    static const char* const captions[] = {"Osc. 1 Freq.", "Osc. 2 Freq.", "Osc. 3 Freq.",
                                           "Osc. 4 Freq.", "Osc. 5 Freq.", "Osc. 6 Freq."};
    static constexpr std::unique_ptr<juce::Slider> (*knobs[])() = {frequencyKnob<1>, frequencyKnob<2>,
                                                                    frequencyKnob<3>, frequencyKnob<4>,
                                                                    frequencyKnob<5>, frequencyKnob<6>};
    std::vector<ColumnRow> rows;
    // The captions and knobs arrays need an entry for each identifier. The rows store addresses
    // inside `ids`, which therefore has to outlive them.
    for (size_t i = 0; i < ids.oscillatorIds.size(); ++i)
        rows.push_back({captions[i], ControlKind::highRes, &ids.oscillatorIds[i], "Sets the pitch of the oscillator.",
                        BindingStyle::valueChange, 0, 0, knobs[i]});
    rows.push_back({"Decay Time", ControlKind::knob, &ids.decayId, "Sets the length of the decay phase."});
    return rows;
}

std::vector<std::unique_ptr<juce::Button>> makeRideTypeButtons()
{
    return ButtonRowSelector::makeButtons<widgets::ActionButton>({"A", "B", "C", "D"}, juce::String());
}

std::vector<std::unique_ptr<juce::Button>> makePolarityButtons()
{
    auto buttons = ButtonRowSelector::makeButtons<widgets::FontActionButton>({"4", "5"});
    // The cast relies on makeButtons having just built each entry as a FontActionButton.
    for (auto& button : buttons)
        static_cast<widgets::FontActionButton&>(*button).font = widgets::getVostrelIconFont(20.0f);
    return buttons;
}
} // namespace linqora::editor_components
