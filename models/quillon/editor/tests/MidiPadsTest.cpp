// The Quillon's pads strip on its processor: what a pad plays, which notes
// light which pad and when the pads show it, the row's layout, the sample
// names on the pads, their look and a picture of the strip.

#include "models/quillon/editor/PadButton.h"

#include "editor/components/header/PadFace.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::MidiPadsComponent;

// What the keyboard state passes on, as the processor would see it.
struct NoteRecorder : juce::MidiKeyboardState::Listener
{
    struct Note
    {
        bool on;
        int channel;
        int note;
        int velocity;
        bool operator==(const Note&) const = default;
    };
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        notes.push_back({true, channel, note, juce::MidiMessage::floatValueToMidiByte(velocity)});
    }
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        notes.push_back({false, channel, note, juce::MidiMessage::floatValueToMidiByte(velocity)});
    }
    std::vector<Note> take() { return std::exchange(notes, {}); }
    std::vector<Note> notes;
};
using Note = NoteRecorder::Note;
// 0.8 as the note's velocity byte.
constexpr int kPadVelocity = 102;

constexpr size_t kSettingsSlots = 0x046;

struct QuillonPadsTest : ::testing::Test
{
    QuillonPadsTest()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&look);
        usePadButtons(*rig.processor);
        pads = std::make_unique<MidiPadsComponent>(keyboard, *rig.processor, padsOptions());
        pads->setSize(800, 60);
        keyboard.addListener(&recorder);
    }
    ~QuillonPadsTest() override
    {
        keyboard.removeListener(&recorder);
        pads.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    juce::Button& pad(int i) { return *pads->pads[static_cast<size_t>(i)]; }
    PadButton& quillonPad(int i)
    {
        auto* button = dynamic_cast<PadButton*>(&pad(i));
        EXPECT_NE(button, nullptr) << "pad " << i << " is not the Quillon's";
        return *button;
    }
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The pads whose flag is set, and those shown pressed.
    std::vector<int> litPads() const
    {
        std::vector<int> lit;
        for (int i = 0; i < pads->getNumPads(); ++i)
            if (pads->isPadNoteOn(i))
                lit.push_back(i);
        return lit;
    }
    std::vector<int> downPads() const
    {
        std::vector<int> down;
        for (int i = 0; i < pads->getNumPads(); ++i)
            if (pads->pads[static_cast<size_t>(i)]->getState() == juce::Button::buttonDown)
                down.push_back(i);
        return down;
    }

    // The settings list slot `slot` with a sample of `hash`.
    void listSlot(int slot, uint32_t hash)
    {
        testing::WireImage image = testing::validSettings();
        const size_t at = kSettingsSlots + 16 * static_cast<size_t>(slot);
        image.u32(at, 1).u32(at + 4, hash).u32(at + 8, 44100).u32(at + 12, 4);
        ASSERT_TRUE(rig.processor->getSettings().updateFromDevice(*testing::decodeSettings(image)));
    }
    void setSlot(int track, int slot)
    {
        rig.processor->getKit().getSound(track).setValueFromMachine(Sound_SampleSlot, slot << 8, false);
    }

    widgets::LookAndFeelVostrel look;
    testing::QuillonRig rig;
    juce::MidiKeyboardState& keyboard = rig.processor->getKeyboardState();
    std::unique_ptr<MidiPadsComponent> pads;
    NoteRecorder recorder;
};

TEST_F(QuillonPadsTest, APadPlaysItsNoteOnTheFirstChannelAndLightsAtOnce)
{
    pad(3).setState(juce::Button::buttonDown);
    EXPECT_EQ(recorder.take(), (std::vector<Note>{{true, 1, 3, kPadVelocity}}));
    EXPECT_EQ(litPads(), std::vector<int>{3});
    EXPECT_EQ(downPads(), std::vector<int>{3});
    // The note comes back through the keyboard state: nothing more happens.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(downPads(), std::vector<int>{3});
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(keyboard.isNoteOn(1, 3));

    pad(3).setState(juce::Button::buttonOver);
    EXPECT_EQ(recorder.take(), (std::vector<Note>{{false, 1, 3, kPadVelocity}}));
    EXPECT_TRUE(litPads().empty());
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(downPads().empty());

    // Two held pads: each ends its own note only.
    pad(0).setState(juce::Button::buttonDown);
    pad(5).setState(juce::Button::buttonDown);
    pad(5).setState(juce::Button::buttonNormal);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(litPads(), std::vector<int>{0});
    EXPECT_EQ(downPads(), std::vector<int>{0});
    pad(0).setState(juce::Button::buttonNormal);
    EXPECT_EQ(recorder.take(), (std::vector<Note>{{true, 1, 0, kPadVelocity},
                                                  {true, 1, 5, kPadVelocity},
                                                  {false, 1, 5, kPadVelocity},
                                                  {false, 1, 0, kPadVelocity}}));
    EXPECT_FALSE(keyboard.isNoteOnForChannels(0xFFFF, 0));
}

TEST_F(QuillonPadsTest, TrackNotesLightTheirPadUntilTheLastOneEnds)
{
    struct Step
    {
        bool on;
        int channel;
        int note;
        std::vector<int> lit;
    };
    const Step steps[] = {
        {true, 4, 60, {3}},
        {true, 4, 108, {3}},
        {false, 4, 60, {3}},
        {false, 4, 108, {}},
        // Outside the pads' channels and outside the track range: nothing.
        {true, 9, 60, {}},
        {true, 9, 3, {}},
        {true, 2, 10, {}},
        {true, 2, 109, {}},
        // The keyboard's own pad notes and the track range's edges.
        {true, 8, 12, {7}},
        {true, 2, 5, {5, 7}},
        {false, 2, 5, {7}},
        {false, 8, 12, {}},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(std::to_string(s.channel) + "/" + std::to_string(s.note) + (s.on ? " on" : " off"));
        if (s.on)
            keyboard.noteOn(s.channel, s.note, 1.0f);
        else
            keyboard.noteOff(s.channel, s.note, 0.0f);
        EXPECT_EQ(litPads(), s.lit);
        // The pads show it once the message thread has its turn.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(downPads(), s.lit);
    }
    // None of that played a pad's note.
    for (const auto& note : recorder.take())
        EXPECT_NE(note.velocity, kPadVelocity) << note.channel << "/" << note.note;
}

