/*
 * Checks how the header's pads and the on-screen keyboard work on a shared
 * juce::MidiKeyboardState. A pressed pad switches a note on in that state, the pads in turn read
 * from it whether they count as held, and NoteRecorder listens to it to list what came through.
 * Notes from elsewhere therefore affect the pads as much as the mouse does. The remaining tests
 * cover the pads' captions and layout, and the colours of free and held keys.
 */
#include "editor/components/header/MidiPadsComponent.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/WembelPadButton.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
// What the keyboard state passes on, as the processor would see it.
struct NoteRecorder : juce::MidiKeyboardState::Listener
{
    struct Note
    {
        bool on;
        int channel;
        int note;
        int velocity;
        // The defaulted comparison lets a whole recorded sequence be checked against an expected
        // list, order included.
        bool operator==(const Note&) const = default;
    };
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        // Velocity is kept as the MIDI byte, so a full 1.0 is listed as 127.
        notes.push_back({true, channel, note, juce::MidiMessage::floatValueToMidiByte(velocity)});
    }
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float) override
    {
        // The release velocity is dropped and listed as 0, so the expected lists do not depend on
        // it.
        notes.push_back({false, channel, note, 0});
    }
    std::vector<Note> notes;
};

// Member order matters: pads is built from the keyboard state and the rig's processor, so both are
// declared before it. The recorder is destroyed first and is therefore taken off the keyboard in
// TearDown.
struct PadsFixture : ::testing::Test
{
    void SetUp() override
    {
        keyboard.addListener(&recorder);
        pads.setSize(600, 60);
    }
    void TearDown() override { keyboard.removeListener(&recorder); }

    juce::Button& pad(int i) { return *pads.pads[static_cast<size_t>(i)]; }

    pembrak::testing::PembrakRig rig;
    juce::MidiKeyboardState keyboard;
    MidiPadsComponent pads{keyboard, *rig.processor};
    NoteRecorder recorder;
};

TEST_F(PadsFixture, APadPlaysItsTrackNoteUntilReleasedOrLeft)
{
    using Note = NoteRecorder::Note;
    // Being pressed twice in a row starts one note, not two.
    pad(2).setState(juce::Button::buttonDown);
    pad(2).setState(juce::Button::buttonDown);
    EXPECT_TRUE(pads.isPadNoteOn(2));
    // Going from down to over is a release on the pad and ends the note, and the step to normal
    // adds nothing. Pad 5 goes straight to normal, as when the mouse leaves it, and ends its note
    // as well.
    pad(2).setState(juce::Button::buttonOver);
    pad(2).setState(juce::Button::buttonNormal);
    pad(5).setState(juce::Button::buttonDown);
    pad(5).setState(juce::Button::buttonNormal);
    // A pad's trigger note is its own index on channel 1 at full velocity.
    EXPECT_EQ(recorder.notes, (std::vector<Note>{{true, 1, 2, 127}, {false, 1, 2, 0}, {true, 1, 5, 127},
                                                 {false, 1, 5, 0}}));
    // The mask 0xFFFF covers all 16 channels, so note 2 is left hanging on none of them.
    EXPECT_FALSE(keyboard.isNoteOnForChannels(0xFFFF, 2));
}

TEST_F(PadsFixture, NotesFromElsewhereGateThePads)
{
    using Note = NoteRecorder::Note;
    // The keyboard's trigger note: the pad starts no second one and ends it.
    keyboard.noteOn(1, 2, 0.5f);
    EXPECT_TRUE(pads.isPadNoteOn(2));
    // The note started above was recorded too; it is cleared so that the list shows what the pad
    // itself adds.
    recorder.notes.clear();
    pad(2).setState(juce::Button::buttonDown);
    EXPECT_TRUE(recorder.notes.empty());
    pad(2).setState(juce::Button::buttonNormal);
    EXPECT_EQ(recorder.notes, (std::vector<Note>{{false, 1, 2, 0}}));

    // Notes on a track's channel hold its pad until the last of them ends.
    struct Step
    {
        bool on;
        int channel;
        int note;
        int pad;
        bool held;
    };
    // Channel n belongs to pad n - 1, so channel 5 holds pad 4 until both 36 and 40 have ended.
    // Note 59 holds a pad while 60 and 61 do not. Channel 13 is past the twelve tracks and must
    // not hold the last pad, 11.
    const Step steps[] = {
        {true, 5, 36, 4, true},   {true, 5, 40, 4, true},  {false, 5, 36, 4, true}, {false, 5, 40, 4, false},
        {true, 5, 60, 4, false},  {true, 13, 36, 12 - 1, false}, {true, 7, 61, 6, false}, {true, 7, 59, 6, true},
        {false, 7, 59, 6, false},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(std::to_string(s.channel) + "/" + std::to_string(s.note));
        if (s.on)
            keyboard.noteOn(s.channel, s.note, 1.0f);
        else
            keyboard.noteOff(s.channel, s.note, 0.0f);
        EXPECT_EQ(pads.isPadNoteOn(s.pad), s.held);
    }
}

