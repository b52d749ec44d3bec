#pragma once

// The pads, one per track of the model, each drawn by the model, that play
// each track's trigger note (note i for track i + 1, on MIDI channel 1) through the editor's keyboard state,
// the same one the on-screen keyboard and the processor use; and the
// on-screen keyboard drawn in the family's colours.
//
// A pad's flag says its note is held, whoever holds it: the pad itself, the
// keyboard (its trigger note), or any note of the model's track range (12 to
// 59 by default) on the track's own channel. The flag gates the pad's note-on
// and note-off, so a pad never starts a note that is already on, nor leaves
// one hanging; a model may also have the pads show it, as pressed.
//
// Threads: the components on the message thread; the keyboard state calls
// handleNoteOn / handleNoteOff on whatever thread passes it notes, and those
// only set and clear the atomic flags (and ask for the pads' update, which
// runs on the message thread).

#include "editor/core/processor/SynthAudioProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_components
{
// How a model's pads play and light; the defaults are the family's twelve
// drum tracks'.
struct MidiPadsOptions
{
    // 0: one pad per track of the model (none for a strip of factory pads).
    int pads = 0;
    // What the pads ask for; the keyboard state limits it to 127.
    float noteOnVelocity = 100.0f;
    float noteOffVelocity = 0.0f;
    // The notes on a track's own channel that light its pad, both included.
    int lowestTrackNote = 12;
    int highestTrackNote = 59;
    // Notes on a channel above this one touch no pad at all.
    int highestChannel = 16;
    // A pad's bounds in its column: moved by x, y, grown by width, height.
    int padX = 5;
    int padY = 4;
    int padWidthChange = -8;
    int padHeightChange = -8;
    // Whether a lit pad is shown pressed: the buttons follow the flags on the
    // message thread, after the notes that changed them.
    bool showLitPads = false;
    // Whether the background colour covers the whole strip.
    bool opaque = false;
};

class MidiPadsComponent : public juce::Component,
                          public juce::Button::Listener,
                          public juce::MidiKeyboardState::Listener,
                          public juce::SettableTooltipClient,
                          public juce::AsyncUpdater
{
public:
    // One pad per MIDI channel at most: a track's own notes light its pad.
    static constexpr int kMaxPads = 16;
    static constexpr int kPadChannel = 1;
    static constexpr int kBackgroundColourId = 0x2000100;

    // Makes the pad of a track (0-based).
    using PadFactory = std::function<std::unique_ptr<juce::Button>(int track)>;

    // The model's pads (ComponentsModelInterface::createPadButton).
    MidiPadsComponent(juce::MidiKeyboardState& keyboardState, editor_core::SynthAudioProcessor& processor,
                      MidiPadsOptions options = {});
    // The pads a model makes itself, options.pads of them (up to kMaxPads).
    MidiPadsComponent(juce::MidiKeyboardState& keyboardState, const PadFactory& makePad, MidiPadsOptions options);
    ~MidiPadsComponent() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button*) override {}
    void buttonStateChanged(juce::Button* button) override;
    void handleNoteOn(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void handleAsyncUpdate() override;

    bool isPadNoteOn(int pad) const { return pad >= 0 && pad < padCount && padNoteOn[static_cast<size_t>(pad)].load(); }
    int getNumPads() const noexcept { return padCount; }

    std::vector<std::unique_ptr<juce::Button>> pads;

private:
    bool anyTrackNoteHeld(const juce::MidiKeyboardState& state, int channel) const;
    void padsChanged();

    const MidiPadsOptions options;
    int padCount = 0;
    std::array<std::atomic<bool>, kMaxPads> padNoteOn{};
    juce::MidiKeyboardState& keyboardState;
};

class VostrelMidiKeyboardComponent : public juce::MidiKeyboardComponent
{
public:
    using juce::MidiKeyboardComponent::MidiKeyboardComponent;

    void drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                       juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                       juce::Colour noteFillColour) override;
};
} // namespace linqora::editor_components
