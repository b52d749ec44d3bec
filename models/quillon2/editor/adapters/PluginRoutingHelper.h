#pragma once

// Ties one mixer strip's "Audio to:" box to its channel's entry of the
// plug-in state's output routing, both ways: a pick in the box is written to
// the state, and a change of the state (a loaded project, say) moves the box.
// A value is a bus index of the output list, or -2 for "None". Message thread
// only.

#include "editor/core/PluginState.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/quillon2/editor/adapters/VostrelComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace linqora::quillon2
{
class PluginRoutingHelper : public gui_widgets::VostrelComboBox::Listener, public foundation::SafeChangeListener
{
public:
    struct Output
    {
        std::string name;
        int busIndex = 0;
    };

    // `outputs` in the order the box lists them, the main output first. Fills
    // the box and shows the channel's routing, or bus = channel when the
    // state has no entry for it.
    PluginRoutingHelper(editor_core::PluginState& state, gui_widgets::VostrelComboBox& box, int channel,
                        std::vector<Output> outputs);
    ~PluginRoutingHelper() override;

    void comboBoxChanged(gui_widgets::VostrelComboBox* box) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The routing value the box shows.
    int getCurrentValue() const noexcept { return current; }

    // The item id of "None": its value, -2, plus one.
    static constexpr int kNoneItemId = -1;

private:
    editor_core::PluginState* state;
    // The strip may destroy its box before or after this helper.
    juce::Component::SafePointer<gui_widgets::VostrelComboBox> box;
    int channel;
    int current = 0;
    std::vector<Output> outputs;
};
} // namespace linqora::quillon2
