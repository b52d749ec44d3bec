/*
 * Builds one track's page and lays it out. The constructor first makes the machine type, filter
 * type and LFO waveform handles that several controls share. The helpers here then create panels
 * and bind them, and each panel is tinted and moved into a section that owns it while the page
 * keeps a plain pointer. The modulation tabs and the two heading boxes follow, reusing the shared
 * handles. On a resize the sections are placed first, because the boxes take their positions from
 * the sections' bounds. The LFO reader at the end turns streamed bytes into the values the LFO
 * pages poll.
 */
#include "models/quillon2/editor/panels/TrackTab.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/panels/MachinePanelHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace linqora::quillon2
{
namespace
{
using vostrel::SliceItem;
using Orientation = vostrel::internal::Orientation;

constexpr int kBackgroundColourId = 0x2000100;
// The heading takes the top 24 px of a section; less 3 above and 2 below, a box in it is 19 px
// high.
constexpr int kHeadingRow = 24;
constexpr int kHeadingTop = 3;
constexpr int kHeadingBottom = 2;
constexpr int kHeadingRightMargin = 8;
constexpr int kMinimumBoxWidth = 95;
constexpr int kBoxLabelGap = 12;

// Calling an empty std::function would throw, so an empty factory yields null here, which
// installSection takes as a section without content.
std::unique_ptr<juce::Component> made(const std::function<std::unique_ptr<juce::Component>()>& factory)
{
    return factory ? factory() : nullptr;
}

// A fixed length, then the rest, kGap apart.
std::array<juce::Rectangle<int>, 2> split(juce::Rectangle<int> area, int first, Orientation orientation)
{
    // For the second column the first part is 156 px high, so the other starts 160 px below the
    // column's top.
    std::array<juce::Rectangle<int>, 2> parts;
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 2>{SliceItem{first, SliceItem::fixed},
                                                     SliceItem{1, SliceItem::proportional}},
                            parts, orientation, TrackTab::kGap);
    return parts;
}


// The handles share one type, so the compiler can't catch a swapped pair: their order must follow
// bindParameters' list. The same holds for the amp and the effects below.
std::unique_ptr<BaseWidthFilterPanel> boundBaseWidthFilter(const TrackTab::Sources& sources)
{
    const auto make = [&](const juce::Identifier& id) { return sources.makeParameter(sources.sound, id); };
    auto panel = std::make_unique<BaseWidthFilterPanel>();
    panel->bindParameters(make(Sound_FilterBase), make(Sound_FilterWidth), make(Sound_FilterBaseWidthRouting));
    return panel;
}

std::unique_ptr<FilterPanel> boundFilter(const TrackTab::Sources& sources)
{
    auto panel = std::make_unique<FilterPanel>(sources.makeParameter, sources.timerProvider, sources.sound);
    // The sub-panels must exist before a type is shown, since showing a type without one changes
    // nothing. Type 0 is shown first so that the section has a page even if the sound's current
    // type has no sub-panel; listening then applies the current value at once.
    panel->createFilterPanels();
    panel->showFilterType(0);
    panel->listenToFilterType(Sound_FilterMachineType);
    return panel;
}

std::unique_ptr<AmpPanel> boundAmp(const TrackTab::Sources& sources)
{
    const auto make = [&](const juce::Identifier& id) { return sources.makeParameter(sources.sound, id); };
    // The sound's own track index wins; the index from the sources only serves a sound that has
    // none. It picks the level's identifier in the kit, as the level is the one amp control not
    // held by the sound.
    const int track = sources.sound.getTrackIndex().value_or(sources.track);
    auto panel = std::make_unique<AmpPanel>();
    panel->bindParameters(make(Sound_AmpAttack), make(Sound_AmpHold), make(Sound_AmpDecay), make(Sound_AmpSustain),
                          make(Sound_AmpRelease), make(Sound_AmpEnvReset), make(Sound_AmpMode), make(Sound_AmpPan),
                          make(Sound_AmpVolume), sources.makeParameter(sources.kit, getTrackLevelIdentifier(track)));
    return panel;
}

std::unique_ptr<FxPanel> boundFx(const TrackTab::Sources& sources)
{
    const auto make = [&](const juce::Identifier& id) { return sources.makeParameter(sources.sound, id); };
    auto panel = std::make_unique<FxPanel>();
    // This is bindParameters' order, not the order on screen: bit reduction comes first here but
    // sits in the lower row.
    panel->bindParameters(make(Sound_DistBitReduction), make(Sound_DistSampleRateReduction),
                          make(Sound_DistSampleRateReductionRouting), make(Sound_AmpDelaySend),
                          make(Sound_AmpReverbSend), make(Sound_AmpChorusSend), make(Sound_DistDistortion),
                          make(Sound_DistDistortionRouting));
    return panel;
}

} // namespace

