// Seeds of the driver host's wire protocol target: one packet of every type,
// as the host and the client layer encode them.
#include "platform/driverhost/WireProtocol.h"

#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

// One buffer is refilled by each encode and written out before the next one. The values are chosen
// to pass the decoders' rules, so that fuzzing starts from packets that reach past the first
// checks.
int main(int argc, char** argv)
{
    using namespace linqora::driverhost::wire;
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const std::string path = "\\\\?\\usb#vid_3b4c&pid_0b4a#1a2b#{ac45b6e1-5896-4b70-bd9c-160257b0d4f7}";
    const std::string interfaceClass = "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}";
    const std::vector<uint8_t> input = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> output = {0x10, 0x20, 0x30, 0x40};

    std::vector<uint8_t> bytes;
    // The lambda captures the buffer by reference and so writes whatever the latest encode left
    // there. The comma operator in the lines below guarantees that encode finishes before write
    // runs.
    const auto write = [&](const char* name) { seeds.write("WireProtocolFuzz", name, bytes); };
    encode(OpenMessage{path, "\\audio"}, bytes), write("open");
    encode(IoControlMessage{7, 0x222000, 64, 0, input}, bytes), write("io-control");
    // IoControl gets a second seed because an out-direct request with a shared offset follows
    // other rules than the plain one above, whose offset must be 0.
    encode(IoControlMessage{8, 0x22202E, 114768, 4096, {}}, bytes), write("io-control-out-direct");
    encode(CancelMessage{7, true}, bytes), write("cancel");
    // Close, like Closed further down, has no fields, so its encoder takes just the buffer.
    encodeClose(bytes), write("close");
    encode(AttachAudioRingMessage{9}, bytes), write("attach-audio-ring");
    encode(DiscoveryHelloMessage{}, bytes), write("discovery-hello");
    encode(ListInterfacesMessage{1, interfaceClass}, bytes), write("list-interfaces");
    encode(ListUsbDevicesMessage{2}, bytes), write("list-usb-devices");
    encode(RegisterInterfaceNotificationMessage{3, 11, interfaceClass}, bytes), write("register-interface");
    encode(RegisterHandleNotificationMessage{4, 12, 5}, bytes), write("register-handle");
    encode(UnregisterNotificationMessage{5, 11}, bytes), write("unregister");
    encode(OpenedMessage{0, 5}, bytes), write("opened");
    encode(PendingMessage{7}, bytes), write("pending");
    // Tag 7 repeats that of the "io-control" seed, and the information value 4 equals the number
    // of output bytes.
    encode(CompletedMessage{7, 0, true, 4, output}, bytes), write("completed");
    encodeClosed(bytes), write("closed");
    encode(ReplyMessage{1, 0, {path, "USB\\VID_3B4C&PID_0B4A", "PCIROOT(0)#USBROOT(0)#USB(1)"}}, bytes), write("reply");
    encode(DeviceEventMessage{DeviceEventType::RemoveComplete, DeviceEventSource::Handle, 11, 5, path}, bytes),
        write("device-event");
    return seeds.finish();
}
