/*
 * Checks the digital machine panels from both ends: what a user's action writes to the track's
 * data object, and what a value from the unit makes the controls show. A test usually builds a
 * panel through the fixture, writes unit values to its data object, calls tick to let the panel
 * refresh, and then reads the controls. In the other direction it moves or clicks a control and
 * reads the stored value back. Further tests cover the type-to-class map, column geometry, context
 * menus and snapshots. Refreshes must not send anything back, or the unit and the editor would
 * answer each other.
 */
#include "models/pembrak/editor/machines/DigitalPanels.h"
#include "models/pembrak/editor/machines/tests/MachinePanelTesting.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <tuple>
#include <typeinfo>

namespace linqora::pembrak
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

constexpr int kDigitalTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 36, 37, 38, 44};
// The order matches the identifiers in the punch test, which pairs the two arrays by index; a type
// added here needs its identifier at the same place there.
constexpr int kPunchTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 36};

// Builds panels over the fixture's processor and lets the tests reach a concrete panel class,
// press buttons without a mouse and fill the sample bank. A panel from make still needs a tick
// before its controls can be compared with the unit's values.
struct DigitalPanelTest : testing::MachinePanelFixture
{
    std::unique_ptr<MachinePanel> make(int type, int track = 9)
    {
        return shown(makeDigitalMachinePanel(type, *rig.processor, track));
    }
    template <typename Panel>
    Panel& as(MachinePanel& panel)
    {
        // Casting to a reference throws std::bad_cast if the factory built another class, so the
        // test fails there instead of going on with a null pointer.
        return dynamic_cast<Panel&>(panel);
    }
    // A click as the button's own click message delivers it: toggling and
    // radio group included.
    static void click(juce::Button& button)
    {
        constexpr int kButtonClickMessage = 0x2f3f4f99;
        // The call goes through Component because Button declares its override protected; being
        // virtual, it still lands in Button, which ignores any other command number.
        static_cast<juce::Component&>(button).handleCommandMessage(kButtonClickMessage);
    }
    // The number of entries decides how a Twinshot slot value is read: with 10 samples, steps 0 to
    // 9 play in reverse and 10 to 19 forward. Tests that look at slots therefore fill the bank
    // before they build a panel.
    void setSampleCount(int count)
    {
        std::vector<Wembel::GlobalSampleBank::Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({true, "Sample " + juce::String(i)});
        rig.processor->getWembelInterface().getGlobalSampleBank().setEntries(std::move(entries));
    }
};

using testing::ControlCase;

