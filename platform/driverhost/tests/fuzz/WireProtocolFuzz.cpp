// The driver host's wire protocol, both directions: the packet goes to the
// decoder of its type, as the host's sessions and the client layer choose it.
// A packet that decodes must encode to a packet that decodes to the same
// encoding (flag bits the protocol ignores are the only bytes that may change).
#include "platform/driverhost/WireProtocol.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace
{
using namespace linqora::driverhost::wire;

// The first decoding may drop ignored flag bits, so the input packet is no fair reference. The
// first encoding is: decoding and encoding it again must give the same bytes. A broken promise
// ends in abort, which the fuzzer records as a crash.
template <typename Message>
void check(std::span<const uint8_t> packet)
{
    Message message;
    std::string error;
    // A refusal is a normal outcome for arbitrary bytes, so it ends the check without a finding.
    if (! decode(packet, message, error))
        return;
    std::vector<uint8_t> encoded;
    encode(message, encoded);
    // Whatever the decoder accepts must also fit the protocol's size limit when it is encoded
    // again.
    if (encoded.size() > kMaxMessageBytes)
        std::abort();
    // A fresh message keeps fields of the first decoding from hiding something that the second one
    // failed to set.
    Message again;
    if (! decode(std::span<const uint8_t>(encoded), again, error))
        std::abort();
    std::vector<uint8_t> reencoded;
    encode(again, reencoded);
    if (reencoded != encoded)
        std::abort();
}

// For packets without fields there is no message to compare. What remains to check is that the
// decoder accepts what its own encoder makes.
void checkBare(std::span<const uint8_t> packet, bool (*decoder)(std::span<const uint8_t>, std::string&),
               void (*encoder)(std::vector<uint8_t>&))
{
    std::string error;
    if (! decoder(packet, error))
        return;
    std::vector<uint8_t> encoded;
    encoder(encoded);
    if (! decoder(std::span<const uint8_t>(encoded), error))
        std::abort();
}
} // namespace

// Bytes without a recognised type are left at once, since no decoder could be chosen for them. The
// return value is 0 on each path, and findings are reported through abort alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> packet(data, size);
    const auto type = messageTypeOf(packet);
    if (! type)
        return 0;
    (void) messageTypeName(static_cast<uint32_t>(*type));
    // There is no default case, so a message type added to the enum needs its own line here, or
    // its packets would pass through unchecked. Leaving default out also lets compilers warn about
    // the gap.
    switch (*type)
    {
    case MessageType::Open: check<OpenMessage>(packet); break;
    case MessageType::IoControl: check<IoControlMessage>(packet); break;
    case MessageType::Cancel: check<CancelMessage>(packet); break;
    case MessageType::Close: checkBare(packet, decodeClose, encodeClose); break;
    case MessageType::AttachAudioRing: check<AttachAudioRingMessage>(packet); break;
    case MessageType::DiscoveryHello: check<DiscoveryHelloMessage>(packet); break;
    case MessageType::ListInterfaces: check<ListInterfacesMessage>(packet); break;
    case MessageType::ListUsbDevices: check<ListUsbDevicesMessage>(packet); break;
    case MessageType::RegisterInterfaceNotification: check<RegisterInterfaceNotificationMessage>(packet); break;
    case MessageType::RegisterHandleNotification: check<RegisterHandleNotificationMessage>(packet); break;
    case MessageType::UnregisterNotification: check<UnregisterNotificationMessage>(packet); break;
    case MessageType::Opened: check<OpenedMessage>(packet); break;
    case MessageType::Pending: check<PendingMessage>(packet); break;
    case MessageType::Completed: check<CompletedMessage>(packet); break;
    case MessageType::Closed: checkBare(packet, decodeClosed, encodeClosed); break;
    case MessageType::Reply: check<ReplyMessage>(packet); break;
    case MessageType::DeviceEvent: check<DeviceEventMessage>(packet); break;
    }
    return 0;
}
