/*
 * Checks the sound settings panels against a sound of a rigged processor, in both directions.
 * Values enter through the sound as if the unit had sent them, and a hand-driven update timer then
 * passes them to the panels, whose controls are read back as text. Edits go the other way: a
 * control is changed synchronously and the raw value is read from the same sound. Other tests pin
 * the highlight timer, the column positions and the list of pages. No message loop runs, so each
 * step has finished before the next check.
 */
#include "models/pembrak/editor/track/SoundSettingsPages.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <functional>

namespace linqora::pembrak
{
namespace
{
// The fixture's sound and both panels must share this track, otherwise values put into the sound
// would not reach the controls under test.
constexpr int kTrack = 4;

// Member order matters here: the sound reference and the two panels are made from the rig, so the
// rig is declared first and destroyed last.
struct SoundSettingsPagesTest : ::testing::Test
{
    // Runs the update timer's callback by hand, which is when changes stored in the sound reach
    // the panels that listen to it.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    void fromUnit(const juce::Identifier& id, int raw)
    {
        // Storing the value alone leaves the controls as they were; the tick after it delivers the
        // change.
        sound.setValueFromMachine(id, raw, false);
        tick();
    }
    int raw(const juce::Identifier& id)
    {
        // The odd start value makes a failed read stand out, because the failed expectation does
        // not stop the function from returning.
        int value = -12345;
        EXPECT_TRUE(sound.getValue(id, value)) << id.toString();
        return value;
    }
    static void click(juce::Button& button)
    {
        // The state is flipped silently first, so that the handler called next sees the new state,
        // as it would after a real click. The handler must be set, since calling an empty
        // std::function throws.
        button.setToggleState(! button.getToggleState(), juce::dontSendNotification);
        button.onClick();
    }
    // Takes an item id, not an index. The synchronous notification means the edit has reached the
    // sound by the time this returns.
    static void choose(juce::ComboBox& box, int item) { box.setSelectedId(item, juce::sendNotificationSync); }
    // Turns a control into text so that one table can cover switches, boxes and knobs. A box with
    // nothing selected gives its placeholder in angle brackets, which keeps it apart from an item
    // with the same text. Whatever is neither button nor box must be a slider, or the reference
    // cast throws.
    static juce::String shown(const juce::Component& control)
    {
        if (auto* button = dynamic_cast<const juce::Button*>(&control))
            return button->getToggleState() ? "on" : "off";
        if (auto* box = dynamic_cast<const juce::ComboBox*>(&control))
            return box->getSelectedId() == 0 ? "<" + box->getTextWhenNothingSelected() + ">" : box->getText();
        return juce::String(dynamic_cast<const juce::Slider&>(control).getValue());
    }