namespace track_page
{
namespace
{
// A section's content that is not a panel of its own (the factories' panels,
// the sections that are plain components with a hue): it fills the holder,
// which passes its hue on.
class ContentHolder : public vostrel::Panel
{
public:
    // Needs a component: the pointer is dereferenced at once. installSection keeps to this by
    // calling asPanel only for content that isn't null.
    explicit ContentHolder(std::unique_ptr<juce::Component> held) : content(std::move(held))
    {
        addAndMakeVisible(*content);
    }

    void resized() override { content->setBounds(getLocalBounds()); }

private:
    const std::unique_ptr<juce::Component> content;
};

} // namespace

std::unique_ptr<vostrel::Panel> asPanel(std::unique_ptr<juce::Component> content)
{
    // Ownership changes type without a copy: the cast only looks at the object, and the old
    // pointer lets go just before the new one takes the same object, so it has one owner
    // throughout. A failed cast leaves the content untouched for the holder.
    if (auto* panel = dynamic_cast<vostrel::Panel*>(content.get()))
    {
        content.release();
        return std::unique_ptr<vostrel::Panel>(panel);
    }
    return std::make_unique<ContentHolder>(std::move(content));
}

namespace
{
int textWidth(const juce::Font& font, const juce::String& text)
{
    // Rounded up, so a text 40.2 px wide gets 41 px and not 40.
    return static_cast<int>(std::ceil(font.getStringWidthFloat(text)));
}

// The row inside a section's heading that its boxes sit in, right-aligned.
juce::Rectangle<int> headingRow(juce::Rectangle<int> section)
{
    // A section lower than the heading row shrinks the row with it: 10 px leave a height of 5, and
    // 5 px or less leave 0, never a negative size.
    const int height = std::max(std::min(section.getHeight(), kHeadingRow) - kHeadingTop - kHeadingBottom, 0);
    return {section.getX(), section.getY() + kHeadingTop,
            std::max(section.getWidth() - kHeadingRightMargin, 0), height};
}

} // namespace

// Measures the items present now, so it has to run after the box is filled, and again if the items
// change. In a 640 px section the row is 632 px; items up to 95 px wide give a 95 px box, and the
// answered row is 632 - 95 - 12 = 525 px. The row's width is applied last, so it wins over the 95
// px minimum in a narrow section.
juce::Rectangle<int> placeHeadingBox(juce::ComboBox& box, juce::Rectangle<int> section)
{
    auto row = headingRow(section);
    const auto font = box.getLookAndFeel().getComboBoxFont(box);
    int widest = 0;
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = std::max(widest, textWidth(font, box.getItemText(i)));
    const int width = std::min(std::max(widest, kMinimumBoxWidth), row.getWidth());
    box.setBounds(row.removeFromRight(width));
    row.removeFromRight(std::min(kBoxLabelGap, row.getWidth()));
    return row;
}

void placeHeadingLabel(juce::Label& label, juce::Rectangle<int> row)
{
    const int width = std::min(textWidth(label.getFont(), label.getText()), row.getWidth());
    label.setBounds(row.removeFromRight(width));
}

// The parameter must not be null. The item texts come from the binding, so the box is bound first
// and then refilled in the order of `values`; a value the binding gave no item is left out.
void bindChoices(Adaptable<juce::ComboBox>& box, const std::shared_ptr<GuiParameterIfc>& parameter,
                 std::span<const int> values)
{
    const std::vector<int> listed(values.begin(), values.end());
    bindComboBox(box, parameter, listed);
    // The texts are copied out before the box is cleared, as they can't be read from it
    // afterwards.
    std::vector<std::pair<juce::String, int>> kept;
    for (const int value : listed)
    {
        const int id = value + ComboBoxAdapter::kItemIdOffset;
        if (box.indexOfItemId(id) >= 0)
            kept.emplace_back(box.getItemText(box.indexOfItemId(id)), id);
    }
    // Clearing and selecting stay silent, so rebuilding the list doesn't pass for a choice by the
    // user and write to the parameter.
    box.clear(juce::dontSendNotification);
    for (const auto& [text, id] : kept)
        box.addItem(text, id);
    // Clearing also dropped the selection, so it is set again from the parameter. A value outside
    // the list, such as machine type 5, leaves the box without a text, and a parameter without a
    // value leaves it unselected.
    if (const auto current = parameter->getValue())
        box.setSelectedId(*current + ComboBoxAdapter::kItemIdOffset, juce::dontSendNotification);
}

namespace
{
// Filled by position in the table below, where all fields have the same type: a new or moved field
// must change in all three rows alike.
struct LfoIds
{
    juce::Identifier speed, multiplier, fade, trigger, start, slew, waveform, destination, depth;
};

const std::array<LfoIds, 3>& lfoIds()
{
    // Built at the first call and not at program start, so the identifiers it copies need only
    // exist by then.
    static const std::array<LfoIds, 3> ids{{
        {Sound_Lfo1Speed, Sound_Lfo1Mult, Sound_Lfo1Fade, Sound_Lfo1Trig, Sound_Lfo1Start, Sound_Lfo1Slew,
         Sound_Lfo1Waveform, Sound_Lfo1Destination, Sound_Lfo1Depth},
        {Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig, Sound_Lfo2Start, Sound_Lfo2Slew,
         Sound_Lfo2Waveform, Sound_Lfo2Destination, Sound_Lfo2Depth},
        {Sound_Lfo3Speed, Sound_Lfo3Mult, Sound_Lfo3Fade, Sound_Lfo3Trig, Sound_Lfo3Start, Sound_Lfo3Slew,
         Sound_Lfo3Waveform, Sound_Lfo3Destination, Sound_Lfo3Depth},
    }};
    return ids;
}
} // namespace

// `lfoWaveforms` must hold a handle for each of the three LFOs, in LFO order, because it is
// indexed without a check.
ModulationPages addModulationPages(vostrel::StaticTabSet& tabs, const ParameterFactory& makeParameter,
                                   editor_core::MachineDataObject& sound, const std::function<float(int)>& lfoValue,
                                   const editor_core::ModulationSourceMap& modulationSources,
                                   const std::shared_ptr<GuiParameterIfc>& machineType,
                                   const std::shared_ptr<GuiParameterIfc>& filterMachineType,
                                   const ParameterHandles& lfoWaveforms, int slewWaveform, int hue,
                                   std::span<const TrackTab::ModulatorTab> modulatorTabs)
{
    ModulationPages pages;
    const auto make = [&](const juce::Identifier& id) { return makeParameter(sound, id); };
    for (size_t n = 0; n < lfoIds().size(); ++n)
    {
        const auto& ids = lfoIds()[n];
        const int lfo = static_cast<int>(n) + 1;
        // Stays empty when there is no reader: wrapping an empty function would give one that
        // looks usable and throws when called. The lambda holds its own copy of the reader, since
        // the panel outlives this call.
        std::function<float()> liveValue;
        if (lfoValue)
            liveValue = [read = lfoValue, lfo] { return read(lfo); };
        auto panel = std::make_unique<gui_widgets::LfoPanel>(slewWaveform, std::move(liveValue));
        panel->bindParameters(make(ids.speed), make(ids.multiplier), make(ids.fade), make(ids.trigger),
                              make(ids.start), make(ids.slew), lfoWaveforms[n], make(ids.destination),
                              make(ids.depth), machineType, filterMachineType, lfoWaveforms);
        panel->setHue(hue);
        // The plain pointer is taken before the move, after which the tab set owns the panel.
        pages.lfoPanels[n] = panel.get();
        tabs.addTab("LFO" + juce::String(lfo), std::move(panel));
    }
    // Stops at the shorter of the two lists: tabs beyond the sixth are not added, and with fewer
    // tabs the remaining pointers stay null.
    for (size_t i = 0; i < modulatorTabs.size() && i < pages.modulatorPanels.size(); ++i)
    {
        const auto& source = modulationSources.at(modulatorTabs[i].source);
        std::vector<gui_widgets::GenericModulatorPanel::DestinationPair> pairs;
        // A slot needs both a destination and a depth, so four destinations with three depths give
        // three pairs.
        const size_t slots = std::min(source.destinations.size(), source.depths.size());
        for (size_t slot = 0; slot < slots; ++slot)
            pairs.push_back({make(source.destinations[slot]), make(source.depths[slot])});
        auto panel = std::make_unique<gui_widgets::GenericModulatorPanel>(pairs, machineType, filterMachineType,
                                                                          lfoWaveforms);
        panel->setHue(hue);
        pages.modulatorPanels[i] = panel.get();
        tabs.addTab(modulatorTabs[i].name, std::move(panel));
    }
    return pages;
}

ParameterHandles makeLfoWaveforms(const ParameterFactory& makeParameter, editor_core::MachineDataObject& sound)
{
    ParameterHandles waveforms;
    for (const auto& ids : lfoIds())
        waveforms.push_back(makeParameter(sound, ids.waveform));
    return waveforms;
}
} // namespace track_page

