// The Quillon II's pads on its processor: the sound's name from the unit
// after a tick (and nothing else of the sound), the face lit only while
// pressed, the name's fitting and the texts' areas, the strip playing the
// processor's keyboard state, and a picture of the strip.

#include "models/quillon2/editor/panels/PadButton.h"

#include "editor/components/header/PadFace.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/RepaintCounter.h"
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::MidiPadsComponent;
using testing::Quillon2Rig;
using widgets::testing::RepaintCounter;
using R = juce::Rectangle<int>;

// Far more text than two lines of a pad can hold, so it forces the cut with dots wherever it is
// laid out.
const juce::String kLongName = "A VERY LONG SOUND NAME THAT GOES ON AND ON AND ON WITHOUT ANY END IN SIGHT";

// Compares channel by channel, because a translucent pixel read back from a premultiplied image
// can come out a step or so off the colour that was painted. A wanted colour with alpha 0 matches
// on alpha alone, since the red, green and blue of a fully transparent pixel carry no meaning.
bool near(juce::Colour seen, juce::uint32 wanted, int tolerance = 2)
{
    const juce::Colour b(wanted);
    if (b.getAlpha() == 0)
        return seen.getAlpha() == 0;
    const auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(seen.getAlpha(), b.getAlpha()) && close(seen.getRed(), b.getRed())
           && close(seen.getGreen(), b.getGreen()) && close(seen.getBlue(), b.getBlue());
}

// Calls paintButton directly, so the test picks both flags itself, whatever the mouse or the
// button's own state. The image starts cleared to transparent, which lets alpha show what the pad
// painted. The pad needs a size first.
juce::Image paintedPad(PadButton& pad, bool highlighted, bool down)
{
    juce::Image image(juce::Image::ARGB, pad.getWidth(), pad.getHeight(), true);
    juce::Graphics g(image);
    pad.paintButton(g, highlighted, down);
    return image;
}

// The most opaque pixel of an area: the core of a glyph drawn there.
juce::Colour inkOf(const juce::Image& image, R area)
{
    // Starts transparent and is replaced only by a strictly higher alpha, so an area with nothing
    // drawn, or an empty one, gives alpha 0, and of equally opaque pixels the first found wins.
    juce::Colour ink(0u);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > ink.getAlpha())
                ink = image.getPixelAt(x, y);
    return ink;
}

struct PadTest : ::testing::Test
{
    // The look is a member, so it is fully built before this body runs, and the destructor's body
    // takes it back out as the default before the member dies. Swapping these would leave the
    // default pointing at a dead object.
    PadTest() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~PadTest() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    // Writes the name as if the unit had sent it. A pad does not show it until the next
    // rig.tick().
    void nameFromUnit(int track, const std::string& name)
    {
        rig.sound(track).setStringValueFromMachine(Sound_Name, name);
    }

    widgets::LookAndFeelVostrel look;
    Quillon2Rig rig;
};

TEST_F(PadTest, ShowsItsSoundsNameAfterATick)
{
    nameFromUnit(3, "KICK 909");
    // Built after the name has arrived, yet still without a name until the tick: construction
    // alone does not fetch it.
    PadButton pad(*rig.processor, rig.sound(3), Sound_Name, 3);
    EXPECT_EQ(pad.getName(), "pad3");
    EXPECT_EQ(pad.getTrackLabel(), "T4");
    EXPECT_TRUE(pad.getSoundName().isEmpty());
    rig.tick();
    EXPECT_EQ(pad.getSoundName(), "KICK 909");
    nameFromUnit(3, "SNARE");
    // A neighbouring sound changes in the same tick, to catch a pad that takes names from the
    // wrong track.
    nameFromUnit(4, "HAT");
    rig.tick();
    EXPECT_EQ(pad.getSoundName(), "SNARE");

    auto made = makePadButton(*rig.processor, rig.sound(15), 15);
    auto* last = dynamic_cast<PadButton*>(made.get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getName(), "pad15");
    EXPECT_EQ(last->getTrackLabel(), "T16");
    nameFromUnit(15, "BASS");
    rig.tick();
    EXPECT_EQ(last->getSoundName(), "BASS");
}

