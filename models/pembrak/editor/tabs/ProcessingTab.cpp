/*
 * Builds the page for the FX track's processing: track relations, drive, routing and LFOs on the
 * left, filter and amp on the right. Panels are bound to their parameters and then moved into
 * sections or tab sets. Four toggles share a single global-mode mask: a click updates one bit of
 * the cached copy and sends the full mask, while a reported value overwrites the copy and sets the
 * toggles without notification. The layout gives out limited sizes from the top left and clamps
 * what remains at zero.
 */
#include "models/pembrak/editor/tabs/ProcessingTab.h"

#include "models/pembrak/editor/panels/LfoPanel.h"
#include "models/pembrak/editor/panels/MasterAnalogEnvelopePanel.h"
#include "models/pembrak/editor/panels/MasterPanels.h"
#include "models/pembrak/editor/panels/ProcessingAmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/track/TrackRoutingPanel.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kFxTrack = 12;
constexpr int kBackgroundColourId = 0x2000100;

// Creates one LFO panel, bound and ready to be moved into a tab. The index counts from 0 but the
// parameter names count from 1, so index 0 yields "FX_Lfo1Speed" and index 1 "FX_Lfo2Speed".
std::unique_ptr<LfoPanel> makeFxLfo(WembelAudioProcessor& processor, editor_core::MachineDataObject& fx,
                                    int sectionType, int index)
{
    auto panel = std::make_unique<LfoPanel>(processor, fx, sectionType, kFxTrack, index);
    const juce::String lfo = "FX_Lfo" + juce::String(index + 1);
    std::array<juce::Identifier, LfoPanel::parameterCount> ids;
    // The order has to match the panel's id slots, since only the position links a name to a
    // control. The loop runs over the slots, so this list must not be shorter than parameterCount.
    const char* names[] = {"Speed", "Mult", "Fade", "Trig", "Start", "Waveform", "Dest", "Depth"};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = lfo + names[i];
    panel->listenToParameters(ids);
    panel->setHue(12);
    panel->watchGlobalMode();
    return panel;
}
} // namespace

// The mask id is not given to the listener base but added at the very end, when the toggles that
// display it have been set up. The filter, amp and LFO panels work on the fx object passed in; the
// routing and drive panels get only the processor.
ProcessingTab::ProcessingTab(WembelAudioProcessor& processor, editor_core::MachineDataObject& fx)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(
          processor, &processor.getWembelInterface().getSettings(), {}),
      ampGlobalButton("Global Mode"), lfoGlobalButton("Global Mode"), filterGlobalButton("Global Mode"),
      driveGlobalButton("GM")
{
    addAndMakeVisible(trackRelationsSet);
    trackRelationsSet.setTitle(juce::translate("TRACK RELATIONS"));
    // The helper returns the tab's title together with the page; the page is moved out of the
    // pair, so only the title may be used afterwards.
    auto layers = makeTrackLayersPage(kFxTrack, processor);
    trackRelationsSet.addTab(layers.first, std::move(layers.second));
    auto chokes = makeTrackChokesPage(kFxTrack, processor);
    trackRelationsSet.addTab(chokes.first, std::move(chokes.second));
    trackRelationsSet.setCurrentTabIndex(0);

    addAndMakeVisible(filterSection);
    filterSection.setTitle(juce::translate("ANALOG MULTI-MODE FILTER"));
    auto filter = std::make_unique<MasterAnalogEnvelopePanel>(processor, fx, kFxTrack);
    // Eleven ids taken by position: a new one has to go exactly where the panel expects it, as a
    // swap would still compile.
    filter->setParameterIds("FX_FilterAttack", "FX_FilterDecay", "FX_FilterSustain", "FX_FilterRelease",
                            "FX_FilterEnvRestart", "FX_FilterResonance", "FX_FilterFrequency", "FX_FilterEnvDepth",
                            "FX_FilterType", "FX_FilterEnvDelay", "FX_FilterFrequencyPan");
    filter->setHue(11);
    filterSection.setContent(std::move(filter));

    addAndMakeVisible(ampSection);
    ampSection.setTitle(juce::translate("AMP"));
    auto amp = std::make_unique<ProcessingAmpEnvelopePanel>(processor, fx, kFxTrack);
    amp->bindParameters();
    amp->setHue(13);
    ampSection.setContent(std::move(amp));

    addAndMakeVisible(modulationSet);
    modulationSet.setTitle(juce::translate("MODULATION"));
    modulationSet.addTab("LFO1", makeFxLfo(processor, fx, 6, 0));
    modulationSet.addTab("LFO2", makeFxLfo(processor, fx, 7, 1));
    modulationSet.setCurrentTabIndex(0);

    addAndMakeVisible(routingSection);
    routingSection.setTitle(juce::translate("GLOBAL TRACK ROUTING"));
    auto routing = std::make_unique<TrackRoutingPanel>(processor);
    routing->setHue(13);
    routingSection.setContent(std::move(routing));

    addAndMakeVisible(driveSection);
    driveSection.setTitle(juce::translate("DRIVE"));
    auto drive = std::make_unique<MasterOverdrivePanel>(processor);
    drive->setHue(14);
    driveSection.setContent(std::move(drive));

    // Added after the sections and tab sets so that the toggles lie in front of the headings and
    // receive the clicks there. Their clear background leaves the heading visible.
    for (auto* button : {&lfoGlobalButton, &ampGlobalButton, &filterGlobalButton, &driveGlobalButton})
    {
        addAndMakeVisible(button);
        button->setHue(15);
        button->vertical = false;
        button->addListener(this);
        button->setOpaque(false);
        button->setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colour(0x00000000));
    }
    driveGlobalButton.setTooltip(juce::translate(
        "Switch between Pattern Fx Track Syn Settings or Global Fx Track Syn Settings"));
    filterGlobalButton.setTooltip(juce::translate(
        "Switch between Pattern Fx Track Filter Settings or Global Fx Track Filter Settings"));
    ampGlobalButton.setTooltip(juce::translate(
        "Switch between Pattern Fx Track Amp Settings or Global Fx Track Amp Settings Settings"));
    lfoGlobalButton.setTooltip(juce::translate(
        "Switch between Pattern Fx Track LFO Settings Levels or Global Fx Track LFO Settings"));
    setOpaque(true);
    addParameterIds({globalModeId});
}