    testing::PembrakRig rig;
    Wembel::Sound& sound = rig.processor->getWembelInterface().getKit().getSound(kTrack);
    PortamentoPanel portamento{rig.processor.get(), kTrack};
    OtherPanel other{rig.processor.get(), kTrack};
};

TEST_F(SoundSettingsPagesTest, TheUnitsValuesShowAsTheControlsSay)
{
    // The members are references, so a row looks at the live control after the value has been
    // delivered, not at a copy made when the table was built.
    struct Case
    {
        const juce::Identifier& id;
        juce::Component& control;
        int raw;
        const char* expected;
    };
    // The time knob shows raw / 256 + 1 with the fraction dropped: 32512 / 256 + 1 = 128, and 511
    // gives 1 + 1 = 2. The octave box shows whole octaves only, so -48 / 12 = -4, while 5
    // semitones match no item and leave it empty. The switch counts 1 as on, not just 256. Rows
    // for the same switch alternate between on and off, so a control that ignores its value fails.
    const Case cases[] = {
        {Sound_Portamento_Enabled, portamento.onOff, 256, "on"},
        {Sound_Portamento_Enabled, portamento.onOff, 0, "off"},
        {Sound_Portamento_Enabled, portamento.onOff, 1, "on"},
        {Sound_Portamento_Time, portamento.time, 0, "1"},
        {Sound_Portamento_Time, portamento.time, 32512, "128"},
        {Sound_Portamento_Time, portamento.time, 511, "2"},
        {Sound_Portamento_Amount, portamento.amount, 73, "73"},
        {Sound_Portamento_Type, portamento.legatoOnly, 2, "on"},
        {Sound_Portamento_Type, portamento.legatoOnly, 1, "off"},
        {Sound_Portamento_Style, portamento.style, 1, "Glissando"},
        {Sound_Portamento_Slope, portamento.slope, 0, "Const. Rate"},
        {Sound_Portamento_Gating, portamento.gating, 1, "on"},
        {Sound_Portamento_Gating, portamento.gating, 0, "off"},
        {Sound_PitchBendDepth, other.pitchBendDepth, 24, "24"},
        {Sound_Transpose, other.octave, -48, "-4"},
        {Sound_Transpose, other.octave, 0, "0 "},
        {Sound_Transpose, other.octave, 5, "<>"},
        {Sound_VelocityVolMode, other.velocityToVolume, 3, "Fast"},
        {Sound_PlayMode, other.legato, 3, "on"},
        {Sound_PlayMode, other.legato, 2, "off"},
        {Sound_MonoNotePriority, other.monoNotePriority, 2, "High"},
        {Sound_FilterKeyTracking, other.filterKeyTracking, 100, "100"},
    };
    for (const auto& c : cases)
    {
        fromUnit(c.id, c.raw);
        EXPECT_EQ(shown(c.control), c.expected) << c.id.toString() << " = " << c.raw;
    }
    // The data object keeps its values in range; a listed value the box does
    // not hold still selects nothing.
    other.valueChanged(&sound, Sound_MonoNotePriority, 7);
    // The value 7 was handed straight to the panel, bypassing the sound, which is the only way to
    // get an unlisted value this far.
    EXPECT_EQ(shown(other.monoNotePriority), "<N/A>");
    EXPECT_EQ(other.monoNotePriority.getTextWhenNoChoicesAvailable(), "N/A");
}

TEST_F(SoundSettingsPagesTest, ThePortamentoSwitchWritesTheEndsOfItsRange)
{
    // The Pembrak's sound holds the switch as 0..256; a switch held as a 7-bit
    // value about the middle (16128..16384) is written and read the same way.
    const auto pembrak = PortamentoPanel::getSwitchValues(&sound);
    EXPECT_EQ(pembrak.on, 256);
    EXPECT_EQ(pembrak.off, 0);
    // Without a sound there is no range to read, so the panel falls back to the 7-bit pair, whose
    // two values are 256 apart like the Pembrak's own.
    const auto unknown = PortamentoPanel::getSwitchValues(nullptr);
    EXPECT_EQ(unknown.on, 16384);
    EXPECT_EQ(unknown.off, 16128);
    portamento.valueChanged(&sound, Sound_Portamento_Enabled, 0);
    EXPECT_FALSE(portamento.onOff.getToggleState());
    portamento.valueChanged(&sound, Sound_Portamento_Enabled, 1);
    EXPECT_TRUE(portamento.onOff.getToggleState());
}

TEST_F(SoundSettingsPagesTest, EditsWriteTheRawValuesAndShowingWritesNothing)
{
    struct Case
    {
        const juce::Identifier& id;
        std::function<void()> edit;
        int expected;
    };
    // Each switch is turned on from off first, then off again.
    const auto turnOn = [&](juce::Button& button) {
        // Forcing the switch off first makes the click that follows turn it on, whatever an
        // earlier row left behind.
        button.setToggleState(false, juce::dontSendNotification);
        click(button);
    };
    // Rows run in order on the same panels, and each plain click relies on the turnOn row before
    // it. The time knob writes (shown - 1) * 256, so 128 becomes 127 * 256 = 32512. Octave item
    // ids are the semitones plus 61, because id 0 means no selection in JUCE: -60 is item 1, 0 is
    // item 61 and 60 is item 121. The other boxes use the raw value plus 1.
    const Case cases[] = {
        {Sound_Portamento_Enabled, [&] { turnOn(portamento.onOff); }, 256},
        {Sound_Portamento_Enabled, [&] { click(portamento.onOff); }, 0},
        {Sound_Portamento_Time, [&] { portamento.time.setValue(1, juce::sendNotificationSync); }, 0},
        {Sound_Portamento_Time, [&] { portamento.time.setValue(128, juce::sendNotificationSync); }, 32512},
        {Sound_Portamento_Amount, [&] { portamento.amount.setValue(42, juce::sendNotificationSync); }, 42},
        {Sound_Portamento_Type, [&] { turnOn(portamento.legatoOnly); }, 2},
        {Sound_Portamento_Type, [&] { click(portamento.legatoOnly); }, 0},
        {Sound_Portamento_Style, [&] { choose(portamento.style, 2); }, 1},
        {Sound_Portamento_Slope, [&] { choose(portamento.slope, 1); }, 0},
        {Sound_Portamento_Gating, [&] { turnOn(portamento.gating); }, 1},
        {Sound_PitchBendDepth, [&] { other.pitchBendDepth.setValue(60, juce::sendNotificationSync); }, 60},
        {Sound_Transpose, [&] { choose(other.octave, 1); }, -60},
        {Sound_Transpose, [&] { choose(other.octave, 121); }, 60},
        {Sound_Transpose, [&] { choose(other.octave, 61); }, 0},
        {Sound_VelocityVolMode, [&] { choose(other.velocityToVolume, 1); }, 0},
        {Sound_PlayMode, [&] { turnOn(other.legato); }, 3},
        {Sound_PlayMode, [&] { click(other.legato); }, 2},
        {Sound_MonoNotePriority, [&] { choose(other.monoNotePriority, 2); }, 1},
        {Sound_FilterKeyTracking, [&] { other.filterKeyTracking.setValue(9, juce::sendNotificationSync); }, 9},
    };
    for (const auto& c : cases)
    {
        c.edit();
        // There is no tick between the edit and this read, so the control must write to the sound
        // directly.
        EXPECT_EQ(raw(c.id), c.expected) << c.id.toString();
    }

    // A value from the unit is shown without being written back as an edit.
    fromUnit(Sound_Transpose, 24);
    EXPECT_EQ(shown(other.octave), "2");
    fromUnit(Sound_Portamento_Time, 256 * 9);
    EXPECT_EQ(raw(Sound_Portamento_Time), 256 * 9);
    // 256 * 9 = 2304, and 2304 / 256 + 1 = 10.
    EXPECT_EQ(shown(portamento.time), "10");
    EXPECT_GT(portamento.time.changeHighlight, 0.0f) << "a new value from the unit lights the knob up";
}

TEST_F(SoundSettingsPagesTest, TheHighlightTimerRunsOnlyWhileShown)
{
    // A JUCE component starts out invisible, so a panel that has only been constructed must not
    // run its timer.
    EXPECT_FALSE(portamento.isTimerRunning()) << "not shown yet";
    portamento.setVisible(true);
    EXPECT_TRUE(portamento.isTimerRunning());
    EXPECT_EQ(portamento.getTimerInterval(), 30);
    portamento.setVisible(false);
    EXPECT_FALSE(portamento.isTimerRunning());
    other.setVisible(true);
    EXPECT_TRUE(other.isTimerRunning());

    portamento.time.setValue(20, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(portamento.time.changeHighlight, 1.0f);
    // The panel is hidden by now and its timer stopped, so this call is the only fading step: 1 -
    // 1/30, about 0.967.
    portamento.timerCallback();
    EXPECT_NEAR(portamento.time.changeHighlight, 1.0f - 1.0f / 30.0f, 1e-5);
}

TEST_F(SoundSettingsPagesTest, ThePanelsLayOutTheirColumns)
{
    // W and H are the size less a margin of 16 on each side: 636 - 32 = 604 and 92 - 32 = 60.
    // Captions take the first 16 pixels, so the knobs start at y = 32. Small switches are centred
    // on the knob row: 32 + (32 - 16) / 2 = 40.
    portamento.setSize(636, 92);
    // W = 604, H = 60, m = 16, A = 44, k = 32.
    EXPECT_EQ(portamento.onOff.getBounds(), juce::Rectangle<int>(16, 36, 120, 20));
    EXPECT_EQ(portamento.getCaption("Time")->getBounds(), juce::Rectangle<int>(152, 16, 50, 16));
    EXPECT_EQ(portamento.time.getBounds(), juce::Rectangle<int>(152, 32, 50, 32));
    EXPECT_EQ(portamento.amount.getBounds(), juce::Rectangle<int>(202, 32, 50, 32));
    EXPECT_EQ(portamento.legatoOnly.getBounds(), juce::Rectangle<int>(290, 40, 24, 16));
    EXPECT_EQ(portamento.style.getBounds(), juce::Rectangle<int>(356, 33, 100, 29));
    EXPECT_EQ(portamento.slope.getBounds(), juce::Rectangle<int>(464, 33, 100, 29));
    EXPECT_EQ(portamento.getCaption("Gating")->getBounds(), juce::Rectangle<int>(580, 16, 40, 16));
    // Centred under its 40 wide caption: 580 + (40 - 24) / 2 = 588.
    EXPECT_EQ(portamento.gating.getBounds(), juce::Rectangle<int>(588, 40, 24, 16));

    other.setSize(636, 92);
    EXPECT_EQ(other.pitchBendDepth.getBounds(), juce::Rectangle<int>(16, 32, 90, 32));
    EXPECT_EQ(other.octave.getBounds(), juce::Rectangle<int>(110, 33, 100, 29));
    EXPECT_EQ(other.velocityToVolume.getBounds(), juce::Rectangle<int>(218, 33, 100, 29));
    EXPECT_EQ(other.legato.getBounds(), juce::Rectangle<int>(350, 40, 24, 16));
    EXPECT_EQ(other.monoNotePriority.getBounds(), juce::Rectangle<int>(406, 33, 100, 29));
    EXPECT_EQ(other.filterKeyTracking.getBounds(), juce::Rectangle<int>(530, 32, 90, 32));
    EXPECT_EQ(other.getCaption("Octave")->getJustificationType(), juce::Justification::centredTop);
}

TEST_F(SoundSettingsPagesTest, FivePagesInOrderWithTheNamePanelBound)
{
    auto pages = makeSoundSettingsPages(*rig.processor, 9);
    // Fatal on purpose, since the checks below index the pages.
    ASSERT_EQ(pages.size(), 5u);
    const char* titles[] = {"Presets", "Portamento", "Track layers", "Track chokes", "Other"};
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].first, titles[i]);
    auto* name = dynamic_cast<SoundNamePanel*>(pages[0].second.get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getTrack(), 9);
    EXPECT_NE(dynamic_cast<PortamentoPanel*>(pages[1].second.get()), nullptr);
    EXPECT_NE(dynamic_cast<TrackRelationsSetupPanel*>(pages[2].second.get()), nullptr);
    EXPECT_NE(dynamic_cast<OtherPanel*>(pages[4].second.get()), nullptr);
    EXPECT_EQ(pages[1].second->hue, 14);

    // Track 9 differs from the fixture's own track, so the name can appear only if the page was
    // bound to the track passed in.
    rig.processor->getWembelInterface().getKit().getSound(9).setStringValueFromMachine(Sound_Name, "RIM 9");
    tick();
    EXPECT_EQ(name->nameEditor.getText(), "RIM 9");
}
} // namespace
} // namespace linqora::pembrak
