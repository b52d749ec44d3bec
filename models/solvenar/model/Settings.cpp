/*
 * Ties the unit's settings to the rows of the parameter table and moves their values both ways.
 * The constructor walks one static list to register the entries and to note where each value lies
 * in a settings record. A whole record is then unpacked through those noted offsets, while a
 * single change leaves as one parameter message.
 */
#include "models/solvenar/model/Settings.h"

#include "models/solvenar/model/TableEntries.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <functional>

namespace linqora::solvenar::Solvenar
{
namespace
{
// In registration order, each with its table index.
const std::vector<std::pair<std::reference_wrapper<const juce::Identifier>, int>>& settingsRegistrations()
{
    // Built once, on the first call. It holds references, so the identifiers must outlive it. The
    // order here is also the order in which a record's values are set: 59 comes after 66, not
    // after 58.
    static const std::vector<std::pair<std::reference_wrapper<const juce::Identifier>, int>> registrations{
        {Settings_Active, 58},
        {Settings_ActiveAtStart, 60},
        {Settings_Tempo, 61},
        {Settings_Preset, 62},
        {Settings_InputLevel, 63},
        {Settings_AnalogIoMode, 65},
        {Settings_KnobMode, 66},
        {Setting_FxActiveOnChannels, 59},
        {Settings_MidiChannelMain, 68},
        {Settings_MidiOutPortCfg, 69},
        {Settings_MidiThruPortCfg, 70},
        {Settings_MidiInputFilter, 71},
        {Settings_MidiOutputFilter, 72},
        {Settings_MidiEncoderOutputType, 73},
        {Settings_MidiSyncIn, 74},
        {Settings_MidiSyncOut, 75},
        {Settings_MidiProgramChangeIn, 76},
        {Settings_MidiProgramChangeOut, 77},
        {Settings_MidiParamInputEnabled, 78},
        {Settings_MidiEncoderOutputConf, 80},
        {Settings_CtrlModeA, 81},
        {Settings_CvZeroA, 82},
        {Settings_CvMaxA, 83},
        {Settings_ExprMinA, 84},
        {Settings_ExprMaxA, 85},
        {Settings_FswMinA, 86},
        {Settings_FswMaxA, 87},
        {Settings_FswDestA, 88},
        {Settings_CtrlModeB, 89},
        {Settings_CvZeroB, 90},
        {Settings_CvMaxB, 91},
        {Settings_ExprMinB, 92},
        {Settings_ExprMaxB, 93},
        {Settings_FswMinB, 94},
        {Settings_FswMaxB, 95},
        {Settings_FswDestB, 96},
    };
    return registrations;
}
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& ioProcessor, SolvenarInterface* ownerInterface, Hooks hooks)
    : SolvenarDataObject(ioProcessor, std::move(hooks)), owner(ownerInterface)
{
    for (const auto& [id, tableIndex] : settingsRegistrations())
    {
        registerEntry(id.get(), describeEntry(tableIndex), false);
        // The offset is taken from the table once here, so updateFromDevice needs no table lookup
        // per value. Both lists keep the same order.
        recordOffsets.emplace_back(id.get(), getParameter(tableIndex).getRecordOffset());
    }
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueParameterMessage(kItemSettingsValue, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id) { return transmitRegisteredIntValue(id); }

bool Settings::updateFromDevice(const settings_t& settings)
{
    // The values go in one after another, so a reader on another thread may meet a mix of old and
    // new ones.
    for (const auto& [id, offset] : recordOffsets)
        setValueFromMachine(id, settings.valueAt(offset), false);
    // The record's check has been made by Serializer::readSettings before the update job hands the
    // values over.
    return true;
}
} // namespace linqora::solvenar::Solvenar
