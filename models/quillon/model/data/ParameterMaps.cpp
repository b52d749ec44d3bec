#include "models/quillon/model/data/ParameterMaps.h"

#include "models/quillon/model/data/ParameterTable.h"
#include "foundation/BuiltOnce.h"
#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <juce_core/juce_core.h>

namespace linqora::quillon
{
namespace
{
// Each LFO has two multiplier rows on one device number: the MIDI setup's
// with 11 steps (60, 69) and the sound's with 23 (53, 62).
bool isMidiOnlyMultiplier(int row)
{
    return row == 60 || row == 69;
}
bool isSoundOnlyMultiplier(int row)
{
    return row == 53 || row == 62;
}

void enter(DeviceMap& map, int deviceNumber, int row)
{
    if (deviceNumber >= 0 && deviceNumber < kDeviceNumberCount)
        map[static_cast<std::size_t>(deviceNumber)] = row;
}

int lookUp(const DeviceMap& map, int deviceNumber)
{
    if (deviceNumber < 0 || deviceNumber >= kDeviceNumberCount)
        return 0;
    return map[static_cast<std::size_t>(deviceNumber)];
}

void report(const char* text)
{
    foundation::printReport("%s", text);
    foundation::getGlobalLogger()->warn("{}", juce::String(text).trimEnd().toStdString());
}

foundation::BuiltOnce<ParameterMaps>& shared()
{
    static foundation::BuiltOnce<ParameterMaps> instance;
    return instance;
}
} // namespace

void fillParameterMaps(ParameterMaps& maps)
{
    maps = ParameterMaps{};
    const auto table = parameterTable();
    for (int r = 0; r < kParameterTableSize; ++r)
    {
        const auto& entry = table[static_cast<std::size_t>(r)];
        const int device = entry.deviceNumber;
        switch (entry.kind)
        {
            case kKindSamplePlayer:
            case kKindWarp:
            case kKindRepitch:
            case kKindSlice:
            {
                const int slot = device - kFirstMachineDevice;
                if (slot >= 0 && slot < kMachineDeviceCount)
                    maps.machineParamByDevice[static_cast<std::size_t>(entry.kind)][static_cast<std::size_t>(slot)] =
                        r;
                if (entry.controlChange != -1 && (entry.controlChange < 16 || entry.controlChange > 23))
                {
                    const auto text = juce::String::formatted("ERROR: machine params must have CC 0x10 ... 0x17"
                                                              "Param: %s, %s\n",
                                                              entry.group, entry.name);
                    report(text.toRawUTF8());
                }
                if (entry.nrpn != -1 && (entry.nrpn < 128 || entry.nrpn > 135))
                {
                    const auto text = juce::String::formatted("ERROR: machine params must have NRPN 0x80 ... 0x87"
                                                              "%s, %s\n",
                                                              entry.group, entry.name);
                    report(text.toRawUTF8());
                }
                break;
            }
            case kKindAmp:
            case 5: // no row has it; it would belong to the sound
            case kKindFilter:
                enter(maps.soundParamByDevice, device, r);
                break;
            case kKindReverb:
            case kKindDelay:
            case kKindCompressor:
            case kKindInputs:
                enter(maps.fxParamByDevice, device, r);
                break;
            case kKindNotes:
            case kKindMidiSource:
            case kKindMidiCcValue:
            case kKindMidiCcSelect:
                enter(maps.midiParamByDevice, device, r);
                break;
            case kKindLfo1:
            case kKindLfo2:
                if (! isMidiOnlyMultiplier(r))
                    enter(maps.soundParamByDevice, device, r);
                if (! isSoundOnlyMultiplier(r))
                    enter(maps.midiParamByDevice, device, r);
                break;
            case kKindTrig:
                // Trig values travel in no record.
                break;
            case kKindNone:
                enter(maps.soundParamByDevice, device, r);
                enter(maps.fxParamByDevice, device, r);
                enter(maps.midiParamByDevice, device, r);
                break;
            default:
                report(juce::String::formatted("unmapped parameter: %d\n", r).toRawUTF8());
                break;
        }
    }
}

void buildParameterMaps()
{
    // A second build would clear the maps under the readers of a processor
    // already running; it only reports.
    shared().buildOrWarn([](ParameterMaps& maps) { fillParameterMaps(maps); },
                         "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
}

bool parameterMapsBuilt()
{
    return shared().isBuilt();
}

const ParameterMaps& parameterMaps()
{
    return shared().get();
}

int soundParamByDevice(int deviceNumber)
{
    return lookUp(parameterMaps().soundParamByDevice, deviceNumber);
}

int fxParamByDevice(int deviceNumber)
{
    return lookUp(parameterMaps().fxParamByDevice, deviceNumber);
}

int midiParamByDevice(int deviceNumber)
{
    return lookUp(parameterMaps().midiParamByDevice, deviceNumber);
}

int machineParamByDevice(int machineType, int deviceNumber)
{
    const int slot = deviceNumber - kFirstMachineDevice;
    if (machineType < 0 || machineType >= kMachineTypeCount || slot < 0 || slot >= kMachineDeviceCount)
        return 0;
    return parameterMaps().machineParamByDevice[static_cast<std::size_t>(machineType)][static_cast<std::size_t>(slot)];
}

int soundParamForMachine(int deviceNumber, int machineType)
{
    if (deviceNumber >= kFirstMachineDevice && deviceNumber < kFirstMachineDevice + kMachineDeviceCount)
        return machineParamByDevice(machineType, deviceNumber);
    return soundParamByDevice(deviceNumber);
}
} // namespace linqora::quillon