TEST_F(DigitalPanelTest, EachControlSendsItsEncodingAndShowsTheUnitsValue)
{
    // A row holds the type, column, caption and identifier, then the value a user sets with the
    // number it must send, then a number from the unit with the value it must show. Tunes are
    // offset by 16384, so -6144 sends 10240. Plain knobs use steps of 256, bipolar ones add 64
    // first: 1 sends 65 * 256 = 16640. Fractions are cut towards zero both ways: -0.99 sends
    // 16384, 126.99 sends 126 * 256 = 32256, and 300 from the unit shows 1. The chord row with 38
    // stops at the list's last step, 37 * 256 = 9472.
    const ControlCase cases[] = {
        {0, 0, "Tune", &Sound_MCKickTune, 0.0, 16384, 16384, 0.0},
        {0, 0, "Tune", &Sound_MCKickTune, -6144.0, 10240, 22528, 6144.0},
        {0, 0, "Tune", &Sound_MCKickTune, -0.99, 16384, 10240, -6144.0},
        {0, 0, "Tune", &Sound_MCKickTune, 12.5, 16396, 16384, 0.0},
        {0, 1, "Pitch Sweep", &Sound_MCMachinePitchSweep, 127.0, 32512, 255, 0.0},
        {0, 3, "Decay", &Sound_MCKickDecay, 5.0, 1280, 300, 1.0},
        {0, 4, "Square Mod", &Sound_MCKickSquareModulation, 64.0, 16384, 0x7F00, 127.0},
        {0, 5, "Mod+Fdbk", &Sound_MCKickTriangleModFdbk, 1.0, 256, 0x1000, 16.0},
        {0, 6, "Modulation Env", &Sound_MCMachineModulationEnv, 2.0, 512, 0x300, 3.0},
        {0, 7, "Overdrive", &Sound_MCKickLevel, 126.99, 32256, 0x7F00, 127.0},
        {1, 0, "Tune", &Sound_MCSnareTune, 6144.0, 22528, 16384, 0.0},
        {1, 4, "Inharmonicity", &Sound_MCSnareInharmonicity, 10.0, 2560, 0x100, 1.0},
        {1, 5, "Mod+Fdbk", &Sound_MCSnareModFdbk, 3.0, 768, 0x200, 2.0},
        {2, 1, "Shimmer", &Sound_MCMetalTuneOffsetB, 7.0, 1792, 0x800, 8.0},
        {2, 4, "Radio", &Sound_MCMetalTuneOffsetA, 9.0, 2304, 0xA00, 10.0},
        {2, 5, "Modulation", &Sound_MCMetalModulation, 11.0, 2816, 0, 0.0},
        {3, 4, "Inharmonicity", &Sound_MCPercInharmonicity, 12.0, 3072, 0x7F00, 127.0},
        {3, 7, "Overdrive", &Sound_MCPercLevel, 50.0, 12800, 0x100, 1.0},
        {4, 1, "Mod Ratio", &Sound_MCToneModRatio, 24.0, 6144, 2048, 8.0},
        {4, 1, "Mod Ratio", &Sound_MCToneModRatio, 127.0, 32512, 2100, 8.0},
        {4, 1, "Mod Ratio", &Sound_MCToneModRatio, 0.0, 0, 0x7F00, 127.0},
        {4, 4, "Feedback", &Sound_MCToneFeedback, 4.0, 1024, 0x500, 5.0},
        {5, 4, "Mode/Chord", &Sound_MCChordModeChord, 4.0, 1024, 768, 3.0},
        {5, 4, "Mode/Chord", &Sound_MCChordModeChord, 38.0, 9472, 9472, 37.0},
        {5, 5, "Chord/Osc Bal.", &Sound_MCChordChordOscBalance, 6.0, 1536, 0x700, 7.0},
        {5, 1, "Waveform", &Sound_MCChordWaveSweep, 8.0, 2048, 0x900, 9.0},
        {6, 1, "Pitch Sweep", &Sound_MCSnare2Sweep, 13.0, 3328, 0xE00, 14.0},
        {6, 5, "Freq. Compl.", &Sound_MCSnare2Shape, 15.0, 3840, 0x1000, 16.0},
        {7, 1, "Spacing/Crunch", &Sound_MCClapSweep, 17.0, 4352, 0x1200, 18.0},
        {7, 5, "Body character", &Sound_MCClapColor, 19.0, 4864, 0x1400, 20.0},
        {36, 1, "Form", &Sound_MCToyStructure, 21.0, 5376, 0x1600, 22.0},
        {36, 5, "Brightness", &Sound_MCToyBrightness, 23.0, 5888, 0x1800, 24.0},
        {36, 7, "Overdrive", &Sound_MCToyLevel, 1.5, 256, 0x200, 2.0},
        {37, 1, "Detune", &Sound_MCBitsDetune, -3072.0, 13312, 13312, -3072.0},
        {37, 1, "Detune", &Sound_MCBitsDetune, 0.0, 16384, 22528, 6144.0},
        {37, 5, "Sample Rate Redux", &Sound_MCBitsSampleRateRedux, 25.0, 6400, 0x1A00, 26.0},
        {37, 7, "Overdrive", &Sound_MCBitsLevel, 126.99, 32256, 0x7F00, 127.0},
        {38, 1, "Detune", &Sound_SuperSawDeune, 27.0, 6912, 0x1C00, 28.0},
        {38, 5, "Detune Anim", &Sound_SuperSawLFOMod, 29.0, 7424, 0x1E00, 30.0},
        {38, 7, "Overdrive", &Sound_SuperSawOverdrive, 127.0, 32512, 0x100, 1.0},
        {44, 0, "Tune 1", &Sound_SpTwinshotTune1, -6144.0, 10240, 16384, 0.0},
        {44, 2, "DJ Filter 1", &Sound_SpTwinshotFilter, -64.0, 0, 16384, 0.0},
        {44, 2, "DJ Filter 1", &Sound_SpTwinshotFilter, 63.0, 32512, 0, -64.0},
        {44, 2, "DJ Filter 1", &Sound_SpTwinshotFilter, 0.0, 16384, 32512, 63.0},
        {44, 3, "Decay 1", &Sound_SpTwinshotDecay, 126.0, 32256, 32512, 127.0},
        {44, 4, "Tune 2", &Sound_SpTwinshotTune2, 6144.0, 22528, 10240, -6144.0},
        {44, 6, "Mix", &Sound_SpTwinshotMix, 1.0, 16640, 0x3F00, -1.0},
        {44, 7, "Overdrive", &Sound_SpTwinshotOverdrive, 126.99, 32256, 0x100, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.caption + " " + juce::String(c.userValue));
        auto panel = make(c.type);
        ASSERT_NE(panel, nullptr);
        tick();
        auto* control = panel->getControl(c.column);
        ASSERT_NE(control, nullptr);
        // A hit at the control's centre must find the control itself; a caption or neighbour lying
        // over it would take the mouse instead.
        EXPECT_EQ(panel->getComponentAt(control->getBounds().getCentre()), control);
        testing::expectRoundTrip(*this, *panel, c);
    }
}