// The sound keeps one text, its name; a second one, as a later sound
// record might add, stands for "any other text of the sound".
TEST_F(PadTest, AnotherTextOfTheSoundDoesNotRepaint)
{
    const juce::Identifier otherText("Sound_Comment");
    auto& sound = rig.sound(2);
    // Added before the pad is built, so the pad meets a sound that already has both texts.
    sound.addStringParameter(otherText, "");
    PadButton pad(*rig.processor, sound, Sound_Name, 2);
    pad.setBounds(0, 0, 60, 40);
    pad.setVisible(true);
    auto* counter = new RepaintCounter;
    pad.setCachedComponentImage(counter); // the pad owns it
    rig.tick();
    // The first tick brings the pad its initial name and may repaint it, so counting starts only
    // after that.
    counter->count = 0;

    sound.setStringValueFromMachine(otherText, "COMMENT");
    rig.tick();
    // Told directly, as a listener watching more texts would be.
    pad.valueChanged(&sound, otherText, "COMMENT");
    EXPECT_EQ(counter->count, 0);
    // The name the sound holds when none was sent; the comment text has not replaced it.
    EXPECT_EQ(pad.getSoundName(), "NEW PRESET");

    // The counter-check: a change of the name itself does reach the counter, so the zero above is
    // not just a counter that sees nothing.
    nameFromUnit(2, "TOM");
    rig.tick();
    EXPECT_GT(counter->count, 0);
    EXPECT_EQ(pad.getSoundName(), "TOM");
}

TEST_F(PadTest, TheFaceIsWhiteAndTranslucentOnlyWhilePressedAndHovered)
{
    using namespace editor_components;
    struct Case
    {
        bool highlighted, down;
        juce::uint32 fill, line;
    };
    // Both flags are needed for the pressed colours; down without highlighted, as when the mouse
    // is dragged off the pad, stays idle.
    const Case cases[] = {{false, false, kPadIdleFill, kPadIdleLine},
                          {true, false, kPadIdleFill, kPadIdleLine},
                          {false, true, kPadIdleFill, kPadIdleLine},
                          {true, true, kPadPressedFill, kPadPressedLine}};
    PadButton pad(*rig.processor, rig.sound(0), Sound_Name, 0);
    pad.setSize(60, 40);
    const auto label = PadButton::textAreas(60, 40).label;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "highlighted " << c.highlighted << " down " << c.down);
        const auto image = paintedPad(pad, c.highlighted, c.down);
        // No tick has run, so the pad has no name and no glyph can cover this point. The label
        // starts at row 26 (4 + 32 - 10), well below row 12, so this reads the bare face, and row
        // 1 below reads the outline.
        EXPECT_TRUE(near(image.getPixelAt(30, 12), c.fill)) << image.getPixelAt(30, 12).toDisplayString(true);
        EXPECT_TRUE(near(image.getPixelAt(30, 1), c.line)) << image.getPixelAt(30, 1).toDisplayString(true);
        // The label is drawn in the outline's colour.
        const auto ink = inkOf(image, label);
        // Glyph edges are blended, so alpha is set aside on both sides and only the colour is
        // compared, with a wider tolerance for what premultiplying loses.
        EXPECT_TRUE(near(ink.withAlpha(1.0f), c.line | 0xFF000000u, 8)) << ink.toDisplayString(true);
    }
}

