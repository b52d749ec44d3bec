/*
 * Builds the CV track's editor page and lays it out. Construction runs from the outside in: the
 * tab creates the four output sections, then the two modulator pages, and each page creates its
 * own panels, ties them to the CV object's parameter identifiers and hands them to a section or
 * tab set that owns them. A raw pointer to each panel is kept just before that hand-over, so it is
 * valid only as long as its section keeps the panel. After construction the code here only places
 * components and fills backgrounds; parameter values do not pass through it.
 */
#include "models/brennic/editor/panels/CvTab.h"

#include "editor/components/TabColour.h"
#include "models/brennic/editor/panels/CvPanels.h"
#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/LfoPanels.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>

namespace linqora::brennic
{
namespace
{
constexpr ModulationPopupMenu::TargetPage kCvPage = 6;
// What a destination box of the CV track names as its track.
constexpr int kCvTrack = 5;
// Separate bits, so a panel's constructor can take several joined with "or". The masks narrow from
// panel to panel: the filter envelope gets all four (0x1E00), the user envelope gets 0x400 and
// 0x200 (0x600), and each LFO gets 0x200 alone.
constexpr int kPerformance = 0x200;
constexpr int kLfo2 = 0x400;
constexpr int kUserEnvelope = 0x800;
constexpr int kLfo1 = 0x1000;
constexpr int kLfoMultiplierTop = 23;
constexpr int kEnvelopeHue = 11;
constexpr int kLfoHue = 12;
constexpr int kModulatorHue = 10;
// The destination lists the CV track's boxes offer.
constexpr int kLfo1List = 8;
constexpr int kLfo2List = 9;
constexpr int kFilterEnvelopeList = 10;
constexpr int kUserEnvelopeList = 11;
constexpr int kModulatorsList = 12;
// Slots on each controller page. The number equals the count of sources but is independent of it,
// so the two loops in `CvModulators` must keep their own bounds.
constexpr int kModulatorSlots = 5;

constexpr int kMargin = 8;
constexpr int kOutputsWidth = 734;
constexpr int kEnvelopesHeight = 276;
constexpr int kModulatorHeight = 196;

// Keeps a computed size from turning negative when a component is smaller than its margins: a
// height of 0 less the 4 pixel gap gives 0, not -4.
int atLeastZero(int value) { return std::max(value, 0); }

// A template because the envelope and LFO panels are different types that share only the member
// names `destinationA` and `destinationB`. The boxes receive the track number 5 through `setPage`,
// not the page number 6 that the panels' constructors take.
template <typename Panel>
void pointBoxesAt(Panel& panel, int list)
{
    for (DestinationBox* box : {&panel.destinationA, &panel.destinationB})
    {
        box->setPage(kCvTrack);
        box->setSourceType(list);
    }
}
} // namespace

// ---------------------------------------------------------------------------

CvTab::CvEnvelopesAndLfo::CvEnvelopesAndLfo(BrennicAudioProcessor& processor)
{
    // JUCE does not draw what lies behind an opaque component, so `paint` has to cover the whole
    // area.
    setOpaque(true);
    Brennic::Cv& cv = processor.getKit().getCv();

    addAndMakeVisible(envelopes);
    envelopes.setTitle(juce::translate("ENVELOPES"));
    auto filter = std::make_unique<FilterEnvelopePanel>(processor, cv, kCvPage,
                                                        kLfo1 | kUserEnvelope | kLfo2 | kPerformance, "CV");
    pointBoxesAt(*filter, kFilterEnvelopeList);
    filter->setParameterIds(CV_Env1Depth1, CV_Env1Depth2, CV_Env1Dest1, CV_Env1Dest2, CV_Env1Shape, CV_Env1Attack,
                            CV_Env1Decay, CV_Env1Sustain, CV_Env1Release, CV_Env1GateLength);
    filter->setHue(kEnvelopeHue);
    // Taken while the `unique_ptr` still holds the panel; the move into `addTab` leaves it null.
    // The same order is kept for each panel below.
    filterEnvelope = filter.get();
    envelopes.addTab("FILTER", std::move(filter));
    auto user = std::make_unique<FilterEnvelopePanel>(processor, cv, kCvPage, kLfo2 | kPerformance, "CV");
    pointBoxesAt(*user, kUserEnvelopeList);
    user->setParameterIds(CV_Env2Depth1, CV_Env2Depth2, CV_Env2Dest1, CV_Env2Dest2, CV_Env2Shape, CV_Env2Attack,
                          CV_Env2Decay, CV_Env2Sustain, CV_Env2Release, CV_Env2GateLength);
    user->setHue(kEnvelopeHue);
    userEnvelope = user.get();
    envelopes.addTab("USER", std::move(user));
    envelopes.setCurrentTabIndex(0);
    envelopes.setName("CVEnvelopes");

    addAndMakeVisible(lfos);
    lfos.setTitle(juce::translate("LFOs"));
    auto first = std::make_unique<LFOPanel>(processor, cv, kCvPage, kPerformance, kLfoMultiplierTop);
    pointBoxesAt(*first, kLfo1List);
    first->setParameterIds(CV_Lfo1Waveform, CV_Lfo1Depth1, CV_Lfo1Depth2, CV_Lfo1Dest1, CV_Lfo1Dest2, CV_Lfo1Speed,
                           CV_Lfo1Mult, CV_Lfo1Start, CV_Lfo1Fade, CV_Lfo1Trig);
    first->setHue(kLfoHue);
    lfo1 = first.get();
    lfos.addTab("LFO 1", std::move(first));
    // Set up like the first LFO, with the same mask, multiplier top and hue; only the identifiers,
    // the destination list and the tab title differ.
    auto second = std::make_unique<LFOPanel>(processor, cv, kCvPage, kPerformance, kLfoMultiplierTop);
    pointBoxesAt(*second, kLfo2List);
    second->setParameterIds(CV_Lfo2Waveform, CV_Lfo2Depth1, CV_Lfo2Depth2, CV_Lfo2Dest1, CV_Lfo2Dest2, CV_Lfo2Speed,
                            CV_Lfo2Mult, CV_Lfo2Start, CV_Lfo2Fade, CV_Lfo2Trig);
    second->setHue(kLfoHue);
    lfo2 = second.get();
    lfos.addTab("LFO 2", std::move(second));
    lfos.setCurrentTabIndex(0);
    lfos.setName("CVLFOs");
}

CvTab::CvEnvelopesAndLfo::~CvEnvelopesAndLfo() = default;

// The envelopes take up to 276 pixels and the LFOs get the rest. At a height of 600, `h` is 596
// and `e` is 276: the envelopes cover 4 to 276, the LFOs 280 to 600. When space is short the LFOs
// shrink to nothing first.
void CvTab::CvEnvelopesAndLfo::resized()
{
    const int w = getWidth();
    const int h = atLeastZero(getHeight() - 4);
    const int e = std::min(h, kEnvelopesHeight);
    envelopes.setBounds(0, 4, w, atLeastZero(e - 4));
    lfos.setBounds(0, e + 4, w, atLeastZero(h - e));
}

void CvTab::CvEnvelopesAndLfo::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

// ---------------------------------------------------------------------------

CvTab::CvModulators::CvModulators(BrennicAudioProcessor& processor)
{
    setOpaque(true);
    tabs.setTitle({});
    Brennic::Cv& cv = processor.getKit().getCv();

    using Lookup = const juce::Identifier& (*)(unsigned);
    struct Source
    {
        const char* title;
        Lookup destination;
        Lookup depth;
    };
    // One row per source, in the order that `contents` documents, since the loop uses the row's
    // index for both. The lookups turn a slot number into that slot's parameter identifier.
    const Source sources[kSources] = {
        {"VELOCITY", &Brennic::getCvVelocityDestinationIdentifier, &Brennic::getCvVelocityDepthIdentifier},
        {"AFTERTOUCH", &Brennic::getCvAftertouchDestinationIdentifier, &Brennic::getCvAftertouchDepthIdentifier},
        {"MOD WHEEL", &Brennic::getCvModWheelDestinationIdentifier, &Brennic::getCvModWheelDepthIdentifier},
        {"PITCH BEND", &Brennic::getCvPitchBendDestinationIdentifier, &Brennic::getCvPitchBendDepthIdentifier},
        {"BREATH", &Brennic::getCvBreathDestinationIdentifier, &Brennic::getCvBreathDepthIdentifier}};

    for (size_t s = 0; s < kSources; ++s)
    {
        const Source& source = sources[s];
        auto page = std::make_unique<ModulationTabContent>(processor, kModulatorSlots, cv);
        page->setName(juce::translate(source.title));
        for (int slot = 0; slot < kModulatorSlots; ++slot)
        {
            page->destinationOf(slot).setPage(kCvTrack);
            page->destinationOf(slot).setSourceType(kModulatorsList);
        }
        // The depth goes in before the destination, although the table lists the destination
        // first. Both lookups have the same type, so swapping them would still compile.
        for (unsigned slot = 0; slot < kModulatorSlots; ++slot)
            page->setSlotParameterIds(static_cast<int>(slot), source.depth(slot), source.destination(slot));
        // Of the five pages only velocity gets this extra parameter.
        if (s == 0)
            page->setParameterId(CV_VelocityBipolar);
        page->setHue(kModulatorHue);
        contents[s] = page.get();

        // Rows 0 and 1 fill the two fixed sections and rows 2 to 4 become tabs, so moving a row in
        // the table also changes where its page appears.
        if (s < 2)
        {
            auto& section = s == 0 ? velocity : aftertouch;
            addAndMakeVisible(section);
            section.setTitle(juce::translate(source.title));
            section.setContent(std::move(page));
        }
        else
            tabs.addTab(juce::translate(source.title), std::move(page));
    }
    addAndMakeVisible(tabs);
    tabs.setCurrentTabIndex(0);
}

CvTab::CvModulators::~CvModulators() = default;

// The velocity and aftertouch sections take up to 196 pixels each, counting the 4 pixel gap above
// them, and the tabs get what is left. At a height of 600 they cover 4 to 196, 200 to 392 and 396
// to 600.
void CvTab::CvModulators::resized()
{
    const int w = getWidth();
    const int h = atLeastZero(getHeight() - 4);
    const int a = std::min(h, kModulatorHeight);
    velocity.setBounds(0, 4, w, atLeastZero(a - 4));
    const int b = std::min(h - a, kModulatorHeight);
    aftertouch.setBounds(0, a + 4, w, atLeastZero(b - 4));
    tabs.setBounds(0, a + 4 + b, w, atLeastZero(h - a - b));
}

void CvTab::CvModulators::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

// ---------------------------------------------------------------------------

CvTab::CvTab(BrennicAudioProcessor& processor) : kit(processor.getKit())
{
    setOpaque(true);
    const char* const titles[kOutputs] = {"CV OUTPUT A", "CV OUTPUT B", "CV OUTPUT C", "CV OUTPUT D"};
    // The upper pair, A and B, shares one hue and the lower pair, C and D, another. The index must
    // match `titles` and the grid positions in `resized`.
    const int hues[kOutputs] = {13, 13, 14, 14};
    for (int output = 0; output < kOutputs; ++output)
    {
        auto& section = outputs[static_cast<size_t>(output)];
        addAndMakeVisible(section);
        section.setTitle(juce::translate(titles[output]));
        auto panel = std::make_unique<CVPanel>(processor, output);
        panel->setHue(hues[output]);
        outputPanels[static_cast<size_t>(output)] = panel.get();
        section.addTab("CONTROLS", std::move(panel));
        section.setCurrentTabIndex(0);
    }

    addAndMakeVisible(modulatorsSection);
    modulatorsSection.setTitle("MODULATORS");
    auto envelopesAndLfo = std::make_unique<CvEnvelopesAndLfo>(processor);
    envelopesPage = envelopesAndLfo.get();
    modulatorsSection.addTab("ENV & LFO", std::move(envelopesAndLfo));
    auto modulatorsContent = std::make_unique<CvModulators>(processor);
    modulatorsPage = modulatorsContent.get();
    modulatorsSection.addTab("MODULATORS", std::move(modulatorsContent));
    modulatorsSection.setCurrentTabIndex(0);
}

CvTab::~CvTab() = default;

// The outputs get the width first, up to 734 pixels, and the modulators the remainder. At a width
// of 1200, `w` is 1184 and each output is 365 wide, at x 8 and 377; the modulators start at 746
// with a width of 446 and end at 1192, the right margin. An odd height or width gives its spare
// pixel to the lower row or the right column.
void CvTab::resized()
{
    const int w = atLeastZero(getWidth() - 2 * kMargin);
    const int h = atLeastZero(getHeight() - 2 * kMargin);
    const int th = h / 2;
    const int bh = h - th;
    const int lw = std::min(w, kOutputsWidth);
    const int cw = lw / 2;
    const int cw2 = lw - cw;
    outputs[0].setBounds(kMargin, kMargin, atLeastZero(cw - 2), atLeastZero(th - 4));
    outputs[1].setBounds(cw + 10, kMargin, atLeastZero(cw2 - 2), atLeastZero(th - 4));
    outputs[2].setBounds(kMargin, th + kMargin, atLeastZero(cw - 2), bh);
    outputs[3].setBounds(cw + 10, th + kMargin, atLeastZero(cw2 - 2), bh);
    modulatorsSection.setBounds(lw + 12, kMargin, atLeastZero(w - lw - 4), h);
}

void CvTab::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }
} // namespace linqora::brennic