TEST_F(DigitalPanelTest, ListKnobsNameTheirPositions)
{
    struct Text
    {
        int type;
        size_t column;
        int unitValue;
        const char* text;
    };
    // The position is the unit value divided by 256: 2816 is step 11, shown as 1.100. Values past
    // the end settle on the last text, as 40000 (step 156) does at 127 and 12000 (step 46) at
    // chord 37. The decay list starts at 1 and ends in Inf, so its text is one ahead of its step:
    // 32256 is step 126 and reads 127.
    const Text texts[] = {
        {4, 1, 0, ".0125"},      {4, 1, 2048, "1.000"},    {4, 1, 6144, "2.000"},    {4, 1, 2816, "1.100"},
        {4, 1, 22 * 256, "1.980"}, {4, 1, 23 * 256, "1.998"}, {4, 1, 103 * 256, "6.993"}, {4, 1, 30720, "8.000"},
        {4, 1, 121 * 256, "9.000"}, {4, 1, 122 * 256, "10.00"}, {4, 1, 32512, "15.00"}, {4, 1, 40000, "15.00"},
        {5, 4, 0, "Unison x2"},  {5, 4, 768, "Minor"},     {5, 4, 1024, "Major"},    {5, 4, 9472, "Fifths"},
        {5, 4, 12000, "Fifths"}, {44, 3, 0, "1"},          {44, 3, 32256, "127"},    {44, 3, 32512, "Inf"},
    };
    for (const auto& t : texts)
    {
        auto panel = make(t.type);
        auto* knob = dynamic_cast<widgets::ListKnob*>(panel->getControl(t.column));
        ASSERT_NE(knob, nullptr) << t.type;
        panel->getDataObject()->setValueFromMachine(*panel->getTable().columns[t.column].id, t.unitValue, false);
        tick();
        EXPECT_EQ(knob->textFunction(knob->getValue()), t.text) << t.type << " " << t.unitValue;
        // The data object keeps its values in range; one past it anyway
        // shows the list's end.
        panel->valueChanged(panel->getDataObject(), *panel->getTable().columns[t.column].id, 0x7F00 + 0x1000);
        // 0x7F00 + 0x1000 is 36608, or step 143, which lies beyond both the 127 that ends the
        // ratio and decay lists and the 37 that ends the chords.
        EXPECT_DOUBLE_EQ(knob->getValue(), knob->getMaximum());
    }
    // The ratio list needs one text for each step from 0 to 127, since the knob's position is used
    // to pick the text; the equal length of five characters is checked as well.
    EXPECT_EQ(getOperatorRatioTexts().size(), 128u);
    for (const auto& text : getOperatorRatioTexts())
        EXPECT_EQ(text.size(), 5u) << text;
    EXPECT_EQ(getChordTexts().size(), 38u);

    // Each list ends at its last text.
    for (auto [type, column, top] : {std::tuple{4, size_t{1}, 127.0}, std::tuple{5, size_t{4}, 37.0},
                                     std::tuple{44, size_t{3}, 127.0}})
    {
        auto panel = make(type);
        EXPECT_DOUBLE_EQ(panel->getControl(column)->getMaximum(), top) << type;
        EXPECT_DOUBLE_EQ(panel->getControl(column)->getMinimum(), 0.0) << type;
    }
}