TEST_F(PadTest, TheTextsTakeTheInnerAreaAndItsBottomRows)
{
    struct Case
    {
        int width, height;
        R name, label;
    };
    // The inner area is the pad less 4 pixels on each side, and the label takes its bottom 10 rows
    // or all of it if lower. For 71 x 56 that is 63 x 48, with the label at 4 + 48 - 10 = 42. At
    // 40 x 16 only 8 rows remain, so both areas coincide. At 0 x 0 the size stops at zero instead
    // of going to -8.
    const Case cases[] = {{40, 16, {4, 4, 32, 8}, {4, 4, 32, 8}},
                          {71, 56, {4, 4, 63, 48}, {4, 42, 63, 10}},
                          {8, 18, {4, 4, 0, 10}, {4, 4, 0, 10}},
                          {0, 0, {4, 4, 0, 0}, {4, 4, 0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const auto areas = PadButton::textAreas(c.width, c.height);
        EXPECT_EQ(areas.name, c.name) << areas.name.toString();
        EXPECT_EQ(areas.label, c.label) << areas.label.toString();
    }
}

TEST_F(PadTest, ALongNameIsCutOnItsSecondLine)
{
    struct Case
    {
        juce::String name;
        size_t lines;
        bool cut;
    };
    // A pad high enough for four lines of the font.
    const R area = PadButton::textAreas(80, 72).name;
    const juce::Font font;
    for (const auto& c : {Case{"KICK", 1, false}, Case{kLongName, 2, true}})
    {
        SCOPED_TRACE(c.name);
        auto glyphs = PadButton::layOutName(c.name, area, font);
        ASSERT_GT(glyphs.getNumGlyphs(), 3);
        // Glyphs of one line share a baseline, so the number of distinct values is the number of
        // lines.
        std::set<float> baselines;
        juce::String shown;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            const auto& glyph = glyphs.getGlyph(i);
            baselines.insert(glyph.getBaselineY());
            shown += juce::String::charToString(glyph.getCharacter());
            // Half a pixel of slack at either side allows for fractional glyph positions.
            EXPECT_GE(glyph.getLeft(), static_cast<float>(area.getX()) - 0.5f) << i;
            EXPECT_LE(glyph.getRight(), static_cast<float>(area.getRight()) + 0.5f) << i;
        }
        EXPECT_EQ(baselines.size(), c.lines) << shown;
        EXPECT_EQ(shown.endsWith("..."), c.cut) << shown;
    }
}

TEST_F(PadTest, AnEmptyNameLeavesOnlyTheLabel)
{
    PadButton pad(*rig.processor, rig.sound(1), Sound_Name, 1);
    pad.setSize(80, 50);
    // Here the label starts at row 36 (4 + 42 - 10), so the area checked above it covers rows 6 to
    // 35.
    const auto areas = PadButton::textAreas(80, 50);
    // Inside the outline, above the label's rows.
    const R aboveLabel(6, 6, 68, areas.label.getY() - 6);
    EXPECT_EQ(PadButton::layOutName({}, areas.name, juce::Font()).getNumGlyphs(), 0);
    // Painted before any tick, so the pad has not yet picked up a name. Alpha 0 above the label
    // also relies on the idle face being fully transparent.
    const auto empty = paintedPad(pad, false, false);
    EXPECT_EQ(inkOf(empty, aboveLabel).getAlpha(), 0);
    EXPECT_GT(inkOf(empty, areas.label).getAlpha(), 200);

    nameFromUnit(1, "SNARE");
    rig.tick();
    EXPECT_GT(inkOf(paintedPad(pad, false, false), aboveLabel).getAlpha(), 200);
}

// What the keyboard state hands the processor for its next block.
std::vector<juce::MidiMessage> takeMidi(juce::MidiKeyboardState& keyboard)
{
    juce::MidiBuffer buffer;
    // The last argument adds the notes queued by noteOn and noteOff calls to the buffer and
    // empties the queue, so a second call returns only what came after the first. A block of one
    // sample puts them all at position 0, in order.
    keyboard.processNextMidiBuffer(buffer, 0, 1, true);
    std::vector<juce::MidiMessage> messages;
    for (const auto metadata : buffer)
        messages.push_back(metadata.getMessage());
    return messages;
}

// The base class is complete before these members are built, so the strip is created with the look
// already set as default, and it is destroyed before the rig whose processor and keyboard it uses.
struct PadsStripTest : PadTest
{
    PadsStripTest()
    {
        // Drops anything queued while the strip was set up, so a test's first takeMidi sees only
        // its own notes.
        takeMidi(keyboard);
        pads->setSize(1200, 60);
    }

    // The cast to a reference throws if the strip holds another kind of pad, which fails the test
    // at once. The index is not checked.
    PadButton& pad(int i) { return dynamic_cast<PadButton&>(*pads->pads[static_cast<size_t>(i)]); }

    // Declared before the strip, because members are initialised in that order and the strip's
    // initialiser uses this reference.
    juce::MidiKeyboardState& keyboard = rig.processor->getKeyboardState();
    // The strip as the window builds it: through the processor's components
    // model, once it makes the Quillon II's pads.
    std::unique_ptr<MidiPadsComponent> pads = [this] {
        usePadButtons(*rig.processor);
        return std::make_unique<MidiPadsComponent>(keyboard, *rig.processor, padsOptions());
    }();
};

TEST_F(PadsStripTest, SixteenPadsOneOnEachTracksSound)
{
    // Fatal on a mismatch, since the loops below index sixteen pads without a check.
    ASSERT_EQ(pads->getNumPads(), 16);
    for (int track = 0; track < 16; ++track)
        nameFromUnit(track, "SOUND " + std::to_string(track + 1));
    rig.tick();
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pad(i).getName(), "pad" + juce::String(i));
        EXPECT_EQ(pad(i).getSoundName(), "SOUND " + juce::String(i + 1));
        EXPECT_EQ(pads->getIndexOfChildComponent(&pad(i)), i);
        EXPECT_TRUE(pad(i).isVisible());
    }
}

