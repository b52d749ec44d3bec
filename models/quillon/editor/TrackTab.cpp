/*
 * Builds the panels for one track's sound, places them in titled sections and keeps the machine
 * selector in step with the sound. A choice in the selector goes through machineChosen into the
 * sound's machine type. A changed type comes back through valueChanged, which sets the selector
 * without notification and requests the sound again. Item ids are the machine type plus one, and
 * the constructor, machineChosen and valueChanged must agree on that offset.
 */
#include "models/quillon/editor/TrackTab.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/quillon/editor/panels/EnvelopePanels.h"
#include "models/quillon/editor/panels/FilterPanels.h"
#include "models/quillon/editor/panels/LfoPanel.h"
#include "models/quillon/editor/panels/SampleMachinePanels.h"
#include "models/quillon/editor/panels/SoundNamePanel.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace linqora::quillon
{
namespace
{
// The selector's items: the machine type is the item id - 1. The machines'
// names are the unit's own and are not translated.
struct MachineItem
{
    int machineType;
    const char* text;
};
// The order here is just the order in the list. The id comes from machineType, so entries can be
// moved without changing what they select.
constexpr MachineItem kMachineItems[] = {{kMachineSamplePlayer, "One-shot"},
                                         {kMachineWarp, "Werp"},
                                         {kMachineRepitch, "Repitch"},
                                         {kMachineSlice, "Slice"}};

// Returns the panel with its concrete type, so the call can be nested in the argument of
// placeSection.
template <typename P>
std::unique_ptr<P> hued(std::unique_ptr<P> panel, int hue)
{
    panel->setHue(hue);
    return panel;
}

// A section shown in the tab under its (translated) title, holding its panel.
void placeSection(juce::Component& tab, vostrel::StaticPanel& section, const char* title,
                  std::unique_ptr<vostrel::Panel> panel)
{
    tab.addAndMakeVisible(section);
    section.setTitle(juce::translate(title));
    section.setContent(std::move(panel));
}

// The number lfo is cast to a Modulator and compared with lfo2, so the 0 and 1 passed by the
// constructor must match those enumerators.
std::unique_ptr<LfoPanel> makeLfo(QuillonAudioProcessor& processor, Quillon::Sound& sound, int track, int lfo,
                                  const LfoPanel::ParameterIds& ids)
{
    auto panel = std::make_unique<LfoPanel>(processor, sound, static_cast<DestinationBox::Modulator>(lfo), track, lfo);
    panel->setParameterIds(ids);
    if (lfo == DestinationBox::lfo2)
        panel->setModulationDisplayEntries(LfoPanel::kLfo2DisplayEntries);
    return hued(std::move(panel), TrackTab::kModulationHue);
}

// A cell less `d` on each side, never of negative size.
juce::Rectangle<int> inset(juce::Rectangle<int> cell, int d)
{
    // With d = 2, a cell of 680 by 120 at (2, 4) becomes 676 by 116 at (4, 6). A cell 3 wide would
    // come to -1 and is held at 0.
    return {cell.getX() + d, cell.getY() + d, std::max(0, cell.getWidth() - 2 * d),
            std::max(0, cell.getHeight() - 2 * d)};
}
} // namespace

TrackTab::TrackTab(QuillonAudioProcessor& quillonProcessor, int track, Quillon::Sound& trackSound)
    : editor_core::MachineDataObject::Listener<int>(quillonProcessor, &trackSound, {}),
      machineLabel(juce::translate("Machine")), processor(quillonProcessor), sound(trackSound)
{
    // This panel and those below are bound through their local pointers first, because the move
    // into placeSection leaves the pointer empty.
    auto machine = std::make_unique<MachinePanel>(processor, sound, track);
    machine->setWatchedParameter("Sound_MachineType");
    placeSection(*this, sample, "SAMPLE", hued(std::move(machine), kMachineHue));

    auto name = std::make_unique<SoundNamePanel>(processor, track);
    name->setNameIdentifier();
    placeSection(*this, soundSettings, "SOUND SETTINGS", std::move(name));

    auto baseWidth = std::make_unique<BaseWidthFilterPanel>(processor, sound, track);
    baseWidth->listenToParameters();
    placeSection(*this, baseWidthFilter, "1. BASE-WIDTH FILTER", hued(std::move(baseWidth), kFilterHue));

    auto multimode = std::make_unique<EnvelopePanel>(processor, sound, track);
    multimode->listenToParameters();
    placeSection(*this, multimodeFilter, "2. MULTIMODE FILTER", hued(std::move(multimode), kFilterHue));

    // The levels of the track the sound belongs to, in the kit and in the
    // global settings.
    const int soundTrack = sound.getTrackIndex().value_or(track);
    // Both level identifiers are made from soundTrack, so the kit level and the settings level
    // belong to the same track. The constructor's track number is the fallback for a sound without
    // an index.
    auto ampPanel = std::make_unique<AmpEnvelopePanel>(processor, sound, track);
    ampPanel->listenToParameters(kitTrackLevelIdentifier(soundTrack),
                                 editor_core::getSettingsTrackLevelIdentifier(static_cast<unsigned>(soundTrack),
                                                                              Quillon::Settings::kLevelTracks));
    placeSection(*this, amp, "AMP", hued(std::move(ampPanel), kAmpHue));

    // It binds itself and keeps its own hue.
    placeSection(*this, sampleRateReduction, "SAMPLE RATE REDUCTION",
                 std::make_unique<SampleRateReductionPanel>(processor, sound, track));

    addAndMakeVisible(modulation);
    modulation.setTitle(juce::translate("MODULATION"));
    // The identifiers are matched by position, so both lists must keep the field order of
    // LfoPanel::ParameterIds.
    modulation.addTab("LFO1", makeLfo(processor, sound, track, 0,
                                      {Sound_LfoSpeed, Sound_LfoMult, Sound_LfoFade, Sound_LfoTrig, Sound_LfoStart,
                                       Sound_LfoWaveform, Sound_LfoDest, Sound_LfoDepth}));
    modulation.addTab("LFO2", makeLfo(processor, sound, track, 1,
                                      {Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig,
                                       Sound_Lfo2Start, Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth}));
    modulation.setCurrentTabIndex(0);

    // A ComboBox reserves id 0 for no selection, hence the plus one: machine type 2 gets id 3. It
    // does not accept empty texts either, so such an entry is skipped.
    for (const auto& item : kMachineItems)
        if (juce::String text(item.text); text.isNotEmpty())
            machineSelector.addItem(text, item.machineType + 1);
    // Added after the sample section, so it lies in front of the heading it overlaps.
    addAndMakeVisible(machineSelector);
    machineSelector.onChange = [this] { machineChosen(); };

    addAndMakeVisible(machineLabel);

    // The listener base is constructed before the selector exists and so starts with no
    // identifiers. The machine type joins once the items are there to be selected.
    addParameterIds({Sound_MachineType});
    setOpaque(true);
}

TrackTab::~TrackTab() = default;

void TrackTab::machineChosen()
{
    // Id 0 means nothing is selected, and no type is written for it.
    if (const int id = machineSelector.getSelectedId(); id > 0)
        setValueFromGui(Sound_MachineType, id - 1);
}

void TrackTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != Sound_MachineType)
        return;
    // A type without an item leaves the selector empty.
    machineSelector.setSelectedId(value + 1, juce::dontSendNotification);
    // A sound without a track index gives no track to request, so only the selector changes.
    if (const auto track = sound.getTrackIndex())
        processor.getQuillonInterface().updateSoundAsync(*track);
}