TEST_F(DigitalPanelTest, PunchSendsOnOrOffAndShowsAnyValueButZeroAsOn)
{
    // Listed in the order of kPunchTypes, because the loop below takes both entries with the same
    // index.
    const juce::Identifier* punches[] = {&Sound_MCKickPunch,   &Sound_MCSnarePunch, &Sound_MCMetalPunch,
                                         &Sound_MCPercPunch,   &Sound_MCTonePunch,  &Sound_MCChordPunch,
                                         &Sound_MCSnare2Punch, &Sound_MCClapPunch,  &Sound_MCToyPunch};
    for (size_t i = 0; i < std::size(kPunchTypes); ++i)
    {
        SCOPED_TRACE(kPunchTypes[i]);
        auto panel = make(kPunchTypes[i]);
        auto& punch = as<DigitalPanel>(*panel).punch;
        auto* data = panel->getDataObject();
        EXPECT_FALSE(punch.getToggleState()) << "off until the first refresh";
        // Unlike the knobs, the switch does not divide by 256 before it decides: 1 and 128 would
        // both round down to step 0, yet they must show as on. The 0 in between proves that the
        // switch also goes off again, and the final 256 leaves it on for the clicks that follow.
        for (auto [unit, on] : {std::pair{1, true}, std::pair{0, false}, std::pair{128, true}, std::pair{256, true}})
        {
            data->setValueFromMachine(*punches[i], unit, false);
            tick();
            EXPECT_EQ(punch.getToggleState(), on) << unit;
            EXPECT_EQ(value(*panel, *punches[i]), unit) << "a refresh sends nothing back";
        }
        // The switch was left on, so the first click turns it off and sends 0, and the second
        // turns it on and sends the full 256, whatever nonzero value the unit had used before.
        click(punch);
        EXPECT_EQ(value(*panel, *punches[i]), 0);
        click(punch);
        EXPECT_EQ(value(*panel, *punches[i]), 256);
    }
    // The Bits machine has eight parameters, one per column, and no punch among them, so its panel
    // has nothing for a punch switch to edit.
    EXPECT_TRUE(getMachineParameterIds(kDigitalBitsType).size() == 8);
    for (const auto& id : getMachineParameterIds(kDigitalBitsType))
        EXPECT_FALSE(id.toString().contains("Punch"));
}

TEST_F(DigitalPanelTest, TheFormsChoicesReachEveryControl)
{
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    const bool sliderDefault = widgets::OverdriveSlider().isScrollWheelEnabled();
    // The preference is set to the opposite of the slider's default before a panel is built. Were
    // the two equal, a knob that ignored the preference would pass unnoticed.
    wheel = ! sliderDefault;
    for (int type : kDigitalTypes)
    {
        SCOPED_TRACE(type);
        auto panel = make(type);
        EXPECT_EQ(panel->hue, 6);
        const auto& columns = panel->getTable().columns;
        ASSERT_EQ(columns.size(), 8u);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            auto* control = panel->getControl(i);
            // Not all columns offer a slider; getControl gives null for the others, and the hue,
            // wheel and double-click checks below do not apply to them.
            if (control == nullptr)
                continue;
            EXPECT_EQ(dynamic_cast<widgets::HasHue&>(*control).hue, 6) << i;
            if (auto* knob = dynamic_cast<widgets::BaseKnob*>(control))
            {
                EXPECT_TRUE(knob->compact) << i;
                EXPECT_EQ(knob->isScrollWheelEnabled(), ! sliderDefault) << i;
            }
            else
            {
                EXPECT_EQ(control->isScrollWheelEnabled(), sliderDefault) << "the slider keeps its own wheel";
            }
            int fallback = 0;
            ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*columns[i].id, fallback));
            // The double-click value has to be in the control's own terms, not the unit's. The
            // divisions are integer ones, as in a refresh, so a default between two steps falls to
            // the lower: 300 would give 1 on a plain knob and 1 - 64 = -63 on a bipolar one.
            const double expected = isTune(columns[i].kind)                       ? fallback - 0x4000
                                    : columns[i].kind == ControlKind::bipolarKnob ? fallback / 256 - 64
                                                                                  : fallback / 256;
            EXPECT_TRUE(control->isDoubleClickReturnEnabled()) << i;
            EXPECT_DOUBLE_EQ(control->getDoubleClickReturnValue(), expected) << i;
        }
    }
}

