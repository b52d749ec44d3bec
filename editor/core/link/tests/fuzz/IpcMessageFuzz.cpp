// The engine's message records, decoded as the master, its slaves and the
// editors decode what arrives on the message connection. A decoded record
// whose texts JUCE holds as UTF-8 it can read back (bytes that are not UTF-8
// need not give such a text) must decode from its own encoding unchanged.
#include "editor/core/link/VostrelIpcMessages.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using namespace linqora::editor_link::VostrelIpcMessages;

// A text that fails this check says nothing about the record: its bytes were already changed when
// JUCE made a string of them, so a second decode may differ through no doing of encode(). The byte
// count is passed along, so the comparison takes in the whole UTF-8 form.
bool readsBack(const juce::String& text)
{
    return juce::String::fromUTF8(text.toRawUTF8(), static_cast<int>(text.getNumBytesAsUTF8())) == text;
}

// Serves the records that have no overload below; for the four that carry text, the plain function
// wins over the template on an equal match. A record that gains a text field needs its own
// overload, or input that is not UTF-8 may abort the target without a codec error.
template <typename Message>
bool textsReadBack(const Message&)
{
    return true;
}

bool textsReadBack(const DeviceListMessage& message)
{
    // An empty list yields true, so a list without devices still goes through the round trip.
    return std::all_of(message.devices.begin(), message.devices.end(),
                       [](const DeviceDescription& device) { return readsBack(device.name); });
}

bool textsReadBack(const DeviceConnectionResponseMessage& message)
{
    return readsBack(message.data.audioStreamId);
}

bool textsReadBack(const DeviceOsVersionMessage& message)
{
    return readsBack(message.osVersion);
}

bool textsReadBack(const DeviceNameMessage& message)
{
    return readsBack(message.name);
}

// Compares records and not bytes: input that decode() accepts in a form encode() would not write
// is fine, as long as the second decode gives an equal record. abort() is what makes libFuzzer
// keep the input as a crash.
template <typename Message>
void roundTrip(const juce::MemoryBlock& bytes)
{
    const auto decoded = Message::decode(bytes);
    if (textsReadBack(decoded) && ! (Message::decode(decoded.encode()) == decoded))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes(data, size);
    const IpcMemoryBlock reader(bytes);
    // The type field alone picks the decoder. There is no default case, so a value outside the
    // listed types leaves the switch and counts as a normal run.
    switch (static_cast<IpcMessageType>(reader.peekType()))
    {
    case IpcMessageType::IpcProtocolVersion:
        roundTrip<IpcProtocolVersionMessage>(bytes);
        break;
    case IpcMessageType::DeviceAttached:
        roundTrip<DeviceAttachedMessage>(bytes);
        break;
    case IpcMessageType::DeviceDetached:
        roundTrip<DeviceDetachedMessage>(bytes);
        break;
    case IpcMessageType::DeviceListRequest:
        roundTrip<DeviceListRequestMessage>(bytes);
        break;
    case IpcMessageType::DeviceList:
    {
        roundTrip<DeviceListMessage>(bytes);
        // The master and the editors log every entry.
        for (const auto& device : DeviceListMessage::decode(bytes).devices)
            (void) device.toString();
        break;
    }
    case IpcMessageType::DeviceDescriptionUpdated:
        roundTrip<DeviceDescriptionUpdatedMessage>(bytes);
        break;
    case IpcMessageType::DeviceConnectionRequest:
        roundTrip<DeviceConnectionRequestMessage>(bytes);
        break;
    case IpcMessageType::DeviceConnectionResponse:
        roundTrip<DeviceConnectionResponseMessage>(bytes);
        (void) DeviceConnectionResponseMessage::decode(bytes).data.toString();
        break;
    case IpcMessageType::NumberOfClients:
        roundTrip<NumberOfClientsMessage>(bytes);
        break;
    case IpcMessageType::BufferSizeChanged:
        roundTrip<BufferSizeChangedMessage>(bytes);
        break;
    case IpcMessageType::LinqoraProtocolVersion:
        roundTrip<LinqoraProtocolVersionMessage>(bytes);
        break;
    case IpcMessageType::DeviceOsVersion:
        roundTrip<DeviceOsVersionMessage>(bytes);
        break;
    case IpcMessageType::DeviceName:
        roundTrip<DeviceNameMessage>(bytes);
        break;
    case IpcMessageType::Heartbeat:
        roundTrip<HeartbeatMessage>(bytes);
        break;
    case IpcMessageType::SlaveProcessStatus:
    {
        roundTrip<SlaveProcessStatusMessage>(bytes);
        (void) getSlaveStatusName(static_cast<uint32_t>(SlaveProcessStatusMessage::decode(bytes).status));
        break;
    }
    }
    // libFuzzer expects 0 from an input that was run normally.
    return 0;
}
