// Seeds of the control panel's unit records target: the answers a unit's
// driver gives, made from the driver's own records (IoctlCodes.h) and the
// model's channel table.
#include "DriverAnswers.h"

#include "controlpanel/model/ChannelNameTable.h"
#include "drivers/IoctlCodes.h"
#include "foundation/ProductTypes.h"

#include "linqora/testing/FuzzSeeds.h"

#include <array>
#include <cstring>
#include <string_view>

namespace
{
namespace di = linqora::driver_interface;
using linqora::controlpanel_access::fuzz::appendAnswer;
using linqora::controlpanel_access::fuzz::kFailedAnswer;

// The record's length comes from T alone, so the argument's type decides how many bytes go in: a
// uint32_t gives 4, a uint64_t gives 8. T must be a plain value without pointers, because its
// memory is copied as it lies.
template <class T>
void append(std::vector<uint8_t>& records, uint32_t code, const T& value)
{
    // The length has one byte, and 0xFF in it means a failed call. A T of 255 bytes would
    // therefore lose its content, and a larger one would wrap to a wrong length.
    appendAnswer(records, code, &value, static_cast<uint8_t>(sizeof(value)));
}

// The result is a full field of N bytes, zero filled. At most N - 1 characters are copied, so a
// longer value is cut and the last byte stays a terminating zero.
template <size_t N>
std::array<char, N> text(std::string_view value)
{
    std::array<char, N> bytes{};
    std::memcpy(bytes.data(), value.data(), std::min(value.size(), N - 1));
    return bytes;
}

// A unit as the driver describes it, every read answered `times` times (the
// panel reads the maps and depths again before it applies them).
std::vector<uint8_t> unit(int productType, uint32_t inputBits, uint32_t outputBits, int times)
{
    const auto table = linqora::controlpanel_model::getChannelNameTable(productType);
    std::array<uint8_t, 8> inputMap;
    std::array<uint8_t, 8> outputMap;
    // 0xFF marks an empty place, so places the loops below don't reach stay empty. For type 33 the
    // input map becomes A0 A1 80 81 82 83 84 85, and the output map 46 47 followed by six FF.
    inputMap.fill(0xFF);
    outputMap.fill(0xFF);
    for (size_t i = 0; i < inputMap.size() && i < table.fromDevice.size(); ++i)
        inputMap[i] = static_cast<uint8_t>(table.fromDevice[i].code);
    for (size_t i = 0; i < 2 && i < table.toDevice.size(); ++i)
        outputMap[i] = static_cast<uint8_t>(table.toDevice[i].code);
    di::DeviceOsVersionRecord os{};
    os.version = 1204;
    // Exactly the 11 characters are copied, blanks at both ends included and no terminating zero.
    std::memcpy(os.text, " Build 77  ", 11);
    di::AudioInputLevelsRecord inputLevels{};
    di::AudioOutputLevelsRecord outputLevels{};
    for (uint32_t i = 0; i < di::kDriverAudioMaxInputs; ++i)
        inputLevels.levels[i] = i * 1000;
    for (uint32_t i = 0; i < di::kDriverAudioMaxOutputs; ++i)
        outputLevels.levels[i] = 0x7fffffff - i;
    const di::CompletionRecord taken{di::CompletionRecord::Success, 0, 0};

    std::vector<uint8_t> records;
    for (int i = 0; i < times; ++i)
    {
        // The cast settles the record's size at 4 bytes, whatever integer type the function
        // returns.
        append(records, di::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID,
               static_cast<uint32_t>(linqora::foundation::familyModeUsbProductIdOf(productType)));
        append(records, di::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, text<di::kDriverVersionBytes>("1.4.0.12"));
        append(records, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, text<di::kDeviceNameBytes>("Studio left"));
        append(records, di::IOCTL_LQ_PROPERTIES_GET_UID, uint64_t{0x0123456789abcdefull});
        append(records, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, os);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, inputBits);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, outputBits);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, inputMap);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP, outputMap);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS, inputLevels);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS, outputLevels);
        append(records, di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, taken);
        // A length of 0 is a call that succeeds without output, unlike 0xFF, which makes it fail.
        appendAnswer(records, di::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, nullptr, 0);
        appendAnswer(records, di::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, nullptr, 0);
    }
    return records;
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const char* name, const std::vector<uint8_t>& records) {
        seeds.write("UnitRecordsFuzz", name, records);
    };
    write("ready-unit", unit(33, 24, 16, 3));
    write("unknown-bit-depth", unit(33, 20, 16, 2));

    // Every read answered once, then short, then refused.
    auto unanswered = unit(33, 24, 24, 1);
    // Taken before the loop appends, so the walk covers just the original records and ends.
    const auto once = unanswered.size();
    for (size_t at = 0; at < once;)
    {
        // Code and length are copied out, and the position is an index, because push_back may move
        // the vector's storage.
        const uint8_t code = unanswered[at];
        const uint8_t length = unanswered[at + 1];
        // Half of 1 is 0, so records of 0 or 1 byte get no short answer, just the refusal. An
        // 8-byte map gets a second record of 4 bytes of 0x5a.
        if (length > 1 && length != kFailedAnswer)
        {
            unanswered.push_back(code);
            unanswered.push_back(static_cast<uint8_t>(length / 2));
            unanswered.insert(unanswered.end(), length / 2, 0x5a);
        }
        unanswered.push_back(code);
        unanswered.push_back(kFailedAnswer);
        // Steps over the two header bytes and the output: a 4-byte depth record advances by 6.
        at += 2 + (length == kFailedAnswer ? 0 : length);
    }
    write("short-and-refused-answers", unanswered);
    return seeds.finish();
}
