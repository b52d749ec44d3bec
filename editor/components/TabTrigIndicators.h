#pragma once

// The activity dots of a kit and sound editor's track tabs: one TrackTrig per
// track, placed after the text of its track's tab button, fed from the
// processor's realtime trig levels by the editor's timer. A level that moves
// by no more than a hundredth leaves its dot as it is, so an idle kit costs
// no repaint. Message thread only.

#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MyTabbedComponent.h"

#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
class TabTrigIndicators
{
public:
    static constexpr float kThreshold = 0.01f;

    explicit TabTrigIndicators(int tracks);
    // The dots leave their buttons first: a button may outlive them.
    ~TabTrigIndicators();

    // Track t's dot goes on tab firstTab + t (tabs the bar lacks get none).
    void attach(widgets::MyTabbedButtonBar& bar, int firstTab);
    void detach();

    // Each dot whose track's level moved by more than the threshold takes it
    // and repaints.
    void refresh(const std::function<float(int track)>& levelOf);

    widgets::TrackTrig* get(int track) const;
    int size() const noexcept { return static_cast<int>(dots.size()); }
    // How often a dot was repainted for a new level.
    int getRepaints() const noexcept { return repaints; }

private:
    std::vector<std::unique_ptr<widgets::TrackTrig>> dots;
    juce::Component::SafePointer<widgets::MyTabbedButtonBar> attachedTo;
    int firstAttachedTab = 0;
    int repaints = 0;
};
} // namespace linqora::editor_components
