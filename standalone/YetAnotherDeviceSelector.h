#pragma once

// The unit chooser every editor shows, standalone or plug-in: automatic
// selection on or off, one listed unit, or "Unpair". It never talks to the
// engine: it reads the engine's unit list and writes the plug-in state's
// "SelectedDeviceUID" and "AutoSelectDeviceEnabled", which the editor's engine
// link follows, and it rebuilds itself from scratch whenever either of them
// broadcasts a change. Message thread only.

#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/PluginState.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace linqora::standalone
{
class YetAnotherDeviceSelector : public juce::Component,
                                 public foundation::SafeChangeListener,
                                 public juce::ComboBox::Listener
{
public:
    static constexpr int autoSelectId = 1001;
    static constexpr int unpairId = 1002;

    YetAnotherDeviceSelector(editor_core::PluginState& state, editor_core::LinqoraDeviceList& deviceList);
    ~YetAnotherDeviceSelector() override;

    void rebuildDeviceList();

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void resized() override;

    juce::ComboBox& getComboBox() { return comboBox; }

    // The two special entries of the menu.
    class AutoSelectOption : public juce::PopupMenu::CustomComponent
    {
    public:
        explicit AutoSelectOption(editor_core::PluginState* stateToShow);
        void getIdealSize(int& idealWidth, int& idealHeight) override;
        void paint(juce::Graphics& g) override;

    private:
        editor_core::PluginState* state;
    };

    class UnpairOption : public juce::PopupMenu::CustomComponent
    {
    public:
        void getIdealSize(int& idealWidth, int& idealHeight) override;
        void paint(juce::Graphics& g) override;
    };

private:
    editor_core::PluginState& state;
    editor_core::LinqoraDeviceList& deviceList;
    juce::ComboBox comboBox;
    std::unordered_map<int, uint64_t> idToUid;
    std::vector<uint64_t> listedUids;

    JUCE_DECLARE_NON_COPYABLE(YetAnotherDeviceSelector)
};
} // namespace linqora::standalone
