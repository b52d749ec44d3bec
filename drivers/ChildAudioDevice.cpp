#include "drivers/ChildAudioDevice.h"

#include "drivers/DeviceContext.h"
#include "drivers/DriverIdentifiers.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/Device.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace linqora::driver
{
using namespace linqora::kmdf;

namespace
{
// Formats into a buffer of `capacity` characters (terminating zero
// included); STATUS_BUFFER_OVERFLOW when the text does not fit.
NtStatus formatBounded(std::string& out, size_t capacity, const char* format, ...)
{
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (length < 0 || static_cast<size_t>(length) >= capacity || static_cast<size_t>(length) >= sizeof(buffer))
        return STATUS_BUFFER_OVERFLOW;
    out.assign(buffer, static_cast<size_t>(length));
    return STATUS_SUCCESS;
}
} // namespace

std::array<uint8_t, 24> AudioDriverIdentificationDescription::toBytes() const
{
    std::array<uint8_t, 24> bytes{};
    std::memcpy(bytes.data(), this, sizeof(*this));
    return bytes;
}

AudioDriverIdentificationDescription AudioDriverIdentificationDescription::fromBytes(std::span<const uint8_t, 24> bytes)
{
    AudioDriverIdentificationDescription description;
    std::memcpy(&description, bytes.data(), sizeof(description));
    return description;
}

NtStatus formatChildAudioDeviceIdentity(uint16_t usbProductId, uint64_t identifier, ChildAudioDeviceIdentity& identity)
{
    const auto id = static_cast<unsigned long long>(identifier);
    NtStatus status = formatBounded(identity.hardwareId, kChildIdentityBufferChars, "MEDIA\\VOSTREL_LINQORA2_%04X",
                                    static_cast<unsigned>(usbProductId));
    if (!ntSuccess(status))
        return status;
    status = formatBounded(identity.deviceId, kChildIdentityBufferChars, "MEDIA\\VOSTREL_LINQORA2_%04X&%llu",
                           static_cast<unsigned>(usbProductId), id);
    if (!ntSuccess(status))
        return status;
    status = formatBounded(identity.instanceId, kChildIdentityBufferChars, "%llu", id);
    if (!ntSuccess(status))
        return status;
    return formatBounded(identity.description, kChildIdentityBufferChars, "%s_%llu", identity.hardwareId.c_str(), id);
}

NtStatus createChildAudioDevice(ChildList& list, std::span<const uint8_t> identificationDescription, ChildInit& init)
{
    if (identificationDescription.size() != 24)
        return STATUS_INVALID_PARAMETER;
    const auto description = AudioDriverIdentificationDescription::fromBytes(identificationDescription.first<24>());

    ChildAudioDeviceIdentity identity;
    NtStatus status = formatChildAudioDeviceIdentity(static_cast<uint16_t>(description.usbProductId),
                                                     description.identifier, identity);
    if (!ntSuccess(status))
        return status;
    if (status = init.addHardwareId(identity.hardwareId); !ntSuccess(status))
        return status;
    if (status = init.addCompatibleId(identity.hardwareId); !ntSuccess(status))
        return status;
    if (status = init.assignDeviceId(identity.deviceId); !ntSuccess(status))
        return status;
    if (status = init.assignInstanceId(identity.instanceId); !ntSuccess(status))
        return status;
    if (status = init.addDeviceText(identity.description, kChildDeviceLocation, kChildDeviceLocale);
        !ntSuccess(status))
        return status;
    init.setDefaultLocale(kChildDeviceLocale);

    Device* child = nullptr;
    if (status = Device::createChild(init, ContextType::of<AudioDriverPdoContext>(), child); !ntSuccess(status))
        return status;
    auto* context = child->context<AudioDriverPdoContext>();
    context->parent = list.device().context<DeviceContext>();
    std::snprintf(context->versionText, 7 + 1, "%s", driver_interface::kLinqoraDriverVersion);

    PnpCapabilities pnp;
    pnp.ejectSupported = TriState::True;
    pnp.removable = TriState::True;
    pnp.surpriseRemovalOk = TriState::True;
    pnp.uniqueId = TriState::False;
    pnp.address = 0xFFFFFFFF;
    pnp.uiNumber = 0xFFFFFFFF;
    child->setPnpCapabilities(pnp);

    PowerCapabilities power;
    power.deviceD1 = TriState::True;
    power.wakeFromD1 = TriState::True;
    power.deviceState = {DevicePowerState::Maximum, DevicePowerState::D1, DevicePowerState::D1,
                         DevicePowerState::D2,      DevicePowerState::D2, DevicePowerState::D3,
                         DevicePowerState::D3};
    power.deviceWake = DevicePowerState::D1;
    power.systemWake = SystemPowerState::Maximum;
    power.d1Latency = power.d2Latency = power.d3Latency = 0xFFFFFFFF;
    power.idealDxStateForSx = DevicePowerState::Maximum;
    child->setPowerCapabilities(power);

    foundation::getGlobalLogger()->info("driver: child audio device {} ({})", identity.deviceId, identity.description);
    return STATUS_SUCCESS;
}

NtStatus announceChildAudioDevice(Device& device, uint64_t identifier, uint16_t usbProductId)
{
    ChildList* list = device.defaultChildList();
    if (list == nullptr)
        return STATUS_INVALID_DEVICE_STATE;
    AudioDriverIdentificationDescription description;
    description.identifier = identifier;
    description.usbProductId = usbProductId;
    const auto bytes = description.toBytes();
    const NtStatus status = list->addOrUpdateChildDescriptionAsPresent(bytes);
    return status == STATUS_OBJECT_NAME_EXISTS ? STATUS_SUCCESS : status;
}
} // namespace linqora::driver
