// The synth voice panels: their columns both ways, silence before binding,
// the right click in each panel's pair order, double-click defaults, the
// change glow, Dual VCO's configuration drawn over its dial before and after a
// drag, the packed waveform of SY Raw, the layouts at 800 wide and a picture
// of each.

#include "models/torvasse/editor/panels/SynthVoicePanels.h"

#include "editor/components/header/SmallControls.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace linqora::torvasse::testing
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::ControlCase;
using editor_components::testing::RecordingRunner;

// The tests run without a running update timer: a value set on the data object reaches a bound
// panel's controls when tick() calls the timer's callback by hand. Writes from a control go the
// other way at once, so they are read back with value() without a tick.
struct SynthVoicePanelTest : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The machine's panel for the track at 800 x 200, bound as its owner
    // binds it unless told not to.
    std::unique_ptr<TorvasseMachinePanel> make(int machine, int track = 0, bool bind = true)
    {
        // Any machine number other than the first two gives a RawPanel, so a wrong number in a
        // table shows up as a mismatch and not as a null panel.
        std::unique_ptr<TorvasseMachinePanel> panel;
        if (machine == DualVCOPanel::kMachine)
            panel = std::make_unique<DualVCOPanel>(*rig.processor, track, menu);
        else if (machine == ChipPanel::kMachine)
            panel = std::make_unique<ChipPanel>(*rig.processor, track, menu);
        else
            panel = std::make_unique<RawPanel>(*rig.processor, track, menu);
        // Size and visibility come before binding, so the layout has already run when the first
        // values arrive; the point lookups in rightClick also need children with real bounds.
        panel->setSize(800, 200);
        panel->setVisible(true);
        if (bind)
            panel->bindParameters();
        return panel;
    }

    int value(const TorvasseMachinePanel& panel, const juce::Identifier& id)
    {
        // The result is in raw units, not what the knob shows: a coarse value of 47 is stored as
        // 47 * 256 = 12032.
        return editor_components::testing::storedValue(panel, id);
    }

    // Right click at a point of the panel; the parameter whose menu opened,
    // none when no menu did.
    juce::Identifier rightClick(TorvasseMachinePanel& panel, juce::Point<int> at, RecordingRunner& runner)
    {
        // This finds the deepest visible child under the point, or the panel itself where no child
        // lies, and is null when the point is outside the panel.
        auto* target = panel.getComponentAt(at);
        EXPECT_NE(target, nullptr);
        if (target == nullptr)
            return {};
        // The menu object is shared by the panels, so its parameter name alone does not prove that
        // this click opened anything. A raised count does, and the name is read just in that case.
        const int before = runner.shown;
        // The event names the child that was hit and uses its coordinates, yet goes to the panel's
        // own mouseDown. The panel therefore has to work out from the event's component which
        // parameter was meant, as it would when listening to its children.
        panel.mouseDown(clickAt(*target, target->getLocalPoint(&panel, at), juce::ModifierKeys::rightButtonModifier));
        if (runner.shown == before)
            return {};
        return panel.getPopupMenu().getParameterName();
    }

    // Declaration order matters here: the kit is a reference into the rig's processor and the menu
    // is built on the kit, so the rig has to be constructed first and destroyed last.
    TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    ModulationPopupMenu menu{kit, 0, true};
};

constexpr int kMachines[] = {DualVCOPanel::kMachine, ChipPanel::kMachine, RawPanel::kMachine};

