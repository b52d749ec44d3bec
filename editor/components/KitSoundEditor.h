#pragma once

// The base of the models' kit and sound editors: a tab set below a top band
// (and above the model's bottom band) whose page 0 is the kit's, pages
// 1..tracks the synth tracks' and the model's others after them. The unit's
// active edit track 0..last selects page value + 1; the page the user turns
// to sets the processor's keyboard track and editor tab (announceEditedPage);
// the kit's name shows in the kit page's caption, in the model's words.
//
// A model's editor adds its pages with addPage (when buildsPages) and then
// calls finishPages once.
//
// Message thread only: both data listeners are polled by the processor's
// update timer, the tab bar's change messages arrive there too.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/MainTabComponent.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/MyTabbedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace linqora::editor_components
{
class KitSoundEditorBase : public widgets::MainTabComponent,
                           public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                           public editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>,
                           public widgets::MouseWheelValueChangeEnabler,
                           public juce::ChangeListener
{
public:
    using EditTrackListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;
    using KitNameListener = editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>;

    static constexpr int kTabBarDepth = 22;
    static constexpr int kTopBand = 16;
    static constexpr int kKitPage = 0;

    struct Options
    {
        juce::Identifier editTrackId; // the settings' active edit track
        juce::Identifier kitNameId;   // the kit's name
        int tracks = 0;               // pages 1..tracks show tracks 0..tracks - 1
        int lastEditTrack = 0;        // edit tracks 0..lastEditTrack select a page
        // The page of track 0 as the processor learns the page turned to
        // (after the kit page by default).
        int firstTrackPage = 1;
        int bottomBand = 0;           // the height left below the tab set
        // The tab bar while the pages go in (it ends at kTabBarDepth); empty
        // leaves the tab set's own.
        std::optional<int> initialTabBarDepth;
        std::optional<int> outline;
        std::optional<double> minimumTabScale;
        // Under a look other than the family's: no pages at all (false), or
        // pages in the colour that look or the editor names, transparent
        // black where nothing names it (true).
        bool pagesUnderAnyLook = false;
    };

    KitSoundEditorBase(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& settings,
                       editor_core::MachineDataObject& kit, Options options);
    ~KitSoundEditorBase() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    // The edit track 0..last selects page value + 1.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The kit's name in the kit page's caption.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, juce::String value) override;
    // The wheel preference: true keeps wheel events on the page.
    void setMouseWheelChangesValue(bool enabled) override;
    // The tab bar's new current page, to the processor.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    widgets::MyTabbedComponent& getTabs() const noexcept { return *tabs; }

protected:
    // Whether the look gave the pages a colour; without one the editor adds none.
    bool buildsPages() const noexcept { return pageColour.has_value(); }
    // Adds a page in the pages' colour; the tab set owns it.
    void addPage(const juce::String& caption, std::unique_ptr<juce::Component> page);
    // After the last page: the bar's own depth, the page changes heard, the
    // edit track and the kit's name watched.
    void finishPages();
    // Deletes the tab set with its pages (the destructor does it otherwise),
    // for an editor whose own members must outlive them.
    void deleteTabs();

    // The kit page's caption for the kit's name.
    virtual juce::String kitCaption(const juce::String& name) const = 0;
    // After a page the user turned to was announced.
    virtual void pageTurned() {}

private:
    editor_core::SynthAudioProcessor& processor;
    const Options options;
    std::optional<juce::Colour> pageColour;
    std::unique_ptr<widgets::MyTabbedComponent> tabs;
};
} // namespace linqora::editor_components
