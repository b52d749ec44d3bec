#include "editor/widgets/gallery/ChromePages.h"
#include "editor/widgets/gallery/GalleryPreferences.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/FooterBar.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/LinqoraWelcomeScreen.h"
#include "editor/widgets/LogoPart.h"

#include "editor/core/SamplePublisher.h"
#include "foundation/NotificationManager.h"

#include <cmath>
#include <vector>

namespace linqora::widgets::gallery
{
namespace
{
using foundation::Notification;

constexpr int kToneChannels = 4;
constexpr int kToneBlock = 960; // 20 ms at 48 kHz
// One level for each channel, from quiet to 1.2, which is above full scale.
constexpr float kToneLevels[kToneChannels] = {0.05f, 0.4f, 0.85f, 1.2f};

// One block of a 440 Hz tone at the channel's level.
std::vector<float> toneBlock(int channel, double& phase)
{
    std::vector<float> block(kToneBlock);
    // About 0.0576 radians per sample. A block holds 8.8 cycles and so ends in mid-wave; the
    // caller's phase carries on from there, and the next block joins without a jump.
    const double step = juce::MathConstants<double>::twoPi * 440.0 / 48000.0;
    for (auto& sample : block)
    {
        sample = kToneLevels[channel] * static_cast<float>(std::sin(phase));
        phase += step;
    }
    return block;
}

// What the page's footers refer to; a base, so that it outlives the page's
// children.
struct ChromeSources
{
    foundation::NotificationManager manager;
    // Gets no notifications, so the second footer is free to show a tooltip.
    foundation::NotificationManager quiet;
    juce::Label hovered;
};

// ChromeSources has to stay ahead of PageContent: bases are destroyed in reverse order, so the
// footers go before the managers and the label they refer to.
class ChromePage : private ChromeSources, public PageContent, private juce::Timer
{
public:
    ChromePage()
    {
        add<PanelHeadingLabel>({10, 8, 300, 20}, "EDITOR CHROME");

        caption({10, 36, 300, 16}, "LogoPart at 200 and 30 px");
        add<LogoPart>({10, 56, 200, 38}, juce::Colour(0xfff0f0f0), "Pembrak");
        add<LogoPart>({230, 56, 30, 38}, juce::Colour(0xff2dbc95), "Pembrak");

        caption({10, 106, 300, 16}, "Level meters on a 440 Hz tone");
        for (int channel = 0; channel < kToneChannels; ++channel)
        {
            auto vertical = std::make_shared<PlainVerticalLevelMeter>();
            vertical->decibelScale = true;
            vertical->showPeakLabel = true;
            vertical->clipColour = juce::Colour(0xffdf575d);
            vertical->warningColour = juce::Colour(0xffe0b040);
            vertical->setBounds(10 + channel * 40, 126, 36, 130);
            addAndMakeVisible(*vertical);
            // Vertical meters take the even places and horizontal ones the odd: channel 2 has 4
            // and 5. The loops below compute their indices from this.
            meters.push_back(vertical);

            auto horizontal = std::make_shared<PlainHorizontalLevelMeter>();
            horizontal->showPeakLabel = true;
            horizontal->meterThickness = 6;
            horizontal->clipColour = juce::Colour(0xffdf575d);
            horizontal->setBounds(190, 126 + channel * 24, 260, 20);
            addAndMakeVisible(*horizontal);
            meters.push_back(horizontal);
        }
        caption({190, 226, 260, 16}, "vertical: dB; horizontal: linear");

        caption({480, 106, 200, 16}, "TrackTrig 0 .. 2");
        const float triggers[] = {0.0f, 0.005f, 0.2f, 0.5f, 1.0f, 2.0f};
        for (int i = 0; i < 6; ++i)
        {
            auto& trig = add<TrackTrig>({480 + i * 22, 128, 16, 16});
            trig.triggerLevel = triggers[i];
        }

        // Two notifications pending, the question selected.
        manager.addNotification(std::make_shared<Notification>(juce::String("The engine is not running."),
                                                               Notification::Error, std::vector{Notification::Ok},
                                                               false),
                                true);
        // Added last, because the last footer button is taken below as the question's.
        manager.addNotification(std::make_shared<Notification>(juce::String("Use the plug-in's state or the unit's?"),
                                                               Notification::Question,
                                                               std::vector{Notification::UsePluginState,
                                                                           Notification::UseDeviceState},
                                                               false),
                                true);
        caption({10, 272, 400, 16}, "FooterBar: notifications pending");
        auto& pending = add<FooterBar>({0, 292, 960, 40}, manager);
        // back() needs at least one button, so both notifications are added before the footer is
        // built.
        auto& question = *pending.notificationButtons.back();
        question.setToggleState(true, juce::dontSendNotification);
        // The toggle above notifies nobody, so the notification is opened explicitly.
        pending.notificationComponent.showNotification(question.notification);

        caption({10, 342, 400, 16}, "FooterBar: the hovered tooltip");
        hovered.setTooltip("Cutoff frequency of the filter");
        // The function stands in for the mouse and reports the label as the hovered component,
        // though the label itself is not on the page.
        auto& idle = add<FooterBar>({0, 362, 960, 40}, quiet, [this] { return &hovered; });
        // Called by hand so that the tooltip is looked up without waiting for a running timer.
        idle.timerCallback();

        // Until a window's timers run, the meters show one block of the tone.
        for (size_t i = 0; i < meters.size(); ++i)
        {
            // i / 2 turns a meter's place into its channel. Both meters of a channel advance the
            // same phase, so the horizontal one gets the block after the vertical one's.
            const auto block = toneBlock(static_cast<int>(i / 2), phases[i / 2]);
            // Same order as in a live window: samples first, then the meter's own tick.
            meters[i]->receiveSamples(block.data(), kToneBlock);
            meters[i]->timerCallback();
        }
        for (int channel = 0; channel < kToneChannels; ++channel)
        {
            // Second argument 0 feeds the vertical meters and 1 the horizontal ones; timerCallback
            // publishes to both.
            publisher.addListener(editor_core::SamplePublisher::kOutputGroup,
                0, channel, meters[static_cast<size_t>(channel * 2)]);
            publisher.addListener(editor_core::SamplePublisher::kOutputGroup,
                1, channel, meters[static_cast<size_t>(channel * 2 + 1)]);
        }
        // 20 ms is the length of one block, so the tone advances at about its real speed.
        startTimer(20);
    }