TEST_F(SynthVoicePanelTest, EachKnobSendsItsConversionAndShowsTheUnitsValue)
{
    // A row holds machine, column, caption, parameter, the value the user sets, the raw value then
    // stored, a raw value from the unit and what the knob shows for it. Coarse knobs store value *
    // 256, so 127 gives 32512. Bipolar ones add 64 first, so -24 gives 40 * 256 = 10240. Tunes add
    // 16384: -1200.5 becomes -1200 and then 15184, where truncating after the offset would give
    // 15183. SY Raw's columns 4 and 5 have no row because they hold buttons instead of knobs.
    const ControlCase cases[] = {
        // Dual VCO: the tune truncates toward zero before the offset.
        {28, 0, "Osc 1 Tune", &Sound_DVCOOsc1Tune, -1200.5, 15184, 16384, 0.0},
        {28, 1, "Osc 2 Detune", &Sound_DVCOOsc2Detune, 4096.0, 20480, 16384 - 4096, -4096.0},
        {28, 2, "Osc 1 Decay", &Sound_DVCOOsc1Decay, 127.0, 32512, 0x0A00, 10.0},
        {28, 3, "Osc 2 Decay", &Sound_DVCOOsc2Decay, 1.0, 256, 0x7F00, 127.0},
        {28, 4, "Osc Config", &Sound_DVCOOscConfig, 47.0, 47 * 256, 79 * 256, 79.0},
        {28, 5, "Bend", &Sound_DVCOBend, 63.0, 32512, 0, -64.0},
        {28, 6, "Balance", &Sound_DVCOBalance, -64.0, 0, 0x4000, 0.0},
        {28, 7, "Level", &Sound_DVCOLevel, 100.0, 25600, 0x7F00, 127.0},
        // SY CHIP: the tune reaches 6144 either way, the offsets 24.
        {29, 0, "Tune", &Sound_SyChipTune, 6144.0, 22528, 10240, -6144.0},
        {29, 1, "Waveform", &Sound_SyChipWaveform, 29.0, 29 * 256, 127 * 256, 127.0},
        {29, 2, "Speed", &Sound_SyChipSpeed, 65.0, 65 * 256, 3 * 256, 3.0},
        {29, 3, "Decay", &Sound_SyChipDecay, 127.0, 32512, 0x0100, 1.0},
        {29, 4, "Offset 2", &Sound_SyChipOffset2, -24.0, 10240, 16384, 0.0},
        {29, 5, "Offset 3", &Sound_SyChipOffset3, 24.0, 88 * 256, 40 * 256, -24.0},
        {29, 6, "Offset 4", &Sound_SyChipOffset4, 0.0, 16384, 0x4100, 1.0},
        {29, 7, "Level", &Sound_SyChipLevel, 127.0, 32512, 0, 0.0},
        // SY Raw
        {32, 0, "Osc 1 Tune", &Sound_SyRawTune1, -6144.0, 10240, 16384 + 100, 100.0},
        {32, 1, "Osc 2 Detune", &Sound_SyRawTune2, 0.5, 16384, 22528, 6144.0},
        {32, 2, "Balance", &Sound_SyRawBalance, 0.0, 16384, 0, -64.0},
        {32, 3, "Osc 2 Decay", &Sound_SyRawDecay, 64.0, 16384, 0x7F00, 127.0},
        {32, 6, "Noise Level", &Sound_SyRawNoiseLevel, 5.0, 1280, 0x2000, 32.0},
        {32, 7, "Level", &Sound_SyRawLevel, 127.0, 32512, 0x6400, 100.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.id->toString() + " " + juce::String(c.userValue));
        // A fresh panel per row keeps a knob moved by one case from being the starting point of
        // the next, though the data object behind them is the rig's and lives on.
        auto panel = make(c.type);
        tick();
        // The tick is handed over as a callback because the helper needs it in the middle of its
        // work, between setting the unit's value and reading the knob.
        editor_components::testing::expectRoundTrip(*panel, c, [this] { tick(); });
    }
}

