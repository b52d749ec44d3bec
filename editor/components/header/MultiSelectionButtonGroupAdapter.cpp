/*
 * Translates between the states of a button group and the bits of integer parameters.
 * buttonGroupChanged packs the whole group into one mask and writes it, while
 * parameterValueChanged unpacks a mask and uses the source to decide whether the bits select
 * buttons or disable them. No mask is cached, and setting a button tells no listeners, so an
 * incoming value does not come back as a click.
 */
#include "editor/components/header/MultiSelectionButtonGroupAdapter.h"

#include <algorithm>
#include <cstdint>

namespace linqora::editor_components
{
namespace
{
constexpr int kMaskBits = 16;
}

MultiSelectionButtonGroupAdapter::MultiSelectionButtonGroupAdapter(MultiSelectionButtonGroupIfc& buttonGroup,
                                                                   GuiParameterIfc& selection,
                                                                   GuiParameterIfc* disable, bool useDisable)
    : group(buttonGroup), selectionParameter(selection), disableParameter(disable),
      hasDisableParameter(useDisable && disable != nullptr)
{
}

MultiSelectionButtonGroupAdapter::~MultiSelectionButtonGroupAdapter()
{
    group.removeListener(this);
}

void MultiSelectionButtonGroupAdapter::buttonGroupChanged(MultiSelectionButtonGroupIfc& changed)
{
    uint32_t mask = 0;
    // Shifting a 32-bit one by 32 or more is undefined, hence the limit. Buttons 0 and 2 pressed
    // give 1 + 4 = 5.
    const int buttons = std::min(changed.getNumButtons(), 32);
    for (int i = 0; i < buttons; ++i)
        if (changed.getButtonState(i))
            mask |= 1u << i;
    selectionParameter.setValue(static_cast<int>(mask), this);
}

void MultiSelectionButtonGroupAdapter::parameterValueChanged(int newValue, GuiParameterIfc* source)
{
    const auto bits = static_cast<uint32_t>(newValue) & 0xFFFFu;
    const int buttons = std::min(group.getNumButtons(), kMaskBits);
    if (source == &selectionParameter)
    {
        // Runs over the whole group, so buttons past the sixteenth are switched off rather than
        // left as they were.
        for (int i = 0; i < group.getNumButtons(); ++i)
            group.setButtonState(i, i < buttons && (bits & (1u << i)) != 0);
    }
    else if (hasDisableParameter && source == disableParameter)
    {
        for (int i = 0; i < group.getNumButtons(); ++i)
            group.setButtonEnabled(i, ! (i < buttons && (bits & (1u << i)) != 0));
    }
}
} // namespace linqora::editor_components