using track_page::hued;
using track_page::installSection;

// The two type handles are set up before the body runs, because the modulation pages and the boxes
// are bound to these same handles.
TrackTab::TrackTab(const Sources& sources)
    : machineType(sources.makeParameter(sources.sound, Sound_MachineType)),
      filterMachineType(sources.makeParameter(sources.sound, Sound_FilterMachineType)),
      machineLabel(juce::translate("Machine"))
{
    lfoWaveforms = track_page::makeLfoWaveforms(sources.makeParameter, sources.sound);

    auto machine = made(sources.makeMachinePanel);
    // Must happen before the panel is moved into its section. A null panel or one that is no host
    // fails the cast and passes on unchanged.
    if (auto* host = dynamic_cast<editor_components::MachinePanelHost*>(machine.get()))
        host->setWatchedParameter(Sound_MachineType.toString());
    machinePanel = installSection(*this, sampleSection, "SAMPLE", hued(std::move(machine), kMachineHue));
    presetPanel = installSection(*this, presetSection, "PRESET", made(sources.makePresetPanel));
    baseWidthFilter = installSection(*this, baseWidthFilterSection, "BASE / WIDTH FILTER",
                                     hued(boundBaseWidthFilter(sources), kFilterHue));
    filter = installSection(*this, filterSection, "FILTER", hued(boundFilter(sources), kFilterHue));
    amp = installSection(*this, ampSection, "AMP", hued(boundAmp(sources), kAmpHue));
    fx = installSection(*this, fxSection, "FX", hued(boundFx(sources), kFxHue));

    addAndMakeVisible(modulationSection);
    modulationSection.setTitle(juce::translate("MODULATION"));
    const auto pages = track_page::addModulationPages(modulationSection, sources.makeParameter, sources.sound,
                                                      sources.lfoValue, sources.modulationSources, machineType,
                                                      filterMachineType, lfoWaveforms, kSlewWaveform, kModulationHue,
                                                      kModulatorTabs);
    lfoPanels = pages.lfoPanels;
    modulatorPanels = pages.modulatorPanels;
    modulationSection.setCurrentTabIndex(0);

    // Added after the sections, so they lie in front of them. They are children of the page, not
    // of the sections, though they appear inside the headings.
    addAndMakeVisible(machineLabel);
    addAndMakeVisible(machineBox);
    addAndMakeVisible(filterTypeBox);
    track_page::bindChoices(machineBox, machineType, kMachineTypes);
    track_page::bindChoices(filterTypeBox, filterMachineType, kFilterTypes);
    setOpaque(true);
}

