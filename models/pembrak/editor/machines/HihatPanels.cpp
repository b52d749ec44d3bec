/*
 * Builds five hi-hat panels as column tables handed to the MachinePanel base. The closed and open
 * variants of a kind share a table function and differ only in machine type, parameters and, for
 * the classic kind, tooltips; these four need nothing beyond their table. The basic hi-hat writes
 * its table in place and adds a switch of its own, which it places, sends on a click and sets
 * again when the unit's value arrives.
 */
#include "models/pembrak/editor/machines/HihatPanels.h"

#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

namespace linqora::pembrak
{
namespace
{
constexpr const char* kLengthTip = "Sets the length of the hi-hat sound.";
constexpr const char* kOscResetTip = "Activate in order to reset the oscillators for each triggering of the sound, "
                                     "or deactivate to let the oscillators run free. ";
// Position of the Osc Reset row in the basic hi-hat's table, counted from 0; it must change if a
// row is put in before it.
constexpr size_t kOscResetColumn = 4;

ColumnRow tune(const juce::Identifier& id, const char* tooltip) { return bipolarRow("Tune", id, tooltip); }
ColumnRow decay(const juce::Identifier& id, const char* tooltip) { return knobRow("Decay Time", id, tooltip); }

// The classic hi-hats put Noise Color in the third column.
PanelTable classicTable(int type, const juce::Identifier* ids[4], const char* tuneTip, const char* decayTip,
                        const char* colorTip)
{
    // The array is read by position: tune, decay, noise color, then the level parameter, which
    // goes to the overdrive row.
    return {type, {tune(*ids[0], tuneTip), decay(*ids[1], decayTip), bipolarRow("Noise Color", *ids[2], colorTip),
                   overdriveRow(*ids[3])}};
}

// Closed and open share their tooltips too, so only type and parameters are passed. With no Noise
// Color, the level is ids[2], not ids[3] as in classicTable.
PanelTable metallicTable(int type, const juce::Identifier* ids[3])
{
    return {type,
            {tune(*ids[0], "Sets the pitch of the interacting oscillators of the metal hi-hat."),
             decay(*ids[1], kDecayPhaseTooltip), overdriveRow(*ids[2])}};
}

// These arrays hold addresses, so the identifiers themselves are read only when a panel builds its
// table, not while globals are still being initialised.
const juce::Identifier* closedClassicIds[4] = {&Sound_ChClassicTune, &Sound_ChClassicDecayTime,
                                               &Sound_ChClassicNoiseColor, &Sound_ChClassicLevel};
const juce::Identifier* openClassicIds[4] = {&Sound_OhClassicTune, &Sound_OhClassicDecayTime,
                                             &Sound_OhClassicNoiseColor, &Sound_OhClassicLevel};
const juce::Identifier* closedMetallicIds[3] = {&Sound_ChMetallicTune, &Sound_ChMetallicDecayTime,
                                                &Sound_ChMetallicLevel};
const juce::Identifier* openMetallicIds[3] = {&Sound_OhMetallicTune, &Sound_OhMetallicDecayTime,
                                              &Sound_OhMetallicLevel};
} // namespace

ClosedHihatClassicPanel::ClosedHihatClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   classicTable(kClosedHihatClassicType, closedClassicIds,
                                "Sets the pitch of the six oscillators of the classic closed hi-hat.", kLengthTip,
                                "Sets the timbral color, the virtual hardness of the imaginary metal alloy of which "
                                "the immaterial hihat is made."))
{
    finishConstruction();
}

OpenHihatClassicPanel::OpenHihatClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   classicTable(kOpenHihatClassicType, openClassicIds,
                                "Sets the pitch of the six oscillators of the open hihat.",
                                "Sets the length of the sound.", "Sets the timbral color."))
{
    finishConstruction();
}

ClosedHihatMetallicPanel::ClosedHihatMetallicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, metallicTable(kClosedHihatMetallicType, closedMetallicIds))
{
    finishConstruction();
}

OpenHihatMetallicPanel::OpenHihatMetallicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, metallicTable(kOpenHihatMetallicType, openMetallicIds))
{
    finishConstruction();
}

HihatBasicPanel::HihatBasicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(
          owner, track,
          {kHihatBasicType,
           {tune(Sound_HhBasicTune,
                 "Sets the pitch of the six oscillators that combine to make the basic hihat sound."),
            bipolarRow("Tone", Sound_HhBasicTone,
                       "Sets the tone of the sound. Positive values produce an increasingly shrill tone, while "
                       "negative values result in a deeper tone."),
            knobRow("Transient Decay", Sound_HhBasicTransientDecay,
                    "Sets the early decay rate of the sound. Shorter settings emphasize the transient. ", 8),
            decay(Sound_HhBasicDecayTime, kLengthTip),
            {"Osc Reset", ControlKind::custom, &Sound_HhBasicOscReset, kOscResetTip},
            overdriveRow(Sound_HhBasicLevel)}})
{
    addAndShow(oscReset, juce::translate(kOscResetTip));
    oscReset.addListener(this);
    oscReset.vertical = true;
    oscReset.setButtonText({});
    // A click flips the state before buttonClicked runs, so the handler reads the new setting.
    oscReset.setClickingTogglesState(true);
    finishConstruction();
}

// Stops updates while oscReset still exists; it is destroyed between this body and the base
// destructor. The other hi-hat panels hold no controls as members of their own and declare no
// destructor.
HihatBasicPanel::~HihatBasicPanel() { stopUpdates(); }

// The argument can be ignored because oscReset is the only button this panel registers with.
void HihatBasicPanel::buttonClicked(juce::Button*)
{
    send(Sound_HhBasicOscReset, oscReset.getToggleState() ? 256 : 0);
}

void HihatBasicPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (column == kOscResetColumn)
        oscReset.setBounds(box.getX(), box.getY() + 20, box.getWidth(), 32);
}

void HihatBasicPanel::refreshCustom(const juce::Identifier& id, int value)
{
    // Integer division drops the low byte: 255 / 256 is 0, off, and 512 / 256 is 2, on. Set
    // silently, since a notification would call buttonClicked and send 256 back in place of the
    // 512.
    if (id == Sound_HhBasicOscReset)
        oscReset.setToggleState(value / 256 != 0, juce::dontSendNotification);
}

std::vector<juce::Component*> HihatBasicPanel::customComponents(size_t column)
{
    if (column == kOscResetColumn)
        return {&oscReset};
    return {};
}
} // namespace linqora::pembrak
