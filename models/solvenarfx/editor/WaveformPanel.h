#pragma once

// The +FX preset editor's "WAVEFORMS AND METERING" panel: the audio of both
// streams (group 0 grey, group 1 in the panel's colour) and the unit's gate,
// envelope, follower, three LFOs and trigger scrolling on the shared live
// display, a check box per signal trace, the channel and speed selectors
// stacked as rows and "Freeze". The choices live in the plug-in state
// ("Freeze" is not kept); the shared waveform panel base follows them there.
//
// Threads: message thread.

#include "models/solvenarfx/editor/SmallControls.h"

#include "editor/widgets/Labels.h"
#include "models/solvenar/editor/shared/WaveformPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
class SolvenarAudioProcessor;

class WaveformPanel : public solvenar::WaveformPanelBase
{
public:
    static constexpr juce::uint32 kHeadingColour = 0xfff0f0f0;
    static constexpr juce::uint32 kButtonText = 0xfff0f0f0;
    static constexpr juce::uint32 kFreezeFill = 0xff000000;
    static constexpr juce::uint32 kLineColour = 0x2bf0f0f0;

    // The signal trace buttons, in the order of their table.
    enum TraceButton
    {
        gateButton,
        envelopeButton,
        followerButton,
        lfo1Button,
        lfo2Button,
        lfo3Button,
        triggerButton,
        numTraceButtons
    };
    enum Heading
    {
        titleHeading,
        monitorHeading,
        channelsHeading,
        speedHeading,
        numHeadings
    };

    // The signal traces beside the base's audio and follower traces.
    struct SignalTraces
    {
        std::shared_ptr<solvenar::UnipolarPathGenerator> gate, envelope, trigger;
        std::array<std::shared_ptr<solvenar::BipolarPathGenerator>, 3> lfos;
    };

    explicit WaveformPanel(SolvenarAudioProcessor& processor);

    void paint(juce::Graphics& g) override;
    void resized() override;

    ChannelSelector& getChannelSelector() noexcept { return channelSelector; }
    SpeedSelector& getSpeedSelector() noexcept { return speedSelector; }
    SimpleOnOffButton& getTraceButton(TraceButton button) noexcept
    {
        return *traceButtons[static_cast<size_t>(button)];
    }
    FreezeButton& getFreezeButton() noexcept { return freezeButton; }
    widgets::PanelHeadingLabel& getHeading(Heading heading) noexcept
    {
        return *headings[static_cast<size_t>(heading)];
    }
    const SignalTraces& getSignalTraces() const noexcept { return signals; }

private:
    SignalTraces signals;
    ChannelSelector channelSelector;
    SpeedSelector speedSelector;
    std::array<std::unique_ptr<SimpleOnOffButton>, numTraceButtons> traceButtons;
    FreezeButton freezeButton{"Freeze"};
    std::array<std::unique_ptr<widgets::PanelHeadingLabel>, numHeadings> headings;

    JUCE_DECLARE_NON_COPYABLE(WaveformPanel)
};
} // namespace linqora::solvenarfx
