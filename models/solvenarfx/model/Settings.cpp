/*
 * Builds the settings object from a fixed list of identifier and table index pairs, and keeps for
 * each value its place in a settings record. A single value goes out as a parameter message; a
 * whole record comes in through updateFromDevice, which walks the places in the order the
 * constructor stored them.
 */
#include "models/solvenarfx/model/Settings.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/TableEntries.h"
#include "models/solvenarfx/model/data/ParameterTable.h"

#include <functional>

namespace linqora::solvenarfx::Solvenar
{
using namespace linqora::solvenar;

namespace
{
// In registration order, each with its table index.
const std::vector<std::pair<std::reference_wrapper<const juce::Identifier>, int>>& settingsRegistrations()
{
    // The order counts, because updateFromDevice sets the values in it. The indices are not a
    // plain run: 132 comes after 139, and 137, 140 and 153 are absent, so an index can't be worked
    // out from a place in the list.
    static const std::vector<std::pair<std::reference_wrapper<const juce::Identifier>, int>> registrations{
        {Settings_Active, 131},
        {Settings_ActiveAtStart, 133},
        {Settings_Tempo, 134},
        {Settings_Preset, 135},
        {Settings_InputLevel, 136},
        {Settings_AnalogIoMode, 138},
        {Settings_KnobMode, 139},
        {Setting_FxActiveOnChannels, 132},
        {Settings_MidiChannelMain, 141},
        {Settings_MidiChannelFX, 142},
        {Settings_MidiOutPortCfg, 143},
        {Settings_MidiThruPortCfg, 144},
        {Settings_MidiInputFilter, 145},
        {Settings_MidiOutputFilter, 146},
        {Settings_MidiEncoderOutputType, 147},
        {Settings_MidiSyncIn, 148},
        {Settings_MidiSyncOut, 149},
        {Settings_MidiProgramChangeIn, 150},
        {Settings_MidiProgramChangeOut, 151},
        {Settings_MidiParamInputEnabled, 152},
        {Settings_MidiEncoderOutputConf, 154},
        {Settings_CtrlModeA, 155},
        {Settings_CvZeroA, 156},
        {Settings_CvMaxA, 157},
        {Settings_ExprMinA, 158},
        {Settings_ExprMaxA, 159},
        {Settings_FswMinA, 160},
        {Settings_FswMaxA, 161},
        {Settings_FswDestA, 162},
        {Settings_CtrlModeB, 163},
        {Settings_CvZeroB, 164},
        {Settings_CvMaxB, 165},
        {Settings_ExprMinB, 166},
        {Settings_ExprMaxB, 167},
        {Settings_FswMinB, 168},
        {Settings_FswMaxB, 169},
        {Settings_FswDestB, 170},
    };
    return registrations;
}

constexpr int kFieldBytes = 4;
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& ioProcessor, SolvenarInterface* ownerInterface, Hooks hooks)
    : SolvenarDataObject(ioProcessor, std::move(hooks)), owner(ownerInterface)
{
    for (const auto& [id, tableIndex] : settingsRegistrations())
    {
        registerEntry(id.get(), describeEntry(tableIndex), false);
        // The table gives a byte offset while SettingsValues is indexed by four-byte field, so
        // offset 12 becomes field 3.
        fields.emplace_back(id.get(), getParameter(tableIndex).getRecordOffset() / kFieldBytes);
    }
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueParameterMessage(kSettingsValueKind, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id) { return transmitRegisteredIntValue(id); }

bool Settings::updateFromDevice(const SettingsValues& settings)
{
    // An entry whose field lies outside the record is passed over and keeps the value it has.
    for (const auto& [id, field] : fields)
        if (field >= 0 && field < kSettingsFields)
            setValueFromMachine(id, settings.fields[field], false);
    return true;
}
} // namespace linqora::solvenarfx::Solvenar