TEST_F(DigitalPanelTest, TheMapBuildsEachTypesClass)
{
    const std::pair<int, const std::type_info*> classes[] = {
        {0, &typeid(DigitalKickPanel)},   {1, &typeid(DigitalSnarePanel)},    {2, &typeid(DigitalMetalPanel)},
        {3, &typeid(DigitalPercPanel)},   {4, &typeid(DigitalTonePanel)},     {5, &typeid(DigitalChordPanel)},
        {6, &typeid(DigitalSnare2Panel)}, {7, &typeid(DigitalClapPanel)},     {36, &typeid(DigitalToyPanel)},
        {37, &typeid(DigitalBitsPanel)},  {38, &typeid(DigitalSuperSawPanel)}, {44, &typeid(TwinshotPanel)},
    };
    for (const auto& [type, info] : classes)
    {
        auto panel = makeDigitalMachinePanel(type, *rig.processor, 3);
        ASSERT_NE(panel, nullptr) << type;
        // Applied to a reference to a polymorphic base, typeid yields the class of the object
        // behind it, so the comparison demands the exact class and not merely a base of it.
        const MachinePanel& built = *panel;
        EXPECT_EQ(typeid(built), *info) << type;
        EXPECT_EQ(panel->getTable().machineType, type);
        // The two factories must not both claim a type: the analog one has to answer null for
        // whatever the digital one builds.
        EXPECT_EQ(makeAnalogMachinePanel(type, *rig.processor, 3), nullptr) << type;
    }
    // Gaps and neighbours of the digital numbers, the switched-off type 34 and a negative number
    // must give null rather than some default panel.
    for (int other : {8, 9, 34, 35, 39, 45, -1})
        EXPECT_EQ(makeDigitalMachinePanel(other, *rig.processor, 3), nullptr) << other;
    // Track 12 edits the FX track's object.
    auto fx = make(0, 12);
    EXPECT_EQ(fx->getDataObject(), &kit.getTrackDataObject(12));
}

TEST_F(DigitalPanelTest, ColumnsAtTheGridsBounds)
{
    struct Box
    {
        int type, width, height;
        size_t column;
        bool caption; // else the column's first component
        juce::Rectangle<int> bounds;
    };
    // Apart from the Twinshot, eight columns share the width by integer division: 804 still gives
    // 100 each, and 7 gives 0. Narrow items are centred, so the 28-pixel punch switch sits at 200
    // + 36 = 236, or at -14 when the column has no width. Long captions may reach over their
    // column, as the 116 pixels from 492 do around the centre 550. The caption's top is (height -
    // 85) / 2 rounded down: 57 for 200, 0 for 85, -3 for 80 and -43 for 0.
    const Box boxes[] = {
        {0, 800, 200, 2, true, {200, 57, 100, 16}},  {0, 800, 200, 2, false, {236, 90, 28, 16}},
        {0, 800, 200, 5, true, {498, 57, 104, 20}},  {0, 800, 200, 5, false, {500, 77, 100, 54}},
        {1, 800, 200, 5, true, {500, 57, 100, 20}},  {7, 800, 200, 2, false, {236, 90, 28, 16}},
        {36, 800, 200, 1, false, {100, 77, 100, 54}}, {36, 800, 200, 4, false, {400, 77, 100, 54}},
        {36, 800, 200, 7, false, {700, 77, 100, 57}}, {37, 800, 200, 5, true, {492, 57, 116, 20}},
        {37, 800, 200, 5, false, {500, 77, 100, 54}}, {37, 800, 200, 7, false, {700, 77, 100, 57}},
        {37, 800, 200, 2, true, {200, 57, 100, 20}},  {38, 800, 200, 6, true, {600, 57, 100, 20}},
        {38, 800, 200, 6, false, {612, 77, 88, 50}},  {0, 804, 200, 7, false, {700, 77, 100, 57}},
        {0, 7, 200, 2, false, {-14, 90, 28, 16}},     {0, 7, 200, 5, true, {-2, 57, 4, 20}},
        {37, 7, 200, 5, true, {-8, 57, 16, 20}},      {0, 800, 80, 0, true, {0, -3, 100, 20}},
        {0, 800, 85, 0, true, {0, 0, 100, 20}},       {38, 7, 200, 6, false, {12, 77, 0, 50}},
        // SP Twinshot: the row of weights 2, 6, 2, 2, 2, 6, 2, 2 inset 14 and 18.
        {44, 800, 200, 0, true, {14, 57, 64, 20}},    {44, 800, 200, 0, false, {14, 77, 64, 54}},
        {44, 800, 200, 1, true, {82, 57, 184, 20}},   {44, 800, 200, 1, false, {82, 77, 184, 58}},
        {44, 800, 200, 2, false, {270, 77, 64, 54}},  {44, 800, 200, 3, false, {334, 77, 64, 54}},
        {44, 800, 200, 4, false, {398, 77, 64, 54}},  {44, 800, 200, 5, false, {466, 77, 184, 58}},
        {44, 800, 200, 6, false, {654, 77, 64, 54}},  {44, 800, 200, 7, false, {718, 77, 64, 57}},
        {44, 100, 200, 0, false, {14, 77, 5, 54}},    {44, 100, 200, 1, false, {23, 77, 9, 58}},
        {44, 100, 200, 7, false, {73, 77, 5, 57}},    {44, 31, 200, 1, false, {18, 77, 0, 58}},
        {44, 31, 200, 7, false, {14, 77, 0, 57}},     {44, 0, 0, 5, true, {18, -43, 0, 20}},
    };
    // In the Twinshot rows, 800 - 14 - 18 leaves 768, or 32 per unit of weight: 64 for weight 2
    // and 192 for weight 6, the sample columns losing 4 on both sides to give 184. Widths are cut
    // to whole pixels before they are added up. At 100 wide, 68 * 2 / 24 is 5 and 68 * 6 / 24 is
    // 17, so the last column starts at 14 + 59 = 73. Where nothing is left, as at 31, the width
    // stops at 0 instead of going negative.
    for (const auto& b : boxes)
    {
        auto panel = make(b.type);
        panel->setSize(b.width, b.height);
        const auto bounds = b.caption ? panel->getCaption(b.column)->getBounds()
                                      : panel->getColumnComponents(b.column).front()->getBounds();
        EXPECT_EQ(bounds, b.bounds) << b.type << " " << b.width << "x" << b.height << " column " << b.column
                                    << (b.caption ? " caption" : "");
    }

    // The selector's buttons: no sub oscillator on top, 2 pixels spare below.
    auto swarm = make(kDigitalSuperSawType);
    // The index counts upwards in pitch while the layout runs downwards, so button 2 is at the top
    // and button 0 at the bottom. Three rows of 16 use 48 of the selector's 50 pixels.
    const auto& buttons = as<DigitalSuperSawPanel>(*swarm).subOscillator.buttons;
    EXPECT_EQ(buttons[2]->getBounds(), juce::Rectangle<int>(0, 0, 88, 16));
    EXPECT_EQ(buttons[1]->getBounds(), juce::Rectangle<int>(0, 16, 88, 16));
    EXPECT_EQ(buttons[0]->getBounds(), juce::Rectangle<int>(0, 32, 88, 16));
    EXPECT_EQ(buttons[0]->getName(), "Sub Oscillator -2");
    EXPECT_EQ(buttons[2]->getName(), "Sub Oscillator 0");
    EXPECT_EQ(buttons[0]->getTooltip(), "Sub oscillator 2 octaves below fundamental.");
    EXPECT_EQ(buttons[0]->hue, 6);
}

