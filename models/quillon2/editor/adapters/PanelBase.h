#pragma once

// What every panel of the Quillon II editor draws with: its own hue's darkest
// colour behind it, and fixed palette entries for the lines and columns that
// keep their section's colour whatever hue the panel is given.

#include "editor/components/header/GuiParameterIfc.h"
#include "models/quillon2/editor/adapters/Quillon2GuiParameter.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::quillon2
{
using editor_components::GuiParameterIfc;

// Makes the handle of one parameter of one data object. The editor makes it
// over its processor (makeGuiParameter), so a panel that builds its own
// handles (the type-switched and the effect panels) never sees the
// processor, and the related models' editors give theirs.
using ParameterFactory =
    std::function<std::shared_ptr<GuiParameterIfc>(editor_core::MachineDataObject& data, const juce::Identifier& id)>;

// The editor's factory: handles over the processor for any of its data
// objects (header only, so the panels themselves never see a processor).
template <typename Processor>
ParameterFactory parameterFactory(Processor& processor)
{
    return [&processor](editor_core::MachineDataObject& data, const juce::Identifier& id) {
        return makeGuiParameter(processor, data, id);
    };
}

// Colour k (0 brightest to 3 darkest) of a hue's palette entry, as the
// component's look-and-feel has it (the family's own palette under another).
juce::Colour paletteColour(const juce::Component& component, int hue, int k);

// A connector line in the third colour of the hue's entry.
void colourConnectorLine(widgets::RectangleWidget& line, int hue);

// Fills its whole bounds with the fourth colour of its hue.
class FilledPanel : public vostrel::Panel
{
public:
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::quillon2
