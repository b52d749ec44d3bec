#pragma once

// The FX track's controller modulation: a row of five source buttons
// (velocity, aftertouch, mod wheel, pitch bend, breath) over a viewport that
// shows the chosen source's page, one at a time, velocity first. Each page
// holds the source's five slots A..E on the kit's FX object (the velocity's
// also its bipolar switch) and keeps them bound and listening for the
// panel's lifetime, shown or not. Message thread only.

#include "editor/widgets/ActionButton.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;

class ModulatorsPanel : public juce::Component
{
public:
    // In the row's order.
    enum Source
    {
        velocity,
        aftertouch,
        modWheel,
        pitchBend,
        breath,
        sourceCount
    };
    static constexpr int kHue = 10;
    static constexpr int kButtonGroup = 1;
    static constexpr int kPageWidth = 264;
    static constexpr int kPageHeight = 188;
    // The destination boxes' track (the FX track) and list (its modulators).
    static constexpr int kBoxPage = 4;
    static constexpr int kBoxSourceType = 7;

    explicit ModulatorsPanel(BrennicAudioProcessor& processor);
    ~ModulatorsPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    FxModulationTabContent& pageOf(Source source) { return *pages[static_cast<size_t>(source)]; }
    widgets::ColorfulActionButton& buttonOf(Source source) { return *buttons[static_cast<size_t>(source)]; }
    juce::Viewport& getViewport() noexcept { return viewport; }

private:
    void show(Source source);

    juce::Viewport viewport;
    std::array<std::unique_ptr<FxModulationTabContent>, sourceCount> pages;
    std::array<std::unique_ptr<widgets::ColorfulActionButton>, sourceCount> buttons;
};
} // namespace linqora::brennic
