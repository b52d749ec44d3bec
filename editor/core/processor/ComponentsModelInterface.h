#pragma once

// What the shared editor components (the sound browser with its pool and
// library tables, the track rows, the tag panel, the MIDI pads, the total
// recall button) need of a synth or drum model, so that they show any model
// without knowing it: its tracks and their sounds, the few identifiers they
// watch, its sound pool and library with their commands, which machine may
// run on which track, and the pad it draws. A model's processor provides it
// (SynthAudioProcessor::getComponentsModel); total recall comes through the
// model interface's TotalRecallDevice.
//
// Message thread, except getSoundPool and getSoundLibrary, which the
// components' jobs also call on the processor's job threads.

#include "editor/core/MachineDataObject.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::editor_core
{
class ComponentsModelInterface
{
public:
    // The parameters the components watch and write.
    struct Identifiers
    {
        juce::Identifier soundName;       // text, on a track's sound
        juce::Identifier soundTags;       // tag mask, on a track's sound
        juce::Identifier activeEditTrack; // the track the unit edits (0-based), on the settings
    };

    // The names of the 32 tags a stored sound carries, bit i = tag i.
    using SoundTagNames = std::array<const char*, 32>;

    virtual ~ComponentsModelInterface() = default;

    // The kit's sound tracks, numbered 0..getNumTracks() - 1.
    virtual int getNumTracks() const = 0;
    // A track's name on keys, buttons and pads ("TRK 1").
    virtual juce::String getTrackShortName(int track) const = 0;
    // The sound data object of a track; a track outside the kit gives the
    // nearest one.
    virtual MachineDataObject& getTrackSound(int track) = 0;
    // The data object that holds the active edit track, and what announces
    // each settings record the unit sends.
    virtual MachineDataObject& getSettings() = 0;
    virtual foundation::SafeChangeBroadcaster& getSettingsBroadcaster() = 0;
    virtual const Identifiers& getIdentifiers() const = 0;

    virtual SoundPool& getSoundPool() = 0;
    virtual SoundLibrary& getSoundLibrary() = 0;

    // Whether a sound of the machine type may run on the track (0-based);
    // false for an empty listing entry (255), an unknown type and a track
    // outside the kit.
    virtual bool machineRunsOnTrack(int machineType, int track) const = 0;

    // The model's names of its sounds' tags; none: the family's drum tags.
    virtual const SoundTagNames* getSoundTagNames() const { return nullptr; }

    // The model's pad of the MIDI pads for a track; the pads play the notes,
    // the pad only draws.
    virtual std::unique_ptr<juce::Button> createPadButton(int track) = 0;
};
} // namespace linqora::editor_core
