// Seeds of the driver's I/O control target: sessions of requests as the
// engine's and the control panel's clients send them, with the driver's own
// records (IoctlCodes.h) as their input.
#include "drivers/IoctlCodes.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <vector>

namespace
{
namespace di = linqora::driver_interface;

// The values are positions in the fuzz target's kHandleNames, which it indexes with the handle
// byte modulo 4. The two orders must stay the same, or requests reach the wrong handle.
enum Handle : uint8_t { Properties = 0, Audio = 1, Async = 2, UsbMessages = 3 };
// The target replaces this length with the output size from the code's contract, so a seed need
// not know the size.
constexpr uint16_t kContractLength = 0xFFFF;

// One fuzz input under construction. Each add appends a five-byte header and the input bytes, in
// the layout the target parses; the target stops after 64 requests.
struct Session
{
    // Finds the code's position in the contract table. A code that is not there ends with entry
    // equal to the table size, which the target takes as an unknown code. The input length goes
    // into one byte, so the input may hold at most 255 bytes.
    void add(Handle handle, uint32_t code, const std::vector<uint8_t>& input, uint16_t outputLength)
    {
        uint8_t entry = 0;
        while (entry < di::kIoctlContracts.size() && di::kIoctlContracts[entry].code != code)
            ++entry;
        bytes.push_back(handle);
        bytes.push_back(entry);
        bytes.push_back(static_cast<uint8_t>(input.size()));
        // High byte first, as the target reads it: 168 becomes 0x00 0xA8.
        bytes.push_back(static_cast<uint8_t>(outputLength >> 8));
        bytes.push_back(static_cast<uint8_t>(outputLength));
        bytes.insert(bytes.end(), input.begin(), input.end());
    }

    // Sends a record as its raw bytes, so T must be trivially copyable. A vector argument fits
    // both overloads equally well, and the non-template one then wins; that is why the call below
    // does not recurse.
    template <class T>
    void add(Handle handle, uint32_t code, const T& record, uint16_t outputLength)
    {
        std::vector<uint8_t> input(sizeof(T));
        std::memcpy(input.data(), &record, sizeof(T));
        add(handle, code, input, outputLength);
    }

    std::vector<uint8_t> bytes;
};
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    // Each session becomes one seed for the IoctlInputFuzz target.
    const auto write = [&](const char* name, const Session& session) {
        seeds.write("IoctlInputFuzz", name, session.bytes);
    };
    constexpr uint16_t rec = di::kCompletionRecordBytes;

    Session properties;
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, std::vector<uint8_t>{}, di::kDriverVersionBytes);
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, std::vector<uint8_t>{}, di::kDeviceNameBytes);
    std::vector<uint8_t> name(di::kDeviceNameBytes, 0);
    // 11 is the length of the text without its terminator; the rest of the record is already zero.
    std::memcpy(name.data(), "Studio left", 11);
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, name, 0);
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, std::vector<uint8_t>{}, 20);
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_GET_UID, std::vector<uint8_t>{}, 8);
    properties.add(Properties, di::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, std::vector<uint8_t>{}, 4);
    properties.add(Properties, di::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, std::vector<uint8_t>{}, 24);
    write("properties", properties);

    Session settings;
    di::StreamSettingsRecord stream{};
    // Fills both maps with 0xFF first, so entries other than 0 and 1 do not read as channel 0.
    std::memset(stream.inputChannelMap, 0xFF, sizeof(stream.inputChannelMap));
    std::memset(stream.outputChannelMap, 0xFF, sizeof(stream.outputChannelMap));
    stream.inputChannelMap[0] = 0;
    stream.inputChannelMap[1] = 1;
    stream.outputChannelMap[0] = 0;
    stream.outputChannelMap[1] = 1;
    stream.inputBitDepth = 24;
    stream.outputBitDepth = 16;
    settings.add(Properties, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, std::vector<uint8_t>{}, 4);
    settings.add(Properties, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, std::vector<uint8_t>{}, 8);
    settings.add(Properties, di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, stream, rec);
    settings.add(Properties, di::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, di::PerformanceModeRecord{3, 3}, 0);
    settings.add(Properties, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS, std::vector<uint8_t>{}, 168);
    write("stream-settings", settings);

    Session audio;
    // The order is that of a client's session: buffer, start, arm, statistics, stop. The target
    // sends requests in the order they were added.
    audio.add(Audio, di::IOCTL_LQ_AUDIO_CREATE_BUFFER, std::vector<uint8_t>{}, kContractLength);
    audio.add(Audio, di::IOCTL_LQ_AUDIO_START, di::AudioStartRecord{128, 0}, 0);
    audio.add(Audio, di::IOCTL_LQ_AUDIO_ARM_CALLBACK, std::vector<uint8_t>{0}, rec);
    audio.add(Audio, di::IOCTL_LQ_AUDIO_GET_STATISTICS, std::vector<uint8_t>{}, 80);
    audio.add(Audio, di::IOCTL_LQ_AUDIO_STOP, std::vector<uint8_t>{}, rec);
    write("audio-session", audio);

    Session async;
    // Both transfers are created before the read and the write that follow.
    async.add(Async, di::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, std::vector<uint8_t>{}, kContractLength);
    async.add(Async, di::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, std::vector<uint8_t>{}, kContractLength);
    async.add(Async, di::IOCTL_LQ_ASYNC_READ, di::AsyncRequestRecord{0, {}, 4096, 0}, rec);
    async.add(Async, di::IOCTL_LQ_ASYNC_WRITE, di::AsyncRequestRecord{0, {}, 28, 0}, rec);
    async.add(Async, di::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, std::vector<uint8_t>{}, rec);
    async.add(UsbMessages, di::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION, std::vector<uint8_t>{}, 0);
    // Subscribed first, since an arm on an unsubscribed handle hears nothing. If no message
    // completes it, it is answered when the target closes the handle.
    async.add(UsbMessages, di::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, std::vector<uint8_t>{}, di::kUsbMessageBytes);
    write("async-and-usb-messages", async);
    return seeds.finish();
}
