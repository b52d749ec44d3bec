/*
 * Keeps one channel's output chooser and its entry in the plug-in state in agreement. Item ids are
 * the bus index plus one throughout. A pick is written to the state only; the state's change
 * message then updates `current` and the box, the same path a change from elsewhere takes.
 */
#include "models/quillon2/editor/adapters/PluginRoutingHelper.h"

#include "foundation/SharedStateIdentifiers.h"

#include <optional>

namespace linqora::quillon2
{
namespace
{
// Empty when the channel has no element, which leaves the fallback to the caller: the constructor
// takes the channel number, the change callback keeps the value it has.
std::optional<int> routingOf(const editor_core::PluginState& state, int channel)
{
    if (const auto element = state.getArrayPropertyElement(foundation::ids::OutputBusRouting, channel))
        return static_cast<int>(*element);
    return std::nullopt;
}
} // namespace

PluginRoutingHelper::PluginRoutingHelper(editor_core::PluginState& pluginState, gui_widgets::VostrelComboBox& comboBox,
                                         int channelIndex, std::vector<Output> outputList)
    : state(&pluginState), box(&comboBox), channel(channelIndex), outputs(std::move(outputList))
{
    comboBox.addListener(this);
    pluginState.addChangeListener(this);

    // The second output is listed as "Output 1" with the short text "1", since k counts from 0.
    for (std::size_t k = 0; k < outputs.size(); ++k)
    {
        const auto& output = outputs[k];
        const auto number = std::to_string(k);
        if (k == 0)
            comboBox.addEntry("Main output - " + output.name, "LR", output.busIndex + 1);
        else
            comboBox.addEntry("Output " + number + " - " + output.name, number, output.busIndex + 1);
    }
    comboBox.addEntry("None", "-", kNoneItemId);

    current = routingOf(pluginState, channel).value_or(channel);
    comboBox.setSelectedItem(current + 1);
}

PluginRoutingHelper::~PluginRoutingHelper()
{
    // The state is a plain pointer and must still be alive here, unlike the box.
    state->removeChangeListener(this);
    if (box != nullptr)
        box->removeListener(this);
}

void PluginRoutingHelper::comboBoxChanged(gui_widgets::VostrelComboBox* changed)
{
    // The null test comes first because a destroyed box also reads as null and would match.
    if (changed == nullptr || changed != box.getComponent())
        return;
    // The box follows through the state's change message, not from here.
    state->setChannelOutputRouting(channel, changed->getSelectedId() - 1);
}

void PluginRoutingHelper::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != state || source->getCurrentMessage() != foundation::ids::OutputBusRouting)
        return;
    const auto value = routingOf(*state, channel);
    if (!value.has_value() || *value == current)
        return;
    // Updated even when the box has gone, so getCurrentValue follows the state.
    current = *value;
    if (box != nullptr)
        box->setSelectedItem(current + 1);
}
} // namespace linqora::quillon2
