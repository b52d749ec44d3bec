/*
 * Builds the effects page and keeps its four global-mode toggles in step with one mask in the
 * settings. Each panel is created, set up and then moved into its titled section, which holds it
 * from then on. A click changes one bit in the cached mask and sends the whole mask; a report from
 * the settings replaces the cache and sets the toggles silently, so it does not come back as a
 * click. Layout is a two-by-two grid whose left column has a maximum width in each row.
 */
#include "models/pembrak/editor/tabs/FxTab.h"

#include "models/pembrak/editor/panels/DelayPanel.h"
#include "models/pembrak/editor/panels/MasterPanels.h"
#include "models/pembrak/editor/panels/MixerPanel.h"
#include "models/pembrak/editor/panels/ReverbPanel.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kFxTrack = 12;
// The tab's background, looked up on the tab, its parents, then the look-and-feel.
constexpr int kBackgroundColourId = 0x2000100;
} // namespace

// The listener base starts with an empty id list because bases are built before members: maskId
// does not exist yet at that point. It is added as the last step, when the toggles are ready to
// show a value.
FxTab::FxTab(WembelAudioProcessor& processor)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(
          processor, &processor.getWembelInterface().getSettings(), {}),
      mixerGlobalButton("Global Mode"), externalInputGlobalButton("Global Mode"), delayGlobalButton("Global Mode"),
      reverbGlobalButton("Global Mode")
{
    auto& fx = processor.getWembelInterface().getKit().getFx();

    addAndMakeVisible(mixerSection);
    mixerSection.setTitle(juce::translate("MIXER"));
    auto mixer = std::make_unique<MixerPanel>(processor);
    mixer->setHue(9);
    mixerSection.setContent(std::move(mixer));

    auto delay = std::make_unique<DelayPanel>(processor, fx, kFxTrack);
    // The ids are taken by position, so their order is part of the call. Setup has to precede the
    // std::move below, which leaves the local pointer empty.
    delay->listenToParameters("FX_DelayTime", "FX_DelayFeedback", "FX_DelayHpFilter", "FX_DelayLpFilter",
                              "FX_DelayWidth", "FX_DelayPingPong", "FX_DelayReverbSend", "FX_DelayVolume", "FX_None");
    delay->setHue(11);
    addAndMakeVisible(delaySection);
    delaySection.setTitle(juce::translate("DELAY"));
    delaySection.setContent(std::move(delay));

    auto reverb = std::make_unique<ReverbPanel>(processor, fx, kFxTrack);
    reverb->listenToParameters("FX_ReverbPreDelay", "FX_ReverbDecayTime", "FX_ReverbShelvingFrequency",
                               "FX_ReverbShelvingGain", "FX_ReverbLpFilter", "FX_ReverbHpFilter", "FX_ReverbVolume");
    reverb->setHue(14);
    addAndMakeVisible(reverbSection);
    reverbSection.setTitle(juce::translate("REVERB"));
    reverbSection.setContent(std::move(reverb));

    auto input = std::make_unique<MasterInputPanel>(processor, kFxTrack);
    input->listenToParameters();
    input->setHue(14);
    addAndMakeVisible(externalInputSection);
    externalInputSection.setTitle(juce::translate("EXT-IN MIXER"));
    externalInputSection.setContent(std::move(input));

    // The toggles are added after the sections, which places them in front, so they stay visible
    // and clickable over the headings. The clear background lets the heading show through.
    for (auto* button : {&mixerGlobalButton, &externalInputGlobalButton, &delayGlobalButton, &reverbGlobalButton})
    {
        addAndMakeVisible(button);
        button->setHue(15);
        button->addListener(this);
        button->setOpaque(false);
        button->setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colour(0x00000000));
    }
    mixerGlobalButton.setTooltip(juce::translate("Switch between Pattern Mix Levels or Global Mix Levels"));
    externalInputGlobalButton.setTooltip(
        juce::translate("Switch between Pattern External Input Settings or Global External Input Settings"));
    delayGlobalButton.setTooltip(juce::translate("Switch between Pattern Delay Settings or Global Delay Settings"));
    reverbGlobalButton.setTooltip(juce::translate("Switch between Pattern Reverb Settings or Global Reverb Settings"));
    setOpaque(true);
    addParameterIds({maskId});
}