TEST_F(DigitalPanelTest, SubOscillatorFollowsTheUnitAndSendsAClickOnceItsMessageArrives)
{
    auto panel = make(kDigitalSuperSawType);
    auto& selector = as<DigitalSuperSawPanel>(*panel).subOscillator;
    auto* data = panel->getDataObject();
    const auto onButtons = [&] {
        std::vector<bool> on;
        for (auto& button : selector.buttons)
            on.push_back(button->getToggleState());
        return on;
    };
    EXPECT_EQ(onButtons(), (std::vector<bool>{false, false, false})) << "none on until the first refresh";
    struct Shown
    {
        int unit;
        std::vector<bool> on;
    };
    // The index is the unit value divided by 256, so 512 lights button 2 and 300 falls to button
    // 1. The stored 300 must survive the refresh unrounded; a selector that sent its index back
    // would turn it into 256.
    for (const auto& s : {Shown{512, {false, false, true}}, Shown{256, {false, true, false}},
                          Shown{0, {true, false, false}}, Shown{300, {false, true, false}}})
    {
        data->setValueFromMachine(Sound_SuperSawOscSub, s.unit, false);
        tick();
        EXPECT_EQ(onButtons(), s.on) << s.unit;
        selector.dispatchPendingMessages();
        EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), s.unit) << "a refresh sends nothing back";
    }
    // The data object keeps the parameter in 0..512; a value outside it
    // reaching the panel all the same leaves every button off and sends
    // nothing, even when a change message comes.
    for (int outside : {768, -256})
    {
        panel->valueChanged(data, Sound_SuperSawOscSub, outside);
        EXPECT_EQ(onButtons(), (std::vector<bool>{false, false, false})) << outside;
        // The callback is called directly, as if the selector's message had arrived. With no
        // button on there is no index to send, so the 300 left by the loop above has to stay.
        as<DigitalSuperSawPanel>(*panel).changeListenerCallback(&selector);
        EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), 300) << outside;
    }

    click(*selector.buttons[1]);
    EXPECT_EQ(selector.getSelectedIndex(), 1);
    EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), 300) << "sent when the message arrives";
    selector.dispatchPendingMessages();
    EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), 256);
    // The data object goes to 0 without a tick, so button 1 is still lit from before. Clicking a
    // lit radio button changes no toggle state, but it must send 256 again, or the unit would keep
    // a value the panel doesn't show.
    data->setValueFromMachine(Sound_SuperSawOscSub, 0, false);
    click(*selector.buttons[1]);
    EXPECT_TRUE(selector.buttons[1]->getToggleState()) << "a radio button stays on";
    selector.dispatchPendingMessages();
    EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), 256);
    // Both clicks come before any message is dispatched. The callback reads the selection when it
    // runs, so the earlier choice of 2 is skipped and only the final 0 counts.
    click(*selector.buttons[2]);
    click(*selector.buttons[0]);
    EXPECT_EQ(onButtons(), (std::vector<bool>{true, false, false}));
    selector.dispatchPendingMessages();
    EXPECT_EQ(value(*panel, Sound_SuperSawOscSub), 0) << "two clicks, one message";
}

