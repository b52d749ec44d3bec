#pragma once

// The "FX" page of the Brennic's kit and sound editor: the FX track's chorus,
// delay and reverb, its two external inputs, its two LFOs and its modulators,
// each in a titled section, in three rows. Every panel binds to the kit's FX
// object. Message thread only.

#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
class BrennicAudioProcessor;
class ChannelInPanel;
class ChorusPanel;
class DelayPanel;
class DoubleLfoPanel;
class ModulatorsPanel;
class ReverbPanel;

class FxTab : public juce::Component
{
public:
    static constexpr int kMargin = 8;
    static constexpr int kInset = 4;
    static constexpr int kLfoHue = 12;

    explicit FxTab(BrennicAudioProcessor& processor);
    ~FxTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    ChorusPanel& getChorus() const;
    DelayPanel& getDelay() const;
    ReverbPanel& getReverb() const;
    ChannelInPanel& getLeftInput() const;
    ChannelInPanel& getRightInput() const;
    DoubleLfoPanel& getLfos() const;
    ModulatorsPanel& getModulators() const;

    vostrel::StaticPanel chorus, delay, reverb, leftInput, rightInput, lfos, modulators;
};
} // namespace linqora::brennic