TEST_F(SynthVoicePanelTest, EachColumnCarriesItsTooltip)
{
    struct Tip
    {
        int machine;
        size_t column;
        const char* tooltip;
    };
    const Tip tips[] = {
        {28, 0, "Sets the pitch of oscillator 1."},
        {28, 1, "Sets the de-tuning of oscillator 2 with respect to the tuning of oscillator 1."},
        {28, 2, "Sets the length of the decay phase for oscillator 1."},
        {28, 3, "Sets the length of the decay phase for oscillator 2."},
        {28, 4,
         "Configures the two oscillators, which wave they use and how they interact. + is add, F is feedback, R is "
         "Ring mod and FR is feedback + ring mod. The bottom line means reset."},
        {28, 5, "Start bend for the oscillators."},
        {28, 6, "Balance between the two oscillators."},
        {28, 7, "Sets the synth volume."},
        {29, 0, "Sets the pitch of the oscillator."},
        {29, 1, "Sets the oscillator waveform."},
        {29, 2, "Sets the arpeggiator speed."},
        {29, 3, "Sets the length of the decay phase."},
        {29, 4, "Sets the offset for the second note in a chord, where 0 means off and lets the arp restart."},
        {29, 5, "Sets the offset for the third note in a chord, where 0 means off and lets the arp restart."},
        {29, 6, "Sets the offset for the fourth note in a chord, where 0 means off and lets the arp restart."},
        {29, 7, "Sets the synth volume."},
        {32, 0, "Sets the tuning of oscillator 1. Value 0 corresponds to note C-2."},
        {32, 1, "Sets the tuning of oscillator 2, relative to oscillator 1."},
        {32, 2, "Sets the balance between oscillators 1 and 2."},
        {32, 3, "Sets the decay time of oscillator 2 level."},
        {32, 4,
         "Selects the waveform of oscillator 1. There are seven waveforms for oscillator 1: sine, asymmetric sine, "
         "triangle, sinesaw, asymmetric sinesaw, saw, and ring modulation."},
        {32, 5, "Selects the waveform of oscillator 2. There are two waveforms for oscillator 2: sine and sinesaw."},
        {32, 6, "Sets the noise level."},
        {32, 7, "Sets the synth volume."},
    };
    for (const auto& t : tips)
    {
        auto panel = make(t.machine);
        const auto components = panel->getColumnComponents(t.column);
        // This has to be an ASSERT: front() on an empty vector is undefined. A column answers with
        // one component even where that is a button selector, which is why the tooltip is read
        // through TooltipClient and not through a slider type.
        ASSERT_EQ(components.size(), 1u) << t.machine << " " << t.column;
        auto* client = dynamic_cast<juce::TooltipClient*>(components.front());
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->getTooltip(), t.tooltip) << t.machine << " " << t.column;
    }
    auto raw = make(RawPanel::kMachine);
    auto& rawPanel = static_cast<RawPanel&>(*raw);
    // The reset button shares column 5 with selector 2 but is not among that column's components,
    // so the loop above does not reach it. The same goes for the tooltips of the single buttons
    // inside the selectors.
    EXPECT_EQ(rawPanel.reset.getTooltip(), "Resets the phase of oscillators 2 when triggered.");
    EXPECT_EQ(rawPanel.waveform1.buttons[4]->getTooltip(), "Click to select asymmetric sinesaw waveform.");
    EXPECT_EQ(rawPanel.waveform2.buttons[1]->getTooltip(), "Click to select sinesaw waveform.");
}

TEST_F(SynthVoicePanelTest, BeforeBindingAMovedKnobWritesNothingAndNothingIsWatched)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    for (int machine : kMachines)
    {
        SCOPED_TRACE(machine);
        auto panel = make(machine, 0, false);
        EXPECT_FALSE(panel->isBound());
        EXPECT_TRUE(panel->getWatchedIds().empty());
        const auto ids = Torvasse::getMachineParameterIds(machine);
        std::vector<int> before;
        // The stored values are noted before anything moves and compared after all the controls
        // have been touched, so a write to a neighbouring parameter is caught as well.
        for (const auto& id : ids)
            before.push_back(value(*panel, id));
        for (size_t i = 0; i < panel->getTable().columns.size(); ++i)
        {
            // The column's pointer is valid before binding, but the identifier it points at is
            // still null. Binding is what makes it name a parameter, as the level check below
            // shows.
            EXPECT_TRUE(panel->getTable().columns[i].id->isNull()) << i;
            if (auto* control = panel->getControl(i))
            {
                // The synchronous notification runs the change callbacks inside setValue. A stray
                // write would therefore already be stored when the values are compared, with no
                // message loop to wait for.
                control->setValue(control->getMinimum() + 1.0, juce::sendNotificationSync);
                EXPECT_EQ(rightClick(*panel, control->getBounds().getCentre(), runner), juce::Identifier()) << i;
            }
        }
        // The cast yields null for the other two panels, which have no reset button.
        if (auto* raw = dynamic_cast<RawPanel*>(panel.get()))
            raw->reset.setToggleState(true, juce::sendNotificationSync);
        for (size_t k = 0; k < ids.size(); ++k)
            EXPECT_EQ(value(*panel, ids[k]), before[k]) << ids[k].toString();

        // The same panel is bound late, after its knobs were moved, to show that the earlier
        // silence came from the missing binding alone.
        panel->bindParameters();
        EXPECT_TRUE(panel->isBound());
        EXPECT_EQ(panel->getWatchedIds(), ids);
        // Level, the last column of each.
        const auto& level = *panel->getTable().columns[7].id;
        // The watched ids follow the machine's parameter order, which need not be the column
        // order: SY Raw lists its level first, at index 0, although it is drawn in column 7.
        EXPECT_EQ(level, ids[machine == RawPanel::kMachine ? 0 : 7]);
        // 0x0300 is 3 * 256, so the level knob has to show 3 after the tick.
        panel->getDataObject()->setValueFromMachine(level, 0x0300, false);
        tick();
        EXPECT_DOUBLE_EQ(panel->getControl(7)->getValue(), 3.0);
    }
}