// Members go in reverse order of declaration: the boxes, then the sections with their panels, and
// the shared handles last.
TrackTab::~TrackTab() = default;

void TrackTab::paint(juce::Graphics& g)
{
    // Must cover the whole page, because setOpaque(true) tells JUCE that nothing behind it needs
    // painting.
    g.fillAll(findColour(kBackgroundColourId));
}

// On a 1200 by 800 page the area is 1192 by 792; the columns are 640, 280 and the remaining 1192 -
// 640 - 280 - 8 = 264 px wide. In the first column the modulation tabs get 792 - 90 - 256 - 8 =
// 438 px of height.
void TrackTab::resized()
{
    const juce::Rectangle<int> area(kGap, kGap, std::max(getWidth() - 2 * kGap, 0),
                                    std::max(getHeight() - 2 * kGap, 0));
    std::array<juce::Rectangle<int>, 3> columns;
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 3>{SliceItem{kFirstColumnWidth, SliceItem::fixed},
                                                     SliceItem{kSecondColumnWidth, SliceItem::fixed},
                                                     SliceItem{1, SliceItem::proportional}},
                            columns, Orientation::horizontal, kGap);

    std::array<juce::Rectangle<int>, 3> first;
    vostrel::splitRectangle(columns[0],
                            std::array<SliceItem, 3>{SliceItem{kPresetHeight, SliceItem::fixed},
                                                     SliceItem{kSampleHeight, SliceItem::fixed},
                                                     SliceItem{1, SliceItem::proportional}},
                            first, Orientation::vertical, kGap);
    presetSection.setBounds(first[0]);
    sampleSection.setBounds(first[1]);
    modulationSection.setBounds(first[2]);

    const auto second = split(columns[1], kBaseWidthFilterHeight, Orientation::vertical);
    baseWidthFilterSection.setBounds(second[0]);
    filterSection.setBounds(second[1]);

    const auto third = split(columns[2], kAmpHeight, Orientation::vertical);
    ampSection.setBounds(third[0]);
    fxSection.setBounds(third[1]);

    // Reads the bounds just set above; they are in page coordinates, as the boxes' are. The label
    // takes what the machine box left of its row, while the filter heading has no label and drops
    // the rest.
    track_page::placeHeadingLabel(machineLabel, track_page::placeHeadingBox(machineBox, sampleSection.getBounds()));
    track_page::placeHeadingBox(filterTypeBox, filterSection.getBounds());
}

std::function<float(int lfo)> makeLfoValueReader(const LqRealtimeStates& states, int track)
{
    const auto row = static_cast<size_t>(std::clamp(track, 0, LqRealtimeStates::kTracks - 1));
    // Holds the states by reference, so they must outlive the reader; the row is fixed now, and
    // each call loads the current output.
    return [&states, row](int lfo) {
        if (lfo < 1 || lfo > LqRealtimeStates::kLfos)
            return 0.0f;
        const auto raw = states.lfoOutputs[row][static_cast<size_t>(lfo - 1)].load();
        // The byte is read as signed before dividing: 127 gives 1.0, 129 is -127 and gives -1.0,
        // and 128 is -128, which lands just past -1 at about -1.008.
        return static_cast<float>(static_cast<std::int8_t>(raw)) / 127.0f;
    };
}
} // namespace linqora::quillon2
