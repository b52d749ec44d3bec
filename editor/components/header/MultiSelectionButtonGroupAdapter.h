#pragma once

// Binds a button group to a mask parameter, and optionally its buttons'
// enablement to a second one: a click writes the group's mask (bit i for
// button i) to the selection parameter, a new selection value sets the
// buttons, a new value of the disable parameter disables the buttons of its
// set bits. Only the low 16 bits of a value count.
//
// The adapter owns nothing and must go before the group; whoever attaches it
// to the parameters (as their listener) removes it from them.

#include "editor/components/header/GuiParameterIfc.h"
#include "editor/components/header/MultiSelectionButtonGroupIfc.h"

namespace linqora::editor_components
{
class MultiSelectionButtonGroupAdapter : public MultiSelectionButtonGroupIfc::Listener,
                                         public GuiParameterIfc::Listener
{
public:
    // `disableParameter` may be null, and is not used without `useDisableParameter`.
    MultiSelectionButtonGroupAdapter(MultiSelectionButtonGroupIfc& group, GuiParameterIfc& selectionParameter,
                                     GuiParameterIfc* disableParameter, bool useDisableParameter);
    ~MultiSelectionButtonGroupAdapter() override;

    void buttonGroupChanged(MultiSelectionButtonGroupIfc& changed) override;
    void parameterValueChanged(int newValue, GuiParameterIfc* source) override;

private:
    MultiSelectionButtonGroupIfc& group;
    GuiParameterIfc& selectionParameter;
    GuiParameterIfc* const disableParameter;
    const bool hasDisableParameter;
};
} // namespace linqora::editor_components
