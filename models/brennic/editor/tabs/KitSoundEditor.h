#pragma once

// The Brennic's kit and sound editor: one page per part of the kit, "Kit",
// "TR 1".."TR 4" (the four synth tracks' sounds), "FX" and "CV". The page
// captions follow the kit's name ("Kit - NAME") and the four sounds' names
// ("Track t - NAME"); the unit's active edit track 0..5 selects its page; the
// page the user turns to sets the processor's keyboard track and editor tab,
// each announced on its editor broadcaster.
//
// Message thread only: the data listeners are polled by the processor's
// update timer, the tab bar's change messages arrive there too.

#include "editor/components/KitSoundEditor.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::brennic
{
using NameListener = editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>;

class KitSoundEditor : public editor_components::KitSoundEditorBase
{
public:
    static constexpr int kBottomBand = 76;
    static constexpr int kFxPage = 5;
    static constexpr int kCvPage = 6;
    static constexpr int kPages = 7;
    static constexpr int kSynthTracks = 4;

    // Keeps one track's caption in step with its sound's name.
    class SoundNameHandler : public NameListener
    {
    public:
        // track: 1..4, the page it names.
        SoundNameHandler(BrennicAudioProcessor& processor, Brennic::Sound& sound, int track,
                         widgets::MyTabbedComponent* tabs);

        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                          juce::String value) override;

        int getTrack() const noexcept { return track; }

    private:
        const int track;
        widgets::MyTabbedComponent* tabs;
    };

    explicit KitSoundEditor(BrennicAudioProcessor& processor);
    ~KitSoundEditor() override;

private:
    // "Kit - " and the name in capitals.
    juce::String kitCaption(const juce::String& name) const override;
    // The page laid out and painted again.
    void pageTurned() override;

    std::array<std::unique_ptr<SoundNameHandler>, kSynthTracks> soundNameHandlers;
};
} // namespace linqora::brennic
