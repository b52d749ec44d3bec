/*
 * Runs a tabbed editor whose pages follow the processor's edited track. The constructor builds the
 * tab component and chooses the page colour, then addPage fills it and finishPages connects the
 * listeners, in that order. After that a new edit track value turns the tab, and a turned tab is
 * announced to the processor. A new kit name only changes a tab's caption.
 */
#include "editor/components/KitSoundEditor.h"

#include "editor/components/EditedTab.h"
#include "editor/components/TabColour.h"

#include <algorithm>
#include <utility>

namespace linqora::editor_components
{
namespace
{
constexpr int kTabColourId = 0x2000100;
} // namespace

KitSoundEditorBase::KitSoundEditorBase(editor_core::SynthAudioProcessor& owner,
                                       editor_core::MachineDataObject& settings, editor_core::MachineDataObject& kit,
                                       Options editorOptions)
    : EditTrackListener(owner, &settings, {}), KitNameListener(owner, &kit, {}), processor(owner),
      options(std::move(editorOptions))
{
    blockWheel = false;
    tabs = std::make_unique<widgets::MyTabbedComponent>(widgets::MyTabbedButtonBar::TabsAtTop);
    if (options.initialTabBarDepth)
        tabs->setTabBarDepth(*options.initialTabBarDepth);
    if (options.outline)
        tabs->setOutline(*options.outline);
    if (options.minimumTabScale)
        tabs->getTabbedButtonBar().setMinimumTabScaleFactor(*options.minimumTabScale);
    addAndMakeVisible(*tabs);

    // Without a parent yet, this is the default look-and-feel the editor
    // window installed. Under another look the editor's own lookup stands
    // in, where the model wants pages there.
    pageColour = familyTabColour(getLookAndFeel());
    if (! pageColour && options.pagesUnderAnyLook)
    {
        // Asks first whether the colour is set anywhere, and falls back to a default, transparent
        // colour if it is not. Without pagesUnderAnyLook, pageColour stays empty under a foreign
        // look, and addPage must not be called.
        const bool named = isColourSpecified(kTabColourId) || getLookAndFeel().isColourSpecified(kTabColourId);
        pageColour = named ? findColour(kTabColourId, true) : juce::Colour();
    }
}

KitSoundEditorBase::~KitSoundEditorBase() { deleteTabs(); }

void KitSoundEditorBase::addPage(const juce::String& caption, std::unique_ptr<juce::Component> page)
{
    jassert(pageColour.has_value());
    tabs->addTab(caption, pageColour.value_or(juce::Colour()), page.release());
}

void KitSoundEditorBase::finishPages()
{
    tabs->setTabBarDepth(kTabBarDepth);
    tabs->getTabbedButtonBar().addChangeListener(this);
    EditTrackListener::addParameterIds({options.editTrackId});
    KitNameListener::addParameterIds({options.kitNameId});
}

// The listener is removed while the bar still exists. A second call, such as the destructor's
// after an earlier one, returns at the null check.
void KitSoundEditorBase::deleteTabs()
{
    if (tabs == nullptr)
        return;
    tabs->getTabbedButtonBar().removeChangeListener(this);
    tabs.reset();
}

void KitSoundEditorBase::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff1e1e1eu)); }

void KitSoundEditorBase::resized()
{
    // The height is clamped to 0 when the editor is lower than its top and bottom bands together.
    tabs->setBounds(0, kTopBand, getWidth() + 1, std::max(0, getHeight() - kTopBand - options.bottomBand));
}

void KitSoundEditorBase::lookAndFeelChanged()
{
    if (tabs != nullptr)
        reapplyTabColour(*tabs, getLookAndFeel());
}

void KitSoundEditorBase::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    auto& bar = tabs->getTabbedButtonBar();
    // lastEditTrack is itself a valid value. Track 0 opens tab 1, since tab 0 comes before the
    // tracks.
    if (id != options.editTrackId || value < 0 || value > options.lastEditTrack || bar.getNumTabs() == 0)
        return;
    bar.setCurrentTabIndex(value + 1);
}

void KitSoundEditorBase::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    if (id == options.kitNameId)
        tabs->setTabName(kKitPage, kitCaption(value));
}

void KitSoundEditorBase::setMouseWheelChangesValue(bool enabled) { blockWheel = enabled; }

void KitSoundEditorBase::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // Announced before pageTurned, so that call finds keyboardTrack and editorTab already updated.
    announceEditedPage(processor, tabs->getTabbedButtonBar().getCurrentTabIndex(), options.tracks,
                       options.firstTrackPage);
    pageTurned();
}
} // namespace linqora::editor_components
