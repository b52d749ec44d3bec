#pragma once

// The pages that edit one of a track's two masks over all thirteen tracks:
// which tracks it also triggers (layers) and which it cuts off (chokes). A
// row of toggles "T1" .. "T12", "FX" mirrors the mask both ways; a track the
// other mask names is disabled, and so is the track's own button.
// Message thread only.

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/components/header/MultiSelectionButtonGroupIfc.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class TrackRelationsButtonGroup : public juce::Component,
                                  public editor_components::MultiSelectionButtonGroupIfc,
                                  public juce::Button::Listener,
                                  public widgets::HasHue
{
public:
    static constexpr int kButtons = 13;
    static constexpr int kFxTrack = 12;
    static constexpr int kRowWidth = 388;
    using Listener = editor_components::MultiSelectionButtonGroupIfc::Listener;

    TrackRelationsButtonGroup(int trackIndex, const juce::String& description);
    ~TrackRelationsButtonGroup() override;

    int getNumButtons() const override { return kButtons; }
    bool getButtonState(int index) const override;
    void setButtonState(int index, bool selected) override;
    void setButtonEnabled(int index, bool enabled) override;
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    widgets::ActionButton& getButton(int index) { return *buttons[static_cast<size_t>(index)]; }
    const widgets::SmallLabel& getCaption() const noexcept { return caption; }

private:
    const int trackIndex;
    widgets::SmallLabel caption;
    std::array<std::unique_ptr<widgets::ActionButton>, kButtons> buttons;
    juce::ListenerList<Listener> listeners;
};

template <typename Widget>
using Adaptable = editor_components::Adaptable<Widget>;

class TrackRelationsSetupPanel : public vostrel::Panel
{
public:
    TrackRelationsSetupPanel(int trackIndex, const juce::String& description);
    void resized() override;

    Adaptable<TrackRelationsButtonGroup> group;
};

using TrackRelationsPage = std::pair<juce::String, std::unique_ptr<TrackRelationsSetupPanel>>;

// "Track layers": the track's layer mask, with the tracks it chokes disabled.
TrackRelationsPage makeTrackLayersPage(int trackIndex, WembelAudioProcessor& processor);
// "Track chokes": the track's choke mask, with the tracks it layers disabled.
TrackRelationsPage makeTrackChokesPage(int trackIndex, WembelAudioProcessor& processor);
} // namespace linqora::pembrak