TEST_F(PadsStripTest, APadPlaysItsNoteOnTheFirstChannel)
{
    // The velocities the pad asks for, as the keyboard state's listeners
    // hear them.
    struct Heard : juce::MidiKeyboardState::Listener
    {
        // Registers for its own lifetime only; it is a local of the test, so it is gone before the
        // keyboard state. The calls arrive directly from noteOn and noteOff, with no message loop
        // to run.
        explicit Heard(juce::MidiKeyboardState& state) : keyboard(state) { keyboard.addListener(this); }
        ~Heard() override { keyboard.removeListener(this); }
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float velocity) override { on.push_back(velocity); }
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float velocity) override { off.push_back(velocity); }
        juce::MidiKeyboardState& keyboard;
        std::vector<float> on, off;
    } heard{keyboard};
    // 0.8 as the keyboard state makes it a velocity byte: 101.6, rounded.
    constexpr juce::uint8 kVelocity = 102;
    // Changing the button's state is enough to play: the strip turns it into a note in the same
    // call, so the MIDI can be taken right away.
    pad(3).setState(juce::Button::buttonDown);
    auto midi = takeMidi(keyboard);
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_TRUE(midi[0].isNoteOn());
    EXPECT_EQ(midi[0].getChannel(), 1);
    EXPECT_EQ(midi[0].getNoteNumber(), 3);
    EXPECT_EQ(midi[0].getVelocity(), kVelocity);

    pad(3).setState(juce::Button::buttonNormal);
    midi = takeMidi(keyboard);
    ASSERT_EQ(midi.size(), 1u);
    EXPECT_TRUE(midi[0].isNoteOff());
    EXPECT_EQ(midi[0].getChannel(), 1);
    EXPECT_EQ(midi[0].getNoteNumber(), 3);
    // The mask has a bit for each of the sixteen channels, so the note must be held on none of
    // them.
    EXPECT_FALSE(keyboard.isNoteOnForChannels(0xFFFF, 3));
    EXPECT_EQ(heard.on, std::vector<float>{0.8f});
    EXPECT_EQ(heard.off, std::vector<float>{0.8f});
}

TEST_F(PadsStripTest, ATracksNotesLightItsPad)
{
    // The channel chooses the pad, whatever the note: channel 16 with note 60 lights pad 15,
    // channel 2 lights pad 1.
    keyboard.noteOn(16, 60, 1.0f);
    keyboard.noteOn(2, 1, 1.0f);
    // The strip follows incoming notes through queued messages, so these must be delivered before
    // its state is read, here and again after the notes end.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_TRUE(pads->isPadNoteOn(15));
    EXPECT_TRUE(pads->isPadNoteOn(1));
    EXPECT_EQ(pad(15).getState(), juce::Button::buttonDown);
    keyboard.noteOff(16, 60, 0.0f);
    keyboard.noteOff(2, 1, 0.0f);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(pad(15).getState(), juce::Button::buttonNormal);
}

TEST_F(PadsStripTest, Picture)
{
    const std::vector<std::pair<int, std::string>> names{
        {0, "KICK 909"}, {1, "SNARE TIGHT"}, {2, "CL HAT"}, {5, "BASS LINE SUB LOW"}, {9, kLongName.toStdString()}};
    // Clears every name first; otherwise the tracks not listed would show the sound's initial
    // name.
    for (int track = 0; track < 16; ++track)
        nameFromUnit(track, "");
    for (const auto& [track, name] : names)
        nameFromUnit(track, name);
    rig.tick();
    // Channel 5 lights pad 4, which has no name in this picture, so the pixel sampled below shows
    // the lit face and no lettering.
    keyboard.noteOn(5, 60, 1.0f);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    const auto image =
        testsupport::writeAndCheckPicture(*pads, juce::File(LINQORA_PAGE_PICTURES), "pads.png");
    // The lit pad is bright inside.
    EXPECT_GT(image.getPixelAt(pad(4).getX() + 10, 10).getBrightness(), 0.4f);
    keyboard.noteOff(5, 60, 0.0f);
}
} // namespace
} // namespace linqora::quillon2
