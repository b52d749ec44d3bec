#pragma once

// The "Kit" page of the Brennic's kit and sound editor: the kit name panel
// across the top and below it, in titled sections, the level mixer over the
// voice routing, the poly configuration and the performance macros. Every
// panel binds itself to the processor's kit. Message thread only.

#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;
class KitName;

class KitTab : public juce::Component
{
public:
    static constexpr int kMargin = 4;
    static constexpr int kGap = 4;
    static constexpr int kNameHeight = 72;
    static constexpr int kMixerWidth = 340;
    static constexpr int kMixerHeight = 320;
    static constexpr int kPolyWidth = 320;

    explicit KitTab(BrennicAudioProcessor& processor);
    ~KitTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    KitName& getKitName() const noexcept { return *kitName; }

    std::unique_ptr<KitName> kitName;
    vostrel::StaticPanel polyConfig, voiceRouting, levelMixer, performance;
};
} // namespace linqora::brennic