TEST_F(DigitalPanelTest, TwinshotSlotsFollowTheBankListing)
{
    setSampleCount(10);
    auto panel = make(kTwinshotType);
    auto& twinshot = as<TwinshotPanel>(*panel);
    auto* data = panel->getDataObject();
    struct Shown
    {
        int unit;
        int itemId; // the sample's index + 1
        int mode;
    };
    using Chooser = TwinshotPanel::SampleSelectionAndPlayModeComponent;
    // With n samples a step v below n plays sample n - v in reverse, counting down, and one from n
    // on plays v - n + 1 forward. For n = 10, step 9 is item 1 in reverse, step 10 is item 1
    // forward, step 0 is item 10 in reverse and step 19 is item 10 forward.
    for (const auto& s : {Shown{2304, 1, Chooser::kReverse}, Shown{2560, 1, Chooser::kForward},
                          Shown{0, 10, Chooser::kReverse}, Shown{19 * 256, 10, Chooser::kForward}})
    {
        data->setValueFromMachine(Sound_SpTwinshotSlot2, s.unit, false);
        tick();
        EXPECT_EQ(twinshot.sample2.sampleBox.combo.getSelectedId(), s.itemId) << s.unit;
        EXPECT_EQ(twinshot.sample2.playModeBox.getSelectedId(), s.mode) << s.unit;
        EXPECT_EQ(value(*panel, Sound_SpTwinshotSlot2), s.unit) << "a refresh sends nothing back";
    }
    // The mode is set silently so that only the sample choice sends. Item 4 forward is step 10 + 3
    // = 13, or 3328; turning it to reverse makes it step 10 - 4 = 6, or 1536. Either box therefore
    // has to send the combination of both.
    twinshot.sample1.playModeBox.setSelectedId(Chooser::kForward, juce::dontSendNotification);
    twinshot.sample1.sampleBox.combo.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_SpTwinshotSlot1), 3328);
    twinshot.sample1.playModeBox.setSelectedId(Chooser::kReverse, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_SpTwinshotSlot1), 1536);

    // A change of one tune leaves the other alone.
    data->setValueFromMachine(Sound_SpTwinshotTune1, 22528, false);
    tick();
    EXPECT_DOUBLE_EQ(panel->getControl(0)->getValue(), 6144.0);
    EXPECT_DOUBLE_EQ(panel->getControl(4)->getValue(), 0.0);

    // The choosers keep the grey of hue 9 under the panel's hue 6.
    const auto grey = widgets::hueColoursOf(*panel, 9).dark;
    EXPECT_EQ(twinshot.sample1.sampleBox.combo.backgroundColour, grey);
    EXPECT_EQ(twinshot.sample2.playModeBox.findColour(juce::ComboBox::backgroundColourId), grey);
    // Guards the two checks above: if both hues had the same dark colour, they would pass even
    // with the panel's own hue on the choosers.
    EXPECT_NE(grey, widgets::hueColoursOf(*panel, 6).dark);
}

