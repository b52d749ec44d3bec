/*
 * Turns presses of a row of buttons into notes of a shared keyboard state, and notes from that
 * state into one flag per button; it also paints the keys of a piano keyboard. A press goes
 * through buttonStateChanged to the keyboard state, which calls back into handleNoteOn like it
 * does for a note from elsewhere. The note handlers change only atomic flags, and
 * handleAsyncUpdate later copies those flags to the buttons on the message thread when the options
 * ask for it.
 */
#include "editor/components/header/MidiPadsComponent.h"

#include "editor/components/ComponentsModel.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::editor_components
{
namespace
{
MidiPadsOptions withModelPadCount(MidiPadsOptions options, editor_core::ComponentsModelInterface& model)
{
    // A positive count from the caller wins; zero or less takes the model's number of tracks.
    if (options.pads <= 0)
        options.pads = model.getNumTracks();
    return options;
}
} // namespace

// The factory holds the model by reference, which is enough because the other constructor calls it
// only while building the pads and does not keep it.
MidiPadsComponent::MidiPadsComponent(juce::MidiKeyboardState& state, editor_core::SynthAudioProcessor& processor,
                                     MidiPadsOptions padOptions)
    : MidiPadsComponent(
        state, [&model = componentsModelOf(processor)](int track) { return model.createPadButton(track); },
        withModelPadCount(padOptions, componentsModelOf(processor)))
{
}

MidiPadsComponent::MidiPadsComponent(juce::MidiKeyboardState& state, const PadFactory& makePad,
                                     MidiPadsOptions padOptions)
    : options(padOptions), keyboardState(state)
{
    // The clamp keeps each pad index inside padNoteOn, whose size is kMaxPads, and makes a
    // negative count an empty strip.
    padCount = std::clamp(options.pads, 0, kMaxPads);
    for (int i = 0; i < padCount; ++i)
    {
        auto pad = makePad(i);
        addAndMakeVisible(*pad);
        pad->setTriggeredOnMouseDown(true);
        pad->addListener(this);
        pads.push_back(std::move(pad));
    }
    // The keyboard state takes its lock to add and remove a listener.
    keyboardState.addListener(this);
    setOpaque(options.opaque);
}

MidiPadsComponent::~MidiPadsComponent()
{
    // The listener goes first: once it is removed no further note can trigger an update, so the
    // cancel after it clears the last one pending.
    keyboardState.removeListener(this);
    cancelPendingUpdate();
}

// Asks the keyboard state itself rather than counting notes, so repeated note-ons or note-offs
// cannot put the answer out of step. An empty range, lowest above highest, answers false.
bool MidiPadsComponent::anyTrackNoteHeld(const juce::MidiKeyboardState& state, int channel) const
{
    for (int note = options.lowestTrackNote; note <= options.highestTrackNote; ++note)
        if (state.isNoteOn(channel, note))
            return true;
    return false;
}

void MidiPadsComponent::padsChanged()
{
    if (options.showLitPads)
        triggerAsyncUpdate();
}

void MidiPadsComponent::buttonStateChanged(juce::Button* button)
{
    for (int i = 0; i < padCount; ++i)
    {
        if (pads[static_cast<size_t>(i)].get() != button)
            continue;
        auto& held = padNoteOn[static_cast<size_t>(i)];
        if (button->getState() == juce::Button::buttonDown)
        {
            // The exchange sets the flag and tells its old value in one atomic step, since a note
            // handler on another thread may change it at the same moment. The note-on calls
            // handleNoteOn on this object, which sets the same flag again without harm.
            if (! held.exchange(true))
                keyboardState.noteOn(kPadChannel, i, options.noteOnVelocity);
        }
        else if (held.exchange(false))
        {
            keyboardState.noteOff(kPadChannel, i, options.noteOffVelocity);
        }
        return;
    }
}

void MidiPadsComponent::handleNoteOn(juce::MidiKeyboardState* source, int channel, int note, float)
{
    if (channel > options.highestChannel)
        return;
    // The note number is tested before the channel, so trigger notes take precedence over track
    // notes. With 12 pads, note 5 sets pad 5 on whichever channel it arrives, up to
    // highestChannel; note 36 on channel 3 falls to the second branch and sets pad 2.
    if (note >= 0 && note < padCount)
    {
        padNoteOn[static_cast<size_t>(note)] = true;
        padsChanged();
    }
    else if (note >= options.lowestTrackNote && note <= options.highestTrackNote && channel >= 1
             && channel <= padCount && anyTrackNoteHeld(*source, channel))
    {
        padNoteOn[static_cast<size_t>(channel - 1)] = true;
        padsChanged();
    }
}

void MidiPadsComponent::handleNoteOff(juce::MidiKeyboardState* source, int channel, int note, float)
{
    if (channel > options.highestChannel)
        return;
    // A trigger note clears its pad at once, while a track note clears it only when no other note
    // of the range is held on that channel. With 36 and 40 held on channel 3, releasing 36 leaves
    // pad 2 set and releasing 40 then clears it.
    if (note >= 0 && note < padCount)
    {
        padNoteOn[static_cast<size_t>(note)] = false;
        padsChanged();
    }
    else if (note >= options.lowestTrackNote && note <= options.highestTrackNote && channel >= 1
             && channel <= padCount && ! anyTrackNoteHeld(*source, channel))
    {
        padNoteOn[static_cast<size_t>(channel - 1)] = false;
        padsChanged();
    }
}

// Reads the flags as they are when it runs, so several notes that arrive before it need only one
// pass.
void MidiPadsComponent::handleAsyncUpdate()
{
    // Each new state agrees with the pad's flag, so buttonStateChanged plays
    // nothing for it.
    for (int i = 0; i < padCount; ++i)
        pads[static_cast<size_t>(i)]->setState(isPadNoteOn(i) ? juce::Button::buttonDown
                                                              : juce::Button::buttonNormal);
}

void MidiPadsComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

void MidiPadsComponent::resized()
{
    const int w = getWidth();
    if (padCount == 0)
        return;
    // Columns have a whole number of pixels and the clamp below absorbs the rounding. For 12 pads
    // in 500 pixels a cell is 42: eleven take 462 and the last gets the remaining 38. In 100
    // pixels a cell is 8 and 4 pixels stay free at the right.
    const int cell = static_cast<int>(std::lround(static_cast<double>(w) / padCount));
    int x = 0;
    for (auto& pad : pads)
    {
        const int width = std::clamp(cell, 0, std::max(w - x, 0));
        // With the default options a 42-pixel column holds a pad 34 wide that starts 5 pixels in;
        // the lower limits keep a small strip from giving negative sizes.
        pad->setBounds(x + options.padX, options.padY, std::max(width + options.padWidthChange, 0),
                       std::max(getHeight() + options.padHeightChange, 0));
        x += width;
    }
}

void VostrelMidiKeyboardComponent::drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area,
                                                 bool isDown, bool, juce::Colour, juce::Colour)
{
    const auto r = area.toNearestInt();
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour(juce::Colour(0xfff0f0f0));
    g.fillRect(r);
    g.setColour(juce::Colour(0xff1f1f1f));
    // One pixel wider than the key, so its right line falls on the left line of the next key and
    // the two share it.
    g.drawRect(x, y, w + 1, h, 1);
    if (isDown)
    {
        g.setColour(juce::Colour(0x801f1f1f));
        g.fillRect(x + 1, y + 1, w - 1, std::max(h - 2, 0));
    }
    const auto text = getWhiteNoteText(note);
    if (text.isNotEmpty())
    {
        g.setColour(juce::Colour(0xff1f1f1f));
        g.setFont(juce::Font("Grotesk Text 65", 10.0f, juce::Font::plain).withPointHeight(widgets::fontPointHeightOf(*this)));
        g.drawText(text, juce::Rectangle<int>(x + 1, y, std::max(w - 1, 0), std::max(h - 2, 0)),
                   juce::Justification::centredBottom, false);
    }
}

void VostrelMidiKeyboardComponent::drawBlackNote(int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                                 bool, juce::Colour)
{
    const auto r = area.toNearestInt();
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour(juce::Colour(0xff1e1e1e));
    g.fillRect(r);
    g.setColour(juce::Colour(0xff2b2b2b));
    // The lighter face starts one row down and ends 7 rows above the bottom, which leaves a dark
    // front edge: for a key 60 high it covers 52 rows.
    g.fillRect(x, y + 1, w, std::max(h - 8, 0));
    g.setColour(juce::Colour(0xff1e1e1e));
    g.drawRect(x, y, w + 1, h, 1);
    if (isDown)
    {
        g.setColour(juce::Colour(0x80f0f0f0));
        g.fillRect(x + 1, y + 1, std::max(w - 2, 0), std::max(h - 2, 0));
    }
}
} // namespace linqora::editor_components