// Unregisters while the toggles still exist: members are destroyed only after this body has
// finished.
ProcessingTab::~ProcessingTab()
{
    for (auto* button : {&lfoGlobalButton, &ampGlobalButton, &filterGlobalButton, &driveGlobalButton})
        button->removeListener(this);
}

// Finds the bit for the clicked toggle and leaves without writing if the button is not one of the
// four.
void ProcessingTab::buttonClicked(juce::Button* button)
{
    int bit = 0;
    if (button == &driveGlobalButton)
        bit = kDriveBit;
    else if (button == &filterGlobalButton)
        bit = kFilterBit;
    else if (button == &ampGlobalButton)
        bit = kAmpBit;
    else if (button == &lfoGlobalButton)
        bit = kLfoBit;
    else
        return;
    // Only the one bit changes; the others go back as last reported, including those that have no
    // toggle here. Writing the bit alone would clear the rest of the mask.
    globalModeMask = button->getToggleState() ? (globalModeMask | bit) : (globalModeMask & ~bit);
    setValueFromGui(globalModeId, globalModeMask);
}

// Takes over the complete mask, which the next click builds on. The toggles are set without
// notification, because a notified change would reach buttonClicked and write the reported value
// again.
void ProcessingTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != globalModeId)
        return;
    globalModeMask = value;
    driveGlobalButton.setToggleState((value & kDriveBit) != 0, juce::dontSendNotification);
    filterGlobalButton.setToggleState((value & kFilterBit) != 0, juce::dontSendNotification);
    ampGlobalButton.setToggleState((value & kAmpBit) != 0, juce::dontSendNotification);
    lfoGlobalButton.setToggleState((value & kLfoBit) != 0, juce::dontSendNotification);
}

// Fills the whole area because the tab is set opaque and its parent need not paint beneath it.
void ProcessingTab::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

// For 1002 x 604, A is 1000 and B is 600, and the left column takes L = 640. Track relations
// become (4, 6, 636, 116), routing (4, 126, 514, 222), drive (522, 126, 118, 222) and modulation
// (4, 352, 636, 146).
void ProcessingTab::resized()
{
    const auto z = [](int v) { return std::max(v, 0); };
    const int A = z(getWidth() - 2), B = z(getHeight() - 4);
    const int L = std::min(A, 640), T = std::min(B, 120);
    trackRelationsSet.setBounds(4, 6, z(L - 4), z(T - 4));

    // T and R2 are each limited by the height still left, so the remainder passed down is never
    // negative. Only the 4 px gaps can push a size below zero, and z() catches that.
    const int y2 = T + 6, R2 = std::min(B - T, 226), D = std::min(L, 122);
    driveSection.setBounds(L - D + 4, y2, z(D - 4), z(R2 - 4));
    const int gDrive = std::min(D - 4, 54);
    // Ends 8 px before the drive section's right edge: x = 586 and 46 px wide in the example, up
    // to 632 of 640. The height is clamped because R2 - 4 may be negative; R3 and Hs are clamped
    // where they are computed.
    driveGlobalButton.setBounds(L - D + 4 + (D - 4) - gDrive, y2, z(gDrive - 8), z(std::min(R2 - 4, 24)));
    routingSection.setBounds(4, y2, z(L - D - 4), z(R2 - 4));

    const int y3 = T + 6 + R2, R3 = z(std::min(B - T - R2, 150) - 4);
    modulationSet.setBounds(4, y3, z(L - 4), R3);
    const int gLfo = std::min(L - 4, 97);
    // This toggle sits further left than the others: in the example it covers 463 to 552, 88 px
    // short of the tab set's right edge at 640.
    lfoGlobalButton.setBounds((L - 4) - gLfo - 76, y3, z(gLfo - 8), std::min(R3, 24));

    // The right column's height limit of 496 equals 120 + 226 + 150, the limits of the three left
    // rows, so both columns end level at y = 498 when there is room.
    const int x0 = L + 4, X = A - L, Hs = z(std::min(B, 496) - 4);
    const int F = std::min(X, 280);
    filterSection.setBounds(x0, 6, z(F - 4), Hs);
    const int gFilter = std::min(F - 4, 97);
    filterGlobalButton.setBounds(x0 + (F - 4) - gFilter, 6, z(gFilter - 8), std::min(Hs, 24));
    // The amp section takes the width the filter leaves: X = 360 in the example, so the filter
    // gets 276 px and amp 76 px at x = 924. That is less than 97, so the amp toggle starts at the
    // section's left edge and is 68 px wide.
    ampSection.setBounds(x0 + F, 6, z(X - F - 4), Hs);
    const int gAmp = std::min(X - F - 4, 97);
    ampGlobalButton.setBounds(x0 + F + (X - F - 4) - gAmp, 6, z(gAmp - 8), std::min(Hs, 24));
}
} // namespace linqora::pembrak
