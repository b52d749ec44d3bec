#pragma once

// The CV page of the Brennic's kit and sound editor: the four CV outputs in
// a 2 x 2 grid of titled sections at most 734 pixels wide, each showing its
// output's `CVPanel`, and beside them, over the full height, the CV track's
// "MODULATORS" section with two pages: `CvEnvelopesAndLfo` (the track's
// filter and user envelopes and its two LFOs) and `CvModulators` (the five
// controller sources' slots). Every panel binds itself to the kit's CV
// object; the sections own their pages. Message thread only.

#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::brennic
{
class BrennicAudioProcessor;
class CVPanel;
class FilterEnvelopePanel;
class LFOPanel;
class ModulationTabContent;
namespace Brennic
{
class Kit;
}

class CvTab : public juce::Component
{
public:
    static constexpr int kOutputs = 4;
    static constexpr int kSources = 5;

    // The envelopes above, the LFOs below; each a set of two tabs.
    class CvEnvelopesAndLfo : public vostrel::Panel
    {
    public:
        explicit CvEnvelopesAndLfo(BrennicAudioProcessor& processor);
        ~CvEnvelopesAndLfo() override;

        void resized() override;
        void paint(juce::Graphics& g) override;

        vostrel::StaticTabSet envelopes, lfos;
        // Owned by the tab sets.
        FilterEnvelopePanel* filterEnvelope = nullptr;
        FilterEnvelopePanel* userEnvelope = nullptr;
        LFOPanel* lfo1 = nullptr;
        LFOPanel* lfo2 = nullptr;
    };

    // Velocity and aftertouch each in a section of its own, mod wheel, pitch
    // bend and breath as the tabs of a third.
    class CvModulators : public vostrel::Panel
    {
    public:
        explicit CvModulators(BrennicAudioProcessor& processor);
        ~CvModulators() override;

        void resized() override;
        void paint(juce::Graphics& g) override;

        vostrel::StaticPanel velocity, aftertouch;
        vostrel::StaticTabSet tabs;
        // By source: velocity, aftertouch, mod wheel, pitch bend, breath;
        // owned by the sections.
        std::array<ModulationTabContent*, kSources> contents{};
    };

    explicit CvTab(BrennicAudioProcessor& processor);
    ~CvTab() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    CVPanel& outputPanel(int output) const { return *outputPanels[static_cast<size_t>(output)]; }
    CvEnvelopesAndLfo& envelopesAndLfo() const { return *envelopesPage; }
    CvModulators& modulators() const { return *modulatorsPage; }

    Brennic::Kit& kit;
    std::array<vostrel::StaticTabSet, kOutputs> outputs;
    vostrel::StaticTabSet modulatorsSection;

private:
    std::array<CVPanel*, kOutputs> outputPanels{};
    CvEnvelopesAndLfo* envelopesPage = nullptr;
    CvModulators* modulatorsPage = nullptr;
};
} // namespace linqora::brennic