TEST_F(DigitalPanelTest, ValuesMoveOnlyTheirOwnControl)
{
    struct Move
    {
        int type;
        const juce::Identifier* id;
        size_t column;
    };
    // These rows aim at identifiers that are easily swapped: on type 2, for instance, offset A
    // belongs to column 4 and offset B to column 1.
    for (const auto& m : {Move{36, &Sound_MCToyBrightness, 5}, Move{36, &Sound_MCToyImpact, 4},
                          Move{37, &Sound_MCBitsDetune, 1}, Move{2, &Sound_MCMetalTuneOffsetA, 4}})
    {
        auto panel = make(m.type);
        tick();
        std::vector<double> before;
        // Columns without a control still get an entry, so that the index into before stays the
        // column number.
        for (size_t i = 0; i < 8; ++i)
            before.push_back(panel->getControl(i) != nullptr ? panel->getControl(i)->getValue() : 0.0);
        // 0x4400 means something off-centre in any of the encodings: step 68 on a plain knob, 4 on
        // a bipolar one and 1024 on a tune or detune.
        panel->getDataObject()->setValueFromMachine(*m.id, 0x4400, false);
        tick();
        for (size_t i = 0; i < 8; ++i)
            if (auto* control = panel->getControl(i))
            {
                if (i == m.column)
                    EXPECT_NE(control->getValue(), before[i]) << m.type << " " << i;
                else
                    EXPECT_EQ(control->getValue(), before[i]) << m.type << " " << i;
            }
    }
}

TEST_F(DigitalPanelTest, RightClickOpensTheMenuOfTheControlUnderThePointer)
{
    setSampleCount(10);
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    struct Click
    {
        int type;
        juce::Point<int> at;
        const juce::Identifier* opens; // nullptr: no menu
    };
    // The points follow from the column bounds. On type 38, both 80 and 120 lie inside the
    // selector that starts at 77, on its top and bottom buttons, and must open the same menu. On
    // the Twinshot, x = 790 is past the last column's end at 718 + 64 = 782, and on type 0, y = 70
    // is on the punch caption and above the switch at 90, so neither opens one.
    const Click clicks[] = {
        {6, {250, 98}, &Sound_MCSnare2Punch},  {36, {150, 100}, &Sound_MCToyStructure},
        {38, {650, 80}, &Sound_SuperSawOscSub}, {38, {690, 120}, &Sound_SuperSawOscSub},
        {44, {600, 125}, &Sound_SpTwinshotSlot2}, {44, {100, 85}, &Sound_SpTwinshotSlot1},
        {44, {790, 100}, nullptr},              {0, {250, 70}, nullptr},
        {37, {550, 100}, &Sound_MCBitsSampleRateRedux},
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.type) + " at " + c.at.toString());
        auto panel = make(c.type);
        tick();
        runner.shown = 0;
        auto* target = panel->getComponentAt(c.at);
        ASSERT_NE(target, nullptr);
        // The event carries the component that was hit and a position in that component's
        // coordinates, as JUCE delivers it to a listener; the panel has to find the parameter from
        // the component.
        panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), c.at),
                                 juce::ModifierKeys::rightButtonModifier));
        if (c.opens == nullptr)
        {
            EXPECT_EQ(runner.shown, 0);
            continue;
        }
        ASSERT_EQ(runner.shown, 1);
        EXPECT_EQ(panel->getPopupMenu().getParameterName(), c.opens->toString());
        // In JUCE a menu result of 0 means it was dismissed without a choice, so no command alters
        // a value before the next click.
        runner.answer(0);
    }
}

TEST_F(DigitalPanelTest, SnapshotsShowEveryControl)
{
    setSampleCount(10);
    testing::ScopedLook scopedLook;
    for (int type : kDigitalTypes)
    {
        auto panel = make(type);
        for (const auto& id : getMachineParameterIds(type))
        {
            int fallback = 0;
            // Values start from the defaults so that the picture does not depend on what the data
            // object held; an identifier without a default is passed over and keeps its value.
            if (panel->getDataObject()->getDefaultValue(id, fallback))
                panel->getDataObject()->setValueFromMachine(id, fallback, false);
        }
        tick();
        testing::expectSnapshotShowsEveryColumn(*panel, juce::File(LINQORA_SNAPSHOT_FOLDER));
    }
}
} // namespace
} // namespace linqora::pembrak