    ~ChromePage() override
    {
        // The feed stops first, so nothing is published once the publisher has been stopped.
        stopTimer();
        publisher.stop();
    }

private:
    // The tone, published as a host's audio callback would.
    void timerCallback() override
    {
        for (int channel = 0; channel < kToneChannels; ++channel)
        {
            // One block serves both meters of the channel, so the phase moves on by a single block
            // per tick.
            const auto block = toneBlock(channel, phases[channel]);
            for (const int first : {0, 1})
                publisher.publishSamples(editor_core::SamplePublisher::kOutputGroup, first, channel, block.data(),
                                         kToneBlock);
        }
    }

    std::vector<std::shared_ptr<PlainLevelMeter>> meters;
    double phases[kToneChannels] = {};
    // Last, so that it stops before the meters it feeds go.
    editor_core::SamplePublisher publisher;
};

// A stand-in editor under the screen.
class WelcomePage : public PageContent
{
public:
    WelcomePage() : screen(preferences)
    {
        add<PanelHeadingLabel>({10, 8, 300, 20}, "KIT");
        // Six captions to a row: i = 7 lands at x 160, y 70 as "Track 8".
        for (int i = 0; i < 12; ++i)
            caption({10 + (i % 6) * 150, 40 + (i / 6) * 30, 140, 20}, "Track " + juce::String(i + 1));
        // Added after the captions, so it lies on top of them.
        addAndMakeVisible(screen);
    }

    // The screen covers the editor; the page's last strip stays the window's.
    void resized() override { screen.setBounds(getLocalBounds().withTrimmedBottom(8)); }

private:
    // Declared before the screen, which is constructed from it and therefore has to be destroyed
    // first.
    GalleryPreferences preferences;
    LinqoraWelcomeScreen screen;
};
} // namespace

std::unique_ptr<juce::Component> chromePage()
{
    return std::make_unique<ChromePage>();
}

std::unique_ptr<juce::Component> welcomePage()
{
    return std::make_unique<WelcomePage>();
}
} // namespace linqora::widgets::gallery
