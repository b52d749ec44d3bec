/*
 * Builds a page of seven titled sections over one processor, gives callers each section's panel by
 * its real type, and lays the sections out in three rows. The constructor sets up each panel
 * before handing it to its StaticPanel; from then on the section's content pointer is the way back
 * to it, and the getters cast that pointer with no check. So the type a getter names must match
 * what the constructor put into that section. Two sections hold a SectionContent around their
 * component, and their getters unwrap it first.
 */
#include "models/brennic/editor/tabs/FxTab.h"

#include "editor/components/TabColour.h"
#include "models/brennic/editor/panels/ChorusPanel.h"
#include "models/brennic/editor/panels/DelayPanel.h"
#include "models/brennic/editor/panels/ExternalInputPanel.h"
#include "models/brennic/editor/panels/FxLfoPanels.h"
#include "models/brennic/editor/panels/ModulatorsPanel.h"
#include "models/brennic/editor/panels/ReverbPanel.h"
#include "models/brennic/editor/tabs/SectionContent.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>

namespace linqora::brennic
{
namespace
{
constexpr int kChorusHue = 12;
constexpr int kDelayHue = 11;
constexpr int kReverbHue = 14;
constexpr int kInputHue = 10;

// Stops small tabs from giving negative sizes: at a width of 10, getWidth() - 16 is -6 and becomes
// 0.
int atLeastZero(int value) { return std::max(value, 0); }

template <typename Content>
Content& contentOf(const vostrel::StaticPanel& section)
{
    return *static_cast<Content*>(section.getContent());
}

// For the sections filled through SectionContent: their content is the wrapper, so contentOf would
// cast it to a type it doesn't have.
template <typename Content>
Content& wrappedIn(const vostrel::StaticPanel& section)
{
    return static_cast<Content&>(static_cast<SectionContent*>(section.getContent())->getComponent());
}

void fill(vostrel::StaticPanel& section, const char* title, std::unique_ptr<vostrel::Panel> content)
{
    section.setTitle(juce::translate(title));
    section.setContent(std::move(content));
}
} // namespace

FxTab::FxTab(BrennicAudioProcessor& processor)
{
    setOpaque(true);
    for (auto* section : {&chorus, &delay, &reverb, &leftInput, &rightInput, &lfos, &modulators})
        addAndMakeVisible(*section);

    // Here and in the blocks below, bindings and hue go in first, because std::move leaves the
    // local pointer null.
    auto chorusPanel = std::make_unique<ChorusPanel>(processor);
    chorusPanel->bindParameters();
    chorusPanel->setHue(kChorusHue);
    fill(chorus, "SPANWELL CHORUS", std::move(chorusPanel));

    auto delayPanel = std::make_unique<DelayPanel>(processor);
    delayPanel->bindParameters();
    delayPanel->setHue(kDelayHue);
    fill(delay, "EMBERLINE DELAY", std::move(delayPanel));

    auto reverbPanel = std::make_unique<ReverbPanel>(processor);
    reverbPanel->bindParameters();
    reverbPanel->setHue(kReverbHue);
    fill(reverb, "VASTMERE REVERB", std::move(reverbPanel));

    auto left = std::make_unique<ChannelInPanel>(processor);
    // The identifiers go by position: chorus, delay and reverb send, then level and pan.
    left->setParameterIds(FX_ExtIn1ChorusSend, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Lev, FX_ExtIn1Pan);
    left->setHue(kInputHue);
    fill(leftInput, "EXT / INPUT LEFT", std::move(left));

    auto right = std::make_unique<ChannelInPanel>(processor);
    right->setParameterIds(FX_ExtIn2ChorusSend, FX_ExtIn2DelaySend, FX_ExtIn2ReverbSend, FX_ExtIn2Lev, FX_ExtIn2Pan);
    right->setHue(kInputHue);
    fill(rightInput, "EXT / INPUT RIGHT", std::move(right));

    auto pair = std::make_unique<DoubleLfoPanel>(processor, processor.getKit().getFx());
    pair->lfo1.setParameterIds(FX_Lfo1Waveform, FX_Lfo1Depth1, FX_Lfo1Depth2, FX_Lfo1Dest1, FX_Lfo1Dest2,
                               FX_Lfo1Speed, FX_Lfo1Mult, FX_Lfo1Start, FX_Lfo1Fade, FX_Lfo1Trig);
    pair->lfo1.setHue(kLfoHue);
    pair->lfo2.setParameterIds(FX_Lfo2Waveform, FX_Lfo2Depth1, FX_Lfo2Depth2, FX_Lfo2Dest1, FX_Lfo2Dest2,
                               FX_Lfo2Speed, FX_Lfo2Mult, FX_Lfo2Start, FX_Lfo2Fade, FX_Lfo2Trig);
    pair->lfo2.setHue(kLfoHue);
    fill(lfos, "FX LFOs", std::make_unique<SectionContent>(std::move(pair)));

    fill(modulators, "MODULATORS", std::make_unique<SectionContent>(std::make_unique<ModulatorsPanel>(processor)));
}

// The sections go in reverse order, each with its content.
FxTab::~FxTab() = default;

ChorusPanel& FxTab::getChorus() const { return contentOf<ChorusPanel>(chorus); }
DelayPanel& FxTab::getDelay() const { return contentOf<DelayPanel>(delay); }
ReverbPanel& FxTab::getReverb() const { return contentOf<ReverbPanel>(reverb); }
ChannelInPanel& FxTab::getLeftInput() const { return contentOf<ChannelInPanel>(leftInput); }
ChannelInPanel& FxTab::getRightInput() const { return contentOf<ChannelInPanel>(rightInput); }
DoubleLfoPanel& FxTab::getLfos() const { return wrappedIn<DoubleLfoPanel>(lfos); }
ModulatorsPanel& FxTab::getModulators() const { return wrappedIn<ModulatorsPanel>(modulators); }

void FxTab::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

void FxTab::resized()
{
    // Three rows of equal height; each cell keeps 4 pixels from the tab's
    // border band and from its neighbours.
    const int w = atLeastZero(getWidth() - 2 * kMargin);
    const int h = atLeastZero(getHeight() - 2 * kMargin);
    // The division leaves up to 2 pixels of h below the last row. At height 616, h is 600 and t is
    // 200, so the cells are 192 high and start at y 12, 212 and 412.
    const int t = h / 3;
    const int half = w / 2;
    const int cellHeight = atLeastZero(t - 2 * kInset);
    const int top = kMargin + kInset;
    const auto place = [cellHeight](juce::Component& section, int x, int y, int width)
    { section.setBounds(x, y, atLeastZero(width), cellHeight); };

    // The 12 in the x positions is kMargin + kInset, so those two must change with it. At width
    // 1016, w is 1000 and half is 500: the chorus spans 8 to 504 and the delay 512 to 1008.
    place(chorus, kMargin, top, half - kInset);
    place(delay, half + 12, top, w - half - kInset);

    // The right half is halved again, and the last cell takes w - half - q, so an odd pixel ends
    // up there. With w = 1000, q is 250 and the inputs start at 512 and 762.
    const int q = (w - half) / 2;
    place(reverb, kMargin, t + top, half - kInset);
    place(leftInput, half + 12, t + top, q - 2 * kInset);
    place(rightInput, half + q + 12, t + top, w - half - q - kInset);

    // The LFO pair gets three quarters of the width: with w = 1000, s is 750 and the modulators
    // start at 762, under the right input.
    const int s = w / 2 + w / 4;
    place(lfos, kMargin, 2 * t + top, s - kInset);
    place(modulators, s + 12, 2 * t + top, w - s - kInset);
}
} // namespace linqora::brennic