TEST_F(SynthVoicePanelTest, TheConfigurationLevelDecaysAndWaveformShowTheirTexts)
{
    auto dualVco = make(DualVCOPanel::kMachine);
    tick();
    dualVco->getDataObject()->setValueFromMachine(Sound_DVCOOscConfig, 47 * 256, false);
    tick();
    EXPECT_DOUBLE_EQ(dualVco->getControl(4)->getValue(), 47.0);
    EXPECT_EQ(editor_components::getOscillatorConfigText(47), "F");
    EXPECT_EQ(editor_components::getOscillatorConfigSymbol(47), ":");
    // Configurations run up to 79, and ConfigurationDial::dotAt divides by the same 79; a change
    // of the knob's range has to be made there too.
    EXPECT_EQ(dualVco->getControl(4)->getMaximum(), 79.0);
    EXPECT_NE(dynamic_cast<editor_components::OscillatorConfigComponent*>(dualVco->getControl(4)), nullptr);
    // Casting to a reference throws when the control is of another type, so a wrong knob class
    // ends the test here instead of giving a null pointer.
    for (size_t column : {2u, 3u})
        EXPECT_EQ(dynamic_cast<widgets::ListKnob&>(*dualVco->getControl(column)).textFunction(127.0), "Inf");

    auto chip = make(ChipPanel::kMachine);
    auto& waveform = dynamic_cast<ChipPanel::WaveformSelectorKnob&>(*chip->getControl(1));
    // 28 and 29 sit on either side of the change from tables to pulses. From 29 on the percentage
    // is the value less 28: 29 gives 1% and 127 gives 99%.
    EXPECT_EQ(waveform.textFunction(28.0), "Table 3");
    EXPECT_EQ(waveform.textFunction(29.0), "Pulse 1%");
    EXPECT_EQ(waveform.textFunction(127.0), "Pulse 99%");
    EXPECT_NE(dynamic_cast<ChipPanel::SpeedSelectorKnob*>(chip->getControl(2)), nullptr);
    EXPECT_EQ(chip->getControl(4)->getRange(), juce::Range<double>(-24.0, 24.0));

    // The data object keeps its values within the parameters' ranges; a value
    // past a knob's reach (as a unit's report could bring) is clamped by the knob.
    auto* data = chip->getDataObject();
    for (auto [column, id, reported, shown] :
         {std::tuple{0u, &Sound_SyChipTune, 0, -6144.0}, std::tuple{1u, &Sound_SyChipWaveform, 128 * 256, 127.0},
          std::tuple{2u, &Sound_SyChipSpeed, 66 * 256, 65.0}, std::tuple{5u, &Sound_SyChipOffset3, 0, -24.0}})
    {
        // Calling the listener method directly goes round the data object and its range limit. A
        // tune of 0 converts to -16384 and is held at -6144; an offset of 0 converts to -64 and is
        // held at -24; waveform 128 and speed 66 are each one step too far.
        chip->valueChanged(data, *id, reported);
        EXPECT_DOUBLE_EQ(chip->getControl(column)->getValue(), shown) << id->toString();
    }
}

// The configuration control as the panel lays it out (100 x 54, compact):
// its dial centred at (50, 21) with the track 19 pixels out, the disc of 17
// over the dial's ring (15 out) and pointer.
struct ConfigurationDial
{
    // These are pixels within the control, not the panel. They hold for a control of 100 x 54,
    // which the test asserts before it uses them.
    static constexpr float kCentreX = 50.0f;
    static constexpr float kCentreY = 21.0f;
    static constexpr float kTrack = 19.0f;

    // The pixel under the value dot of `value` on the track.
    static juce::Point<int> dotAt(double value)
    {
        const float pi = juce::MathConstants<float>::pi;
        // The dial sweeps 1.6 pi, from -0.8 pi at value 0 to 0.8 pi at 79, with angle 0 pointing
        // straight up. Value 15 gives about -0.496 pi, nearly level on the left, which lands on
        // pixel (31, 20).
        const float angle = static_cast<float>(value / 79.0) * 1.6f * pi - 0.8f * pi;
        // Sine goes with x and minus cosine with y because the angle counts from the top and y
        // grows downwards. Flooring picks the pixel that contains the point.
        return {static_cast<int>(std::floor(kCentreX + kTrack * std::sin(angle))),
                static_cast<int>(std::floor(kCentreY - kTrack * std::cos(angle)))};
    }

