#include "models/quillon2/editor/panels/SoundEditor.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <memory>

namespace linqora::quillon2
{
namespace
{
juce::String trackCaption(int track) { return juce::translate("TRK ") + juce::String(track + 1); }

editor_components::KitSoundEditorBase::Options soundEditorOptions()
{
    editor_components::KitSoundEditorBase::Options options;
    options.editTrackId = Settings_ActiveEditTrack;
    options.kitNameId = Kit_Name;
    options.tracks = SoundEditor::kTracks;
    options.lastEditTrack = SoundEditor::kTracks - 1;
    options.initialTabBarDepth = SoundEditor::kInitialTabBarDepth;
    // The twenty tabs under any look: the sound editor is the only way to
    // the kit's sounds.
    options.pagesUnderAnyLook = true;
    return options;
}

bool isTrack(int track) { return track >= 0 && track < SoundEditor::kTracks; }
} // namespace

SoundEditor::SoundEditor(const Sources& sources)
    : TrigDotsSoundEditor(sources.processor, sources.settings, sources.kit, soundEditorOptions(), sources.trigLevel,
                          {Settings_ActiveSynthParamPage, sources.holdingTab})
{
    if (buildsPages())
        buildTabs(sources);
    finishPages();
    // The bar took "TRK 1" before anyone listened; its message, delivered
    // once the editor runs, gives the processor track 0.
    getTabs().getTabbedButtonBar().sendChangeMessage();
    setOpaque(true);
}

SoundEditor::~SoundEditor()
{
    // The setup tab sets outlive the tracker: they go with the pages, later.
    for (auto* setupTabs : setupTracker.tabSets)
        setupTabs->removeChangeListener(&setupTracker);
}

void SoundEditor::buildTabs(const Sources& sources)
{
    auto page = [](const PageFactory& make) {
        auto made = make ? make() : nullptr;
        return made != nullptr ? std::move(made) : std::make_unique<juce::Component>();
    };
    addPage(juce::translate("KIT"), page(sources.makeKitTab));
    for (int track = 0; track < kTracks; ++track)
    {
        auto trackPage = page([&] { return sources.makeTrackTab ? sources.makeTrackTab(track) : nullptr; });
        if (auto* setupTabs = sources.setupTabsOf ? sources.setupTabsOf(*trackPage) : nullptr)
        {
            setupTracker.tabSets.push_back(setupTabs);
            setupTabs->addChangeListener(&setupTracker);
        }
        addPage(trackCaption(track), std::move(trackPage));
    }
    addPage(juce::translate("SEND FX"), page(sources.makeSendFx));
    addPage(juce::translate("MIXER"), page(sources.makeMixerTab));
    if (sources.makeSampleSelection)
        addPage(juce::translate("ASSIGN SAMPLES"), page(sources.makeSampleSelection));
    attachTrigDots(kFirstTrackTab);
    getTabs().getTabbedButtonBar().setCurrentTabIndex(kFirstTrackTab);
}

void SoundEditor::followUnit(int track, int page)
{

    if ((page == kSendFxPage || page == kMixerPage) && page != lastPage)
    {
        lastPage = page;
        // The effect tab counts as the unit's last pick: a later page that
        // is neither opens the active track's tab again.
        select(page == kSendFxPage ? kSendFxTab : kMixerTab);
        return;
    }
    if (! isTrack(track))
        return;
    const int wanted = kFirstTrackTab + track;
    // The tab the unit opened last stays, and with it any tab the user
    // picked since.
    if (wanted == lastTab)
        return;
    lastPage = page;
    select(wanted);
}

void SoundEditor::select(int tab)
{
    lastTab = tab;
    getTabs().getTabbedButtonBar().setCurrentTabIndex(tab);
}

juce::String SoundEditor::kitCaption(const juce::String&) const { return juce::translate("KIT"); }
} // namespace linqora::quillon2