TEST_F(PadsFixture, PadsShowTheTrackThenItsMachineAndFillTheirCells)
{
    ASSERT_EQ(pads.getNumPads(), 12);
    // A pad of another type gives a telling text instead of a null access, so the failed
    // comparison explains itself.
    const auto caption = [&](int i) {
        auto* pad = dynamic_cast<pembrak::WembelPadButton*>(pads.pads[static_cast<size_t>(i)].get());
        return pad != nullptr ? pad->machineCaption : juce::String("not the Pembrak's pad");
    };
    EXPECT_EQ(caption(0), "TRK 1");
    EXPECT_EQ(caption(11), "TRK 12");
    EXPECT_EQ(pads.pads[0]->getName(), "pad0");
    EXPECT_TRUE(pads.pads[0]->getTriggeredOnMouseDown());
    rig.processor->getWembelInterface().getKit().getSound(0).setValueFromMachine(pembrak::Sound_MachineType, 8, false);
    // The captions are refreshed from this timer. Calling its callback directly spares the test a
    // wait for the timer to fire.
    rig.processor->getMachineDataUpdateTimer().timerCallback();
    EXPECT_EQ(caption(0), "BD HARD");
    // Twelve cells share 600, so each is 50 wide. A pad starts 5 into its cell and 4 down, and is
    // 8 smaller than the cell both ways: 42 by 52.
    EXPECT_EQ(pads.pads[0]->getBounds(), juce::Rectangle<int>(5, 4, 42, 52));
    EXPECT_EQ(pads.pads[11]->getBounds(), juce::Rectangle<int>(11 * 50 + 5, 4, 42, 52));
    pads.setSize(100, 6);
    // At 100 by 6 a cell is 100 / 12 = 8 wide in whole numbers, which leaves a width of 0. The
    // height would be 6 - 8 = -2 and has to end at 0, not below.
    EXPECT_EQ(pads.pads[0]->getBounds(), juce::Rectangle<int>(5, 4, 0, 0));
    EXPECT_EQ(pads.pads[11]->getBounds().getX(), 11 * 8 + 5);
}
TEST(VostrelMidiKeyboard, KeysTakeTheFamilysFillsAndHeldKeysAreShaded)
{
    juce::MidiKeyboardState state;
    VostrelMidiKeyboardComponent keyboard(state, juce::MidiKeyboardComponent::horizontalKeyboard);
    // One octave from 60 is enough: it holds the white key 62 and the black key 61 that are
    // probed.
    keyboard.setAvailableRange(60, 72);
    keyboard.setLowestVisibleKey(60);
    keyboard.setSize(300, 80);
    // Takes a new snapshot on each call, so the pixel reflects the notes held at that moment. The
    // fraction runs from the top of the key to its bottom.
    const auto fillOf = [&keyboard](int note, float heightFraction) {
        const auto snapshot = keyboard.createComponentSnapshot(keyboard.getLocalBounds(), true, 1.0f);
        const auto key = keyboard.getRectangleForKey(note);
        return snapshot.getPixelAt(juce::roundToInt(key.getCentreX()),
                                   juce::roundToInt(key.getY() + key.getHeight() * heightFraction));
    };
    struct Probe
    {
        const char* what;
        int note;
        float at;
        juce::uint32 up;
    };
    // A white key below the black ones, a black key's face and its lower band.
    const Probe probes[] = {{"white key", 62, 0.8f, 0xfff0f0f0}, {"black key face", 61, 0.3f, 0xff2b2b2b},
                            {"black key band", 61, 0.97f, 0xff1e1e1e}};
    for (const auto& p : probes)
    {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(fillOf(p.note, p.at).getARGB(), p.up);
        state.noteOn(1, p.note, 1.0f);
        const auto down = fillOf(p.note, p.at);
        // The note ends before the next probe, which needs its key free for the first colour.
        state.noteOff(1, p.note, 0.0f);
        // Held: half of the key's opposite shade over its fill.
        const auto shaded = juce::Colour(p.up).interpolatedWith(p.note == 62 ? juce::Colour(0xff1f1f1f)
                                                                             : juce::Colour(0xfff0f0f0), 0.5f);
        // The band at the foot of the black key is checked in its free state alone. For the other
        // two the blend of white gives (240 + 31) / 2, about 136, and of black (43 + 240) / 2,
        // about 142.
        if (p.at < 0.9f)
        {
            // The expected shades are greys with equal red, green and blue, so red stands for all
            // three. The margin of 3 allows for rounding in the blend.
            EXPECT_NEAR(down.getRed(), shaded.getRed(), 3);
        }
    }
}

} // namespace
} // namespace linqora::editor_components