    static juce::Image draw(juce::Component& control)
    {
        // The image starts out cleared and transparent, so what is read back from it was drawn by
        // the control and not by the panel behind.
        juce::Image image(juce::Image::ARGB, control.getWidth(), control.getHeight(), true);
        juce::Graphics g(image);
        control.paintEntireComponent(g, false);
        return image;
    }

    // Within the antialiasing of a 2-pixel stroke.
    static bool near(juce::Colour a, juce::Colour b)
    {
        const auto d = [](juce::uint8 x, juce::uint8 y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)); };
        // The limit applies to the sum of the three channels: 12 off in each still passes, 37 off
        // in one does not. Alpha is not compared.
        return d(a.getRed(), b.getRed()) + d(a.getGreen(), b.getGreen()) + d(a.getBlue(), b.getBlue()) <= 36;
    }
};

TEST_F(SynthVoicePanelTest, TheConfigurationDrawsItsDialAroundTheDiscAndADragMovesItsDot)
{
    // Declared ahead of the panel, so it is destroyed after the panel that draws with it.
    editor_components::testing::ScopedLook look;
    auto panel = make(DualVCOPanel::kMachine);
    tick();
    auto& config = dynamic_cast<widgets::BaseKnob&>(*panel->getControl(4));
    // An ASSERT, since the pixel positions below mean nothing at another size.
    ASSERT_EQ(config.getBounds(), juce::Rectangle<int>(400, 20, 100, 54));
    // The dim shade of the knob's hue is the bare track; the bright one is the value dot, the wave
    // marks and the reset line.
    const auto track = look.look.getHueColours(config.hue).dim;
    const auto dial = look.look.getHueColours(config.hue).bright;
    const juce::Colour disc(0xff1f1f1f);
    const juce::File folder(LINQORA_PANEL_PICTURES);

    panel->getDataObject()->setValueFromMachine(Sound_DVCOOscConfig, 15 * 256, false);
    tick();
    ASSERT_DOUBLE_EQ(config.getValue(), 15.0);
    // A value coming from the unit lights the change glow. It is cleared here so that the pixels
    // can be compared with the plain hue colours.
    config.changeHighlight = 0.0f;

    struct Expected
    {
        const char* picture;
        double value;
        juce::Point<int> otherDot; // where the dot is not
    };
    const auto check = [&](const Expected& e) {
        SCOPED_TRACE(e.picture);
        const auto image = ConfigurationDial::draw(config);
        // The picture is written before the pixels are compared, so it is there to look at when
        // one of the comparisons fails.
        EXPECT_TRUE(linqora::testsupport::writePicture(image, folder, e.picture));
        // Straight up from the centre: 21 - 19 = 2. This pixel is bare track as long as the dot is
        // not near the middle of the range, about 39.5, which neither checked value is.
        EXPECT_TRUE(ConfigurationDial::near(image.getPixelAt(50, 2), track)) << "the track at the top";
        const auto dot = ConfigurationDial::dotAt(e.value);
        EXPECT_TRUE(ConfigurationDial::near(image.getPixelAt(dot.x, dot.y), dial)) << "the dot at " << dot.toString();
        EXPECT_TRUE(ConfigurationDial::near(image.getPixelAt(e.otherDot.x, e.otherDot.y), track))
            << "the track at " << e.otherDot.toString();
        // Both points lie on the ring, 15 and about 15.2 pixels from the centre, and so inside the
        // disc's 17. The comparison is exact because they are away from the disc's antialiased
        // edge.
        EXPECT_EQ(image.getPixelAt(65, 21), disc) << "the disc over the dial's ring";
        EXPECT_EQ(image.getPixelAt(36, 27), disc) << "the disc over the dial's ring";
        // The wave marks in their 14-pixel cells at (l - 8, t) and (l + 8, t),
        // l = 43 and t = 8, above the mode text.
        for (const int cellX : {35, 51})
        {
            // The marks differ with the configuration, so no single pixel can be named; one bright
            // pixel anywhere in the cell is enough.
            bool marked = false;
            for (int y = 8; y < 20; ++y)
                for (int x = cellX; x < cellX + 14; ++x)
                    marked = marked || ConfigurationDial::near(image.getPixelAt(x, y), dial);
            EXPECT_TRUE(marked) << "the mark in the cell at x " << cellX;
        }
        // The reset line, 44..56 at y 33, for even values only.
        const bool even = static_cast<int>(e.value) % 2 == 0;
        // Two checks, so that an odd value must show the plain disc here and not just some colour
        // other than the line's.
        EXPECT_EQ(ConfigurationDial::near(image.getPixelAt(45, 33), dial), even);
        EXPECT_EQ(image.getPixelAt(45, 33) == disc, ! even);
    };
    const auto before = ConfigurationDial::dotAt(15.0);
    // 64 is 79 - 15, the mirror image of 15 on the dial: its dot would be at (68, 20), so that
    // pixel must still be bare track.
    check({"DualVCO-config-15.png", 15.0, ConfigurationDial::dotAt(64.0)});

    widgets::testing::Drag drag(config, config, {50.0f, 21.0f});
    drag.press();
    // Upwards is negative y and raises the value.
    drag.by(0.0f, -60.0f);
    drag.by(0.0f, -150.0f);
    drag.release();
    const double dragged = config.getValue();
    // Just a lower bound, since the exact value depends on the drag's sensitivity. From 50 up the
    // dot is on the right half, well away from the old one at the left.
    EXPECT_GE(dragged, 50.0) << "up the dial";
    // The knob's value is cut to a whole step before it is scaled, so the stored number is a
    // multiple of 256.
    EXPECT_EQ(value(*panel, Sound_DVCOOscConfig), static_cast<int>(dragged) * 256);
    config.changeHighlight = 0.0f;
    // The old dot's place is passed as the one that must be bare, which shows that the dot moved
    // and was not drawn twice.
    check({"DualVCO-config-dragged.png", dragged, before});
}