// The body runs before the member buttons are destroyed, so they can still be used here.
FxTab::~FxTab()
{
    for (auto* button : {&mixerGlobalButton, &externalInputGlobalButton, &delayGlobalButton, &reverbGlobalButton})
        button->removeListener(this);
}

// The toggle's new state decides whether its bit is set or cleared; a button other than the four
// writes nothing.
void FxTab::buttonClicked(juce::Button* button)
{
    int bit = 0;
    if (button == &mixerGlobalButton)
        bit = kMixerBit;
    else if (button == &externalInputGlobalButton)
        bit = kExternalInputBit;
    else if (button == &delayGlobalButton)
        bit = kDelayBit;
    else if (button == &reverbGlobalButton)
        bit = kReverbBit;
    else
        return;
    // Bits without a toggle on this tab are sent back as last reported. With a mask of 5,
    // switching delay on gives 5 | 64 = 69, and switching it off again gives 5.
    globalModeMask = button->getToggleState() ? (globalModeMask | bit) : (globalModeMask & ~bit);
    setValueFromGui(maskId, globalModeMask);
}

void FxTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != maskId)
        return;
    // Stores the whole value, not just the four bits, since the next click sends all of it back.
    globalModeMask = value;
    mixerGlobalButton.setToggleState((value & kMixerBit) != 0, juce::dontSendNotification);
    externalInputGlobalButton.setToggleState((value & kExternalInputBit) != 0, juce::dontSendNotification);
    delayGlobalButton.setToggleState((value & kDelayBit) != 0, juce::dontSendNotification);
    reverbGlobalButton.setToggleState((value & kReverbBit) != 0, juce::dontSendNotification);
}

// The tab is declared opaque, so it has to cover its full area itself; nothing is drawn behind it.
void FxTab::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

// For 1002 x 604, W is 1000, H is 600 and topH is 300. Delay gets (4, 6, 518, 296) and reverb
// (526, 6, 474, 296); external input gets (4, 306, 212, 296) and the mixer (220, 306, 780, 296).
// Extra width goes to the right column.
void FxTab::resized()
{
    const int W = std::max(getWidth() - 2, 0);
    const int H = std::max(getHeight() - 4, 0);
    const int topH = static_cast<int>(H * 0.5);
    // Puts the toggle over the right end of the heading, ending 8 px before the section's edge: in
    // a 518 px section at x = 4 it starts at 425 and is 89 px wide. In a section narrower than 97
    // px it starts at the section's left edge.
    const auto place = [](vostrel::StaticPanel& section, juce::Button& toggle, int x, int y, int sw, int sh) {
        section.setBounds(x, y, sw, sh);
        const int bw = std::min(sw, 97);
        toggle.setBounds(x + sw - bw, y, std::max(bw - 8, 0), std::min(24, sh));
    };
    const int topRow = std::max(topH - 4, 0);
    const int top = std::min(W, 522);
    place(delaySection, delayGlobalButton, 4, 6, std::max(top - 4, 0), topRow);
    place(reverbSection, reverbGlobalButton, top + 4, 6, std::max(W - top - 4, 0), topRow);
    // The bottom row takes what the top row leaves, so an odd H loses no pixel: 601 gives 300
    // above and 301 below, before the 4 px gaps.
    const int bottomRow = std::max(H - topH - 4, 0);
    const int bottom = std::min(W, 216);
    place(externalInputSection, externalInputGlobalButton, 4, topH + 6, std::max(bottom - 4, 0), bottomRow);
    place(mixerSection, mixerGlobalButton, bottom + 4, topH + 6, std::max(W - bottom - 4, 0), bottomRow);
}
} // namespace linqora::pembrak
