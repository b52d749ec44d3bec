/*
 * Describes the two bass drum panels as tables of eight columns, which the base panels turn into
 * controls. A row ties a caption, a kind of control, a parameter and a tooltip to its column. The
 * waveform and transient rows are of the custom kind and are placed by hand. They are picked out
 * by column index, so the index constants and the order of the rows have to change together.
 */
#include "models/pembrak/editor/machines/BassDrumPanels.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::pembrak
{
namespace
{
constexpr const char* kTuneTip = "Sets the pitch of the oscillator.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kDepthTip = "Sets the depth of the pitch sweep.";
constexpr const char* kOverdriveTip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";
constexpr const char* kAcousticWaveformTip =
    "Sets the waveform. There are six waveforms to choose from (Sine, Asymmetric Sine, Triangle, Sinetooth, "
    "Sawtooth and Square), and there is a choice between letting the oscillator run freely, or have it reset each "
    "time the sound is trigged.";
constexpr const char* kClassicWaveformTip = "Sets the oscillator waveform to sine, asymmetric sine or triangle.";
constexpr const char* kTransientTip = "Sets the level of the tick or noise transient sound.";
// Row numbers in the tables below, counted from 0: Waveform is the seventh acoustic row, and in
// the classic table the waveform is the fifth row and Transient the seventh.
constexpr size_t kAcousticWaveformColumn = 6;
constexpr size_t kClassicWaveformColumn = 4;
constexpr size_t kClassicTransientColumn = 6;

PanelTable acousticTable()
{
    using K = ControlKind;
    return {kBassDrumAcousticType,
            {{"Tune", K::tune, &Sound_BdAcousticTune, kTuneTip},
             {"Sweep Time", K::knob, &Sound_BdAcousticSweepTime, "Sets the pitch sweep time."},
             {"Sweep Depth", K::knob, &Sound_BdAcousticSweepDepth, kDepthTip},
             {"Decay Time", K::knob, &Sound_BdAcousticDecay, kDecayTip},
             {"Hold Time", K::knob, &Sound_BdAcousticHoldTime, "Sets the length of the hold phase."},
             {"Impact", K::knob, &Sound_BdAcousticImpact, "Sets the level of the transient tick."},
             {"Waveform", K::custom, &Sound_BdAcousticWaveform, kAcousticWaveformTip},
             {"Overdrive", K::overdrive, &Sound_BdAcousticLevel, kOverdriveTip}}};
}

PanelTable classicTable()
{
    using K = ControlKind;
    // Given to the knobs and to Overdrive. The tune and custom rows name no style and keep the
    // default.
    constexpr auto L = BindingStyle::listener;
    return {kBassDrumClassicType,
            {{"Tune", K::tune, &Sound_BdClassicTune, kTuneTip},
             {"Sweep Time", K::knob, &Sound_BdClassicSweepTime,
              "Sets the pitch sweep time. Low values result in a short sweep.", L},
             {"Sweep Depth", K::knob, &Sound_BdClassicSweepDepth, kDepthTip, L},
             {"Decay Time", K::knob, &Sound_BdClassicDecayTime, kDecayTip, L},
             {nullptr, K::custom, &Sound_BdClassicWaveform, kClassicWaveformTip},
             {"Hold Time", K::knob, &Sound_BdClassicHoldTime,
              "Sets the hold time, the time before the decay phase starts.", L},
             {"Transient", K::custom, &Sound_BdClassicTransient, kTransientTip},
             {"Overdrive", K::overdrive, &Sound_BdClassicLevel, kOverdriveTip, L}}};
}
} // namespace

void ResetWaveformPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (column != waveformColumn)
        return;
    // The switch starts where the waveform buttons end, 20 + 40 = 60 below the top. A box at (100,
    // 10) that is 50 wide gives buttons at (100, 30, 50, 40) and a switch at (102, 70, 46, 14).
    waveform.setBounds(box.getX(), box.getY() + 20, box.getWidth(), 40);
    // A box narrower than 4 pixels would give a negative width, so the width stops at 0.
    reset.setBounds(box.getX() + 2, box.getY() + 60, std::max(box.getWidth() - 4, 0), 14);
}

BassDrumAcousticPanel::BassDrumAcousticPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : ResetWaveformPanel(owner, track, acousticTable(), kAcousticWaveformColumn)
{
}

BassDrumClassicPanel::BassDrumClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : editor_components::TransientPanel<MachinePanel>(kClassicWaveformColumn, kClassicTransientColumn, owner, track,
                                                      classicTable())
{
}

void BassDrumClassicPanel::placeTransient(juce::Rectangle<int> box)
{
    const int x = box.getX();
    const int y0 = box.getY();
    const int w = box.getWidth();
    // Up to 40 pixels go to the kind switch and the rest to the level, both moved right by 8. The
    // switch is 52 wide and centred on its strip: for m = 40, (40 - 52) / 2 = -6 puts it at x + 2,
    // 6 pixels over on each side. With w = 100 the level starts at x + 48 and is 60 wide; with w
    // of 40 or less it has no width.
    const int m = std::min(w, 40);
    // 29 + 24 / 2 and 3 + 76 / 2 both come to 41, so the switch and the level share a centre line.
    transientKind.setBounds(x + 8 + (m - 52) / 2, y0 + 29, 52, 24);
    transientLevel.setBounds(x + 8 + m, y0 + 3, std::max(w - m, 0), 76);
}
} // namespace linqora::pembrak