TEST_F(SynthVoicePanelTest, RawPacksOscillator2sWaveformWithTheReset)
{
    auto panel = make(RawPanel::kMachine);
    auto& raw = static_cast<RawPanel&>(*panel);
    tick();
    EXPECT_EQ(raw.hue, RawPanel::kHue);
    // The sizes are asserted first because the buttons are indexed directly below.
    ASSERT_EQ(raw.waveform1.buttons.size(), 7);
    ASSERT_EQ(raw.waveform2.buttons.size(), 2);

    auto* data = panel->getDataObject();
    // Reset counts as 2 on top of the waveform's index: 768 is 3 * 256, and 3 is waveform 1 plus 2
    // for the reset.
    data->setValueFromMachine(Sound_SyRawWaveform2, 768, false);
    tick();
    EXPECT_TRUE(raw.reset.getToggleState());
    EXPECT_TRUE(raw.waveform2.buttons[1]->getToggleState());
    EXPECT_EQ(raw.waveform2.buttons[1]->getButtonText(), "Y");
    // Switching the reset off takes away its 2 * 256 = 512 and leaves the waveform: 768 - 512 =
    // 256.
    raw.reset.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_SyRawWaveform2), 256);

    data->setValueFromMachine(Sound_SyRawWaveform2, 0, false);
    tick();
    EXPECT_FALSE(raw.reset.getToggleState());
    EXPECT_TRUE(raw.waveform2.buttons[0]->getToggleState());
    raw.waveform2.buttons[1]->triggerClick();
    // triggerClick posts a message instead of clicking at once, so the messages have to be pumped
    // until the value arrives.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_SyRawWaveform2) == 256; }));
    // The reset is added to the waveform just clicked, 256 + 512 = 768; neither control may
    // overwrite the other's share.
    raw.reset.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_SyRawWaveform2), 768);

    data->setValueFromMachine(Sound_SyRawWaveform1, 1536, false);
    tick();
    EXPECT_TRUE(raw.waveform1.buttons[6]->getToggleState());
    EXPECT_EQ(raw.waveform1.buttons[6]->getButtonText(), "a");
    raw.waveform1.buttons[4]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_SyRawWaveform1) == 4 * 256; }));

    // Past the buttons: kept, nothing new lit.
    raw.valueChanged(data, Sound_SyRawWaveform1, 7 * 256);
    EXPECT_EQ(raw.waveform1.selectedIndex, 7);
    EXPECT_TRUE(raw.waveform1.buttons[4]->getToggleState());
    // 1024 is 4 * 256. The reset takes 2 and leaves index 2, one past the selector's two buttons;
    // reading the value as separate bits would give another result.
    raw.valueChanged(data, Sound_SyRawWaveform2, 1024);
    EXPECT_TRUE(raw.reset.getToggleState());
    EXPECT_EQ(raw.waveform2.selectedIndex, 2);
}