void TrackTab::changeListenerCallback(foundation::SafeChangeBroadcaster*) { repaint(); }

// The tab is declared opaque, so this must cover its whole area; JUCE draws nothing behind it.
void TrackTab::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void TrackTab::resized()
{
    // The left 2 columns and the top 4 rows stay empty.
    auto area = juce::Rectangle<int>(2, 4, std::max(0, getWidth() - 2), std::max(0, getHeight() - 4));
    // The columns take their widths from the left, each limited to what remains. A tab 1200 wide
    // leaves 1198, split into 680, 280 and 238; at 800 the middle gets 118 and the right nothing.
    auto left = area.removeFromLeft(std::min(680, area.getWidth()));
    auto middle = area.removeFromLeft(std::min(280, area.getWidth()));
    auto right = area;

    soundSettings.setBounds(inset(left.removeFromTop(std::min(120, left.getHeight())), 2));
    sample.setBounds(inset(left.removeFromTop(std::min(226, left.getHeight())), 2));
    modulation.setBounds(inset(left.removeFromTop(std::min(150, left.getHeight())), 2));

    baseWidthFilter.setBounds(inset(middle.removeFromTop(std::min(156, middle.getHeight())), 2));
    multimodeFilter.setBounds(inset(middle.removeFromTop(std::min(340, middle.getHeight())), 2));

    sampleRateReduction.setBounds(inset(right.removeFromTop(std::min(120, right.getHeight())), 2));
    // The rows of the left and middle columns add up to 496. The amp asks for 496 below a row of
    // 120 and gets what is left: 376 in a tab 500 high, which ends level with the other columns.
    amp.setBounds(inset(right.removeFromTop(std::min(496, right.getHeight())), 2));

    // The selector and its label lie over the right end of the machine
    // area's heading, clear of its last 14 pixels.
    const auto s = sample.getBounds();
    // At full size the section is 676 by 222 at (4, 126), so the header strip is 662 by 28. The
    // selector ends up 132 by 18 at (530, 130), and the label 50 by 26 at (476, 126), directly
    // left of the selector's cell.
    auto header = s.withHeight(std::min(28, s.getHeight())).withTrimmedRight(14);
    const auto selectorCell = header.removeFromRight(std::min(140, header.getWidth()));
    const auto selector = inset(selectorCell, 4);
    machineSelector.setBounds(selector.withHeight(std::max(0, selector.getHeight() - 2)));
    const auto labelCell = header.removeFromRight(std::min(50, header.getWidth()));
    machineLabel.setBounds(labelCell.withHeight(std::max(0, labelCell.getHeight() - 2)));
}
} // namespace linqora::quillon
