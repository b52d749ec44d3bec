#include "models/solvenar/model/data/Serializer.h"

#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/shared/RecordCrc.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::solvenar
{
namespace
{
// The header's length word counts the bytes after it, the CRC word among
// them; the CRC covers the rest.
constexpr uint32_t kBytesBeforeLength = 8;
constexpr uint32_t kBytesBeforeBody = 8;

constexpr std::array<uint32_t, 3> kSettingsSizes{sizeof(settingsStorage_v0_t), sizeof(settingsStorage_v1_t),
                                                 sizeof(settingsStorage_v2_t)};
constexpr std::array<uint32_t, 4> kPresetSizes{sizeof(presetStorage_v0_t), sizeof(presetStorage_v1_t),
                                               sizeof(presetStorage_v1_t), sizeof(presetStorage_v3_t)};

constexpr int kLowestTempo = 3600;
constexpr int kNoPresetSlot = -1;

// Table indices of the settings fields.
constexpr int kActiveRow = 58;
constexpr int kFxOnChannelsRow = 59;
constexpr int kActiveAtStartRow = 60;
constexpr int kTempoRow = 61;
constexpr int kPresetSlotRow = 62;
constexpr int kInputSensitivityRow = 63;
constexpr int kNoiseGateModeRow = 64;
constexpr int kAnalogIoModeRow = 65;
constexpr int kKnobModeRow = 66;
constexpr int kTurboSpeedRow = 67;
constexpr int kMidiChannelRow = 68;
constexpr int kMidiOutPortRow = 69;
constexpr int kMidiThruPortRow = 70;
constexpr int kMidiInputFromRow = 71;
constexpr int kMidiOutputToRow = 72;
constexpr int kParameterOutputModeRow = 73;
constexpr int kMidiClockReceiveRow = 74;
constexpr int kMidiClockSendRow = 75;
constexpr int kProgramChangeReceiveRow = 76;
constexpr int kProgramChangeSendRow = 77;
constexpr int kParameterInputRow = 78;
constexpr int kNoteInputRow = 79;
constexpr int kEncoderDestinationRow = 80;
constexpr int kFirstControlInputARow = 81;
constexpr int kFirstControlInputBRow = 89;
constexpr int kUsbModeRow = 97;
constexpr int kUsbToMainRow = 98;
constexpr int kUsbCcModeRow = 99;
constexpr int kFxToUsbRow = 100;
constexpr int kInputChannelsRow = 101;
constexpr int kOutputChannelsRow = 102;

// Where each preset word is stored: runs of device numbers with the slot of
// the run's first word in layouts 0..3, or none (the word takes its
// default).
constexpr int kNoSlot = -1;
struct SlotRun
{
    int firstDevice;
    int lastDevice;
    std::array<int, 4> firstSlot;
};
constexpr std::array<SlotRun, 6> kSlotRuns{{
    {1, 13, {1, 1, 1, 1}},                   // Circuit Type .. Filter Freq
    {14, 14, {kNoSlot, kNoSlot, kNoSlot, 14}}, // Filter Pan
    {15, 34, {14, 14, 14, 15}},              // Filter Reso .. LFO Start
    {35, 36, {kNoSlot, kNoSlot, 42, 43}},    // Env Dest2, Env Depth2
    {37, 38, {kNoSlot, kNoSlot, 44, 45}},    // LFO Dest2, LFO Depth2
    {39, 46, {kNoSlot, kNoSlot, 34, 35}},    // CV A Dest .. Expr B Depth
}};

int slotOf(int deviceNumber, uint32_t layout)
{
    for (const auto& run : kSlotRuns)
        if (deviceNumber >= run.firstDevice && deviceNumber <= run.lastDevice)
        {
            const int first = run.firstSlot[layout];
            return first == kNoSlot ? kNoSlot : first + (deviceNumber - run.firstDevice);
        }
    return kNoSlot;
}

int defaultWord(int deviceNumber)
{
    return Solvenar::getParameter(Solvenar::presetTableIndex(deviceNumber)).getRange().defaultValue;
}

// Words 1..46 of a layout's body; `slotValue` reads one slot.
template <typename SlotValue>
void fillWords(preset_t& out, uint32_t layout, SlotValue&& slotValue)
{
    for (int device = 1; device < Solvenar::kPresetWordCount; ++device)
    {
        const int slot = slotOf(device, layout);
        out.values[device] = static_cast<int16_t>(slot == kNoSlot ? defaultWord(device) : slotValue(slot));
    }
}

// Up to `limit` bytes, stopping at the first zero; the rest of the
// destination zero.
void copyBoundedName(char* destination, size_t destinationSize, const char* source, size_t limit)
{
    size_t n = 0;
    while (n < limit && n < destinationSize && source[n] != '\0')
        ++n;
    std::memcpy(destination, source, n);
    std::memset(destination + n, 0, destinationSize - n);
}

void put(settings_t& out, int tableIndex, int value)
{
    out.setValueAt(Solvenar::getParameter(tableIndex).getRecordOffset(), value);
}

int tableDefault(int tableIndex)
{
    return Solvenar::getParameter(tableIndex).getRange().defaultValue;
}

// The fields every settings layout has; USB CC Mode and FX to USB take
// their defaults here, for the layouts that lack them.
void convertSettingsFields(settings_t& out, const settingsBody_v0_t& in)
{
    put(out, kActiveRow, in.active);
    put(out, kFxOnChannelsRow, in.fxOnChannels);
    put(out, kPresetSlotRow, std::max<int>(in.presetSlot, kNoPresetSlot));
    put(out, kTempoRow, std::max<int>(in.tempo, kLowestTempo));
    put(out, kTurboSpeedRow, in.turboSpeed);
    put(out, kMidiChannelRow, in.midiChannel);
    put(out, kMidiOutPortRow, in.midiOutPortFunction);
    put(out, kMidiThruPortRow, in.midiThruPortFunction);
    put(out, kMidiInputFromRow, in.midiInputFrom);
    put(out, kMidiOutputToRow, in.midiOutputTo);
    put(out, kParameterOutputModeRow, in.parameterOutputMode);
    put(out, kMidiClockReceiveRow, in.midiClockReceive);
    put(out, kMidiClockSendRow, in.midiClockSend);
    put(out, kProgramChangeReceiveRow, in.programChangeReceive);
    put(out, kProgramChangeSendRow, in.programChangeSend);
    put(out, kParameterInputRow, in.parameterInputEnabled);
    put(out, kNoteInputRow, in.noteInputEnabled);
    put(out, kEncoderDestinationRow, in.encoderDestination);
    put(out, kInputSensitivityRow, in.inputSensitivity);
    put(out, kNoiseGateModeRow, in.noiseGateMode);
    for (int i = 0; i < 8; ++i)
    {
        put(out, kFirstControlInputARow + i, in.controlInputA[i]);
        put(out, kFirstControlInputBRow + i, in.controlInputB[i]);
    }
    put(out, kActiveAtStartRow, in.activeAtStart);
    put(out, kAnalogIoModeRow, in.analogIoMode);
    put(out, kKnobModeRow, in.knobMode);
    put(out, kUsbModeRow, in.usbMode);
    copyBoundedName(out.text, sizeof out.text, in.text, sizeof in.text);
    put(out, kInputChannelsRow, in.inputChannels);
    put(out, kOutputChannelsRow, in.outputChannels);
    put(out, kUsbToMainRow, in.usbToMain);
    put(out, kUsbCcModeRow, tableDefault(kUsbCcModeRow));
    put(out, kFxToUsbRow, tableDefault(kFxToUsbRow));
}

// Magic, version, length and CRC of a host-order record; `toUnitOrder`
// makes the copy whose body the CRC covers.
template <typename Container, size_t versions, typename ToUnitOrder>
int checkRecord(const Container& in, uint32_t magic, const std::array<uint32_t, versions>& sizes,
                ToUnitOrder&& toUnitOrder)
{
    const RecordHeader header = in.header;
    if (header.magic != magic)
        return kRecordWrongMagic;
    if (header.version >= versions)
        return kRecordUnknownVersion;
    Container unit;
    toUnitOrder(in, unit);
    if (header.length != sizes[header.version] - kBytesBeforeLength)
        return kRecordWrongLength;
    if (recordCrc32(unit.body, header.length - kBytesBeforeBody) != header.crc)
        return kRecordCrcMismatch;
    return kRecordValid;
}

template <typename Body, typename Container>
Body bodyOf(const Container& container)
{
    Body body;
    std::memcpy(&body, container.body, sizeof body);
    return body;
}
} // namespace

int Serializer::test(const Preset_storage_container& in)
{
    return checkRecord(in, kPresetMagic, kPresetSizes, [](const auto& host, auto& unit) {
        Solvenar::byteSwapPresetRecord(host, unit, true);
    });
}

int Serializer::readSettings(settings_t& out, const Settings_storage_container& in)
{
    const int check = checkRecord(in, kSettingsMagic, kSettingsSizes, [](const auto& host, auto& unit) {
        Solvenar::byteSwapSettingsContainer(host, unit, true);
    });
    if (check != kRecordValid)
        return check;
    switch (in.header.version)
    {
    case 0:
        convertSettingsV0(out, bodyOf<settingsBody_v0_t>(in));
        break;
    case 1:
        convertSettingsV1(out, bodyOf<settingsBody_v1_t>(in));
        break;
    default:
        convertSettingsV2(out, bodyOf<settingsBody_v2_t>(in));
        break;
    }
    return kRecordValid;
}

void Serializer::convertSettingsV0(settings_t& out, const settingsBody_v0_t& in)
{
    convertSettingsFields(out, in);
}

void Serializer::convertSettingsV1(settings_t& out, const settingsBody_v1_t& in)
{
    convertSettingsFields(out, in.v0);
    put(out, kUsbCcModeRow, in.usbCcMode);
}

void Serializer::convertSettingsV2(settings_t& out, const settingsBody_v2_t& in)
{
    convertSettingsV1(out, in.v1);
    put(out, kFxToUsbRow, in.fxToUsb);
}

int Serializer::readPreset(preset_t& out, const Preset_storage_container& in)
{
    const int check = test(in);
    if (check != kRecordValid)
        return check;
    // The stored name field has 32 bytes: a longer copy would run into slot
    // 0 when the name uses all of them.
    copyBoundedName(out.name, sizeof out.name, reinterpret_cast<const char*>(in.body), kStoredNameLength);
    const uint32_t layout = in.header.version;
    switch (layout)
    {
    case 0:
        convertPresetV0(out, bodyOf<presetBody_v0_t>(in));
        break;
    case 1:
        convertPresetV1(out, bodyOf<presetBody_v1_t>(in));
        break;
    case 2:
    {
        const auto body = bodyOf<presetBody_v1_t>(in);
        fillWords(out, layout, [&](int slot) { return body.slots[slot]; });
        break;
    }
    default:
    {
        const auto body = bodyOf<presetBody_v3_t>(in);
        fillWords(out, layout, [&](int slot) { return body.slots[slot]; });
        break;
    }
    }
    return kRecordValid;
}

void Serializer::convertPresetV0(preset_t& out, const presetBody_v0_t& in)
{
    // The stored byte is the high half of the word.
    fillWords(out, 0, [&](int slot) { return static_cast<int>(in.slots[slot]) * 256; });
}

void Serializer::convertPresetV1(preset_t& out, const presetBody_v1_t& in)
{
    fillWords(out, 1, [&](int slot) { return in.slots[slot]; });
}

Preset_storage_container Serializer::writePreset(const preset_t& preset)
{
    constexpr uint32_t layout = kNewestPresetVersion;
    Preset_storage_container host{};
    host.header = RecordHeader{kPresetMagic, sizeof(presetStorage_v3_t) - kBytesBeforeLength, layout, 0};
    presetBody_v3_t body{};
    copyBoundedName(body.name, sizeof body.name, preset.name, kStoredNameLength);
    for (int device = 1; device < Solvenar::kPresetWordCount; ++device)
        body.slots[slotOf(device, layout)] = preset.values[device];
    std::memcpy(host.body, &body, sizeof body);
    Preset_storage_container unit;
    Solvenar::byteSwapPresetRecord(host, unit, true);
    host.header.crc = recordCrc32(unit.body, sizeof body);
    return host;
}
} // namespace linqora::solvenar