TEST_F(SynthVoicePanelTest, RightClickTakesTheFirstPairAndResetWritesTheStoredDefault)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    for (int machine : kMachines)
    {
        auto panel = make(machine);
        tick();
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto& id = *columns[i].id;
            for (auto* component : panel->getColumnComponents(i))
            {
                SCOPED_TRACE(juce::String(machine) + " " + id.toString());
                // For a selector the centre falls within a nested button or between buttons, so
                // the target is looked up again from the panel and need not be the column's
                // component itself.
                const auto centre = panel->getLocalPoint(component, component->getLocalBounds().getCentre());
                auto* target = panel->getComponentAt(centre);
                runner.shown = 0;
                panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), centre),
                                         juce::ModifierKeys::leftButtonModifier));
                EXPECT_EQ(runner.shown, 0) << "the left button opens nothing";
                ASSERT_EQ(rightClick(*panel, centre, runner), id);
                int fallback = -1;
                ASSERT_TRUE(panel->getDataObject()->getDefaultValue(id, fallback));
                // The stored value is first moved off the default, to 0x100 when the default is 0
                // and towards 0 otherwise. Without that the reset could do nothing and still pass.
                panel->getDataObject()->setValueFromMachine(id, fallback == 0 ? 0x100 : 0, false);
                // Answers the open menu as if its reset item had been picked; the raw default is
                // expected back, not the value the knob shows.
                runner.answer(ModulationPopupMenu::kResetItem);
                EXPECT_EQ(value(*panel, id), fallback);
            }
        }
    }

    // Captions are not paired; where controls overlap the earlier column wins.
    auto dualVco = make(DualVCOPanel::kMachine);
    EXPECT_EQ(rightClick(*dualVco, dualVco->getCaption(3)->getBounds().getCentre(), runner), juce::Identifier());
    auto chip = make(ChipPanel::kMachine);
    // Tune covers x 0 to 99 and the waveform knob starts at 96, so x 97 lies in both.
    EXPECT_EQ(rightClick(*chip, {97, 40}, runner), Sound_SyChipTune) << "the waveform knob's 4 pixels over tune";
    // Answering 0 closes the menu without a choice, so the next click does not find one still
    // pending.
    if (runner.pending)
        runner.answer(0);
    auto raw = make(RawPanel::kMachine);
    auto& rawPanel = static_cast<RawPanel&>(*raw);
    // Selector 2 covers x 516 to 615 and y 14 to 33, while the noise knob starts at (600, 20), so
    // this point lies in both.
    EXPECT_EQ(rightClick(*raw, {610, 24}, runner), Sound_SyRawWaveform2) << "selector 2 reaching into column 7";
    if (runner.pending)
        runner.answer(0);
    EXPECT_EQ(rightClick(*raw, rawPanel.reset.getBounds().getCentre(), runner), juce::Identifier());
}

TEST_F(SynthVoicePanelTest, DoubleClickReturnsToTheDefaultAndAUnitsValueGlowsUntilTheThirtiethTick)
{
    for (int machine : kMachines)
    {
        auto panel = make(machine);
        tick();
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            auto* control = panel->getControl(i);
            // SY Raw's selector columns have no knob, hence no double-click value and no glow.
            if (control == nullptr)
                continue;
            SCOPED_TRACE(columns[i].id->toString());
            int fallback = 0;
            ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*columns[i].id, fallback));
            const auto kind = columns[i].kind;
            // A default of 16384 shows as 0 on a tune (16384 - 16384) and on a bipolar knob (16384
            // / 256 - 64), but as 64 on a plain one.
            const double shown = editor_components::isTune(kind)    ? fallback - 16384
                                 : kind == ControlKind::bipolarKnob ? fallback / 256 - 64
                                                                    : fallback / 256;
            EXPECT_TRUE(control->isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ(control->getDoubleClickReturnValue(), shown);

            auto& knob = dynamic_cast<widgets::BaseKnob&>(*control);
            knob.changeHighlight = 0.0f;
            // The new value is taken from the far side of the range, so it differs from the
            // present one and really counts as a change. For tunes, 4000 either way stays within
            // the 6144 they reach.
            const bool nearBottom = knob.getValue() - knob.getMinimum() < knob.getMaximum() - knob.getValue();
            const int other = editor_components::isTune(kind) ? (nearBottom ? 16384 + 4000 : 16384 - 4000)
                                                              : (nearBottom ? 0x7F00 : 0);
            panel->getDataObject()->setValueFromMachine(*columns[i].id, other, false);
            tick();
            EXPECT_FLOAT_EQ(knob.changeHighlight, 1.0f);
            // This is the panel's own timer, which fades the glow, and not the update timer behind
            // tick(), which delivers values.
            for (int t = 0; t < 29; ++t)
                panel->timerCallback();
            EXPECT_GT(knob.changeHighlight, 0.0f);
            panel->timerCallback();
            // A small tolerance, as repeated float steps need not end at exactly zero.
            EXPECT_LE(knob.changeHighlight, 1e-5f);
        }
    }
}