TEST_F(QuillonPadsTest, EightPadsInOneRowOfEqualColumns)
{
    ASSERT_EQ(pads->getNumPads(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(pad(i).getName(), "pad" + juce::String(i));
        EXPECT_TRUE(pad(i).getTriggeredOnMouseDown());
        EXPECT_TRUE(pad(i).isVisible());
    }
    EXPECT_TRUE(pads->isOpaque());

    struct Case
    {
        int width, height;
        juce::Rectangle<int> first, last;
    };
    const Case cases[] = {
        {800, 60, {3, 0, 96, 56}, {703, 0, 96, 56}},
        // Rounded columns: the last one gets what is left, at most a column.
        {796, 40, {3, 0, 96, 36}, {703, 0, 92, 36}},
        {803, 40, {3, 0, 96, 36}, {703, 0, 96, 36}},
        {20, 3, {3, 0, 0, 0}, {20 + 3, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        pads->setSize(c.width, c.height);
        EXPECT_EQ(pad(0).getBounds(), c.first);
        EXPECT_EQ(pad(7).getBounds(), c.last);
    }
}

TEST_F(QuillonPadsTest, APadNamesItsTracksSampleOnceTheSettingsKnowIt)
{
    setSlot(0, 0);
    setSlot(1, 5);
    setSlot(2, 40);
    tick();
    // No record has listed the slots yet.
    EXPECT_EQ(quillonPad(0).getShownText(), "OFF");
    EXPECT_EQ(quillonPad(1).getShownText(), "5");
    EXPECT_EQ(quillonPad(2).getShownText(), "40");

    // The record lists slot 5's sample, whose name is not known yet, and
    // slot 40 as empty.
    constexpr uint32_t kHash = 0x5EED0005u;
    listSlot(5, kHash);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return quillonPad(2).getShownText() == "---"; }));
    EXPECT_EQ(quillonPad(1).getShownText(), "5");

    rig.processor->getSettings().getSampleInfoCache().storeName(static_cast<int>(kHash), "KICK HARD");
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return quillonPad(1).getShownText() == "KICK HARD"; }));
    EXPECT_EQ(quillonPad(0).getShownText(), "OFF");

    // The track's next slot.
    setSlot(1, 0);
    tick();
    EXPECT_EQ(quillonPad(1).getShownText(), "OFF");
}

TEST_F(QuillonPadsTest, APadPastTheKitFollowsTheLastTrack)
{
    auto extra = makePadButton(*rig.processor, 9);
    auto* padOfTrack9 = dynamic_cast<PadButton*>(extra.get());
    ASSERT_NE(padOfTrack9, nullptr);
    EXPECT_EQ(padOfTrack9->getName(), "pad9");
    setSlot(7, 0);
    tick();
    EXPECT_EQ(padOfTrack9->getShownText(), "OFF");
}

TEST_F(QuillonPadsTest, APadIsBrightOnlyWhilePressed)
{
    struct Case
    {
        bool highlighted, down;
        juce::uint32 fill, line;
    };
    using namespace editor_components;
    const Case cases[] = {{false, false, kPadIdleFill, kPadIdleLine},
                          {true, false, kPadIdleFill, kPadIdleLine},
                          {false, true, kPadIdleFill, kPadIdleLine},
                          {true, true, kPadPressedFill, kPadPressedLine}};
    auto& button = quillonPad(4);
    button.setSize(96, 56);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.highlighted) + std::to_string(c.down));
        juce::Image image(juce::Image::ARGB, 96, 56, true);
        juce::Graphics g(image);
        button.paintButton(g, c.highlighted, c.down);
        // Inside the outline, away from the text; the outline's middle.
        const auto fill = image.getPixelAt(8, 8), line = image.getPixelAt(48, 1);
        EXPECT_EQ(fill.getAlpha(), juce::Colour(c.fill).getAlpha());
        EXPECT_NEAR(fill.getRed(), juce::Colour(c.fill).getRed(), 2);
        EXPECT_EQ(line.getARGB(), c.line);
    }
}

TEST_F(QuillonPadsTest, Picture)
{
    constexpr uint32_t kHash = 0x5EED0005u;
    listSlot(5, kHash);
    rig.processor->getSettings().getSampleInfoCache().storeName(static_cast<int>(kHash), "KICK HARD");
    setSlot(0, 5);
    setSlot(1, 0);
    setSlot(2, 12);
    setSlot(3, 5);
    tick();
    keyboard.noteOn(4, 60, 1.0f);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    const auto image = testsupport::writeAndCheckPicture(*pads, juce::File(LINQORA_WIDGET_PICTURES), "midi-pads.png");
    // The lit pad is bright inside, the others show the strip's background.
    EXPECT_GT(image.getPixelAt(300 + 10, 10).getBrightness(), 0.4f);
    EXPECT_EQ(image.getPixelAt(200 + 10, 10), look.findColour(MidiPadsComponent::kBackgroundColourId));
    keyboard.noteOff(4, 60, 0.0f);
}
} // namespace
} // namespace linqora::quillon