TEST_F(SynthVoicePanelTest, LayoutsAt800Wide)
{
    using R = juce::Rectangle<int>;
    // Columns without a knob are skipped, so their entry in the list is an empty rectangle that
    // just keeps the later indices in place.
    const auto expectRow = [](TorvasseMachinePanel& panel, std::vector<R> controls) {
        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(panel.getCaption(i)->getBounds(), R(100 * static_cast<int>(i), 0, 100, 20)) << i;
            if (auto* control = panel.getControl(i))
            {
                EXPECT_EQ(control->getBounds(), controls[i]) << i;
            }
        }
    };
    auto dualVco = make(DualVCOPanel::kMachine);
    expectRow(*dualVco, {R(0, 20, 100, 57), R(100, 20, 100, 57), R(200, 20, 100, 57), R(300, 20, 100, 57),
                         R(400, 20, 100, 54), R(500, 20, 100, 54), R(600, 20, 100, 54), R(700, 20, 100, 54)});
    auto chip = make(ChipPanel::kMachine);
    // The waveform knob is 108 wide and reaches 4 pixels into both neighbouring columns. Speed
    // gives way, starting at 204 with 92 pixels, while tune keeps its full 100 and is overlapped.
    expectRow(*chip, {R(0, 20, 100, 57), R(96, 20, 108, 57), R(204, 20, 92, 57), R(300, 20, 100, 57),
                      R(400, 20, 100, 54), R(500, 20, 100, 54), R(600, 20, 100, 54), R(700, 20, 100, 54)});
    auto raw = make(RawPanel::kMachine);
    expectRow(*raw, {R(0, 20, 100, 57),
                     R(100, 20, 100, 57),
                     R(200, 20, 100, 54),
                     R(300, 20, 100, 57),
                     {},
                     {},
                     R(600, 20, 100, 54),
                     R(700, 20, 100, 54)});
    auto& rawPanel = static_cast<RawPanel&>(*raw);
    EXPECT_EQ(rawPanel.waveform1.getBounds(), R(400, 14, 100, 60));
    // Selector 2 is moved 16 pixels to the right and keeps its width of 100, so it ends at 616,
    // inside the next column.
    EXPECT_EQ(rawPanel.waveform2.getBounds(), R(516, 14, 100, 20));
    EXPECT_EQ(rawPanel.reset.getBounds(), R(506, 34, 88, 20));
    // Three rows of 20 in selector 1, one row of two in selector 2.
    EXPECT_EQ(rawPanel.waveform1.buttons[6]->getBounds(), R(1, 41, 31, 18));
    // The buttons fit cells of 33 x 20 with a margin of one pixel: button 1 starts at 33 + 1 = 34
    // and is 33 - 2 = 31 wide. Button 6 of selector 1 opens the third row, at y 40 + 1.
    EXPECT_EQ(rawPanel.waveform2.buttons[1]->getBounds(), R(34, 1, 31, 18));

    for (int machine : kMachines)
        for (auto size : {juce::Point<int>{0, 0}, juce::Point<int>{7, 5}})
        {
            // Both sizes are lower than the 20-pixel caption row, so the layout runs with no
            // height left for the controls.
            auto panel = make(machine);
            panel->setSize(size.x, size.y);
            for (auto* child : panel->getChildren())
            {
                EXPECT_GE(child->getWidth(), 0) << machine << " " << size.toString();
                EXPECT_GE(child->getHeight(), 0) << machine << " " << size.toString();
            }
        }
}

TEST_F(SynthVoicePanelTest, PicturesOfThePanels)
{
    editor_components::testing::ScopedLook look;
    const juce::File folder(LINQORA_PANEL_PICTURES);
    for (int machine : kMachines)
    {
        auto panel = make(machine);
        // 80 is enough for the whole row: the tallest knobs end at 20 + 57 = 77.
        panel->setSize(800, 80);
        tick();
        const auto code = Torvasse::getMachineCodeAndName(machine).second;
        const auto picture = linqora::testsupport::writeAndCheckPicture(*panel, folder, code + ".png");
        editor_components::testing::expectEveryColumnDrawn(*panel, picture, code);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
