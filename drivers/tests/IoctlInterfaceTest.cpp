// The I/O control interface: every code's handle kind and buffer rules, the
// property layouts the fake unit answers, and the audio, settings and
// performance codes with their answers.
#include "ClientTestSupport.h"

#include "platform/kmdf/SystemThread.h"
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace testing;
using usb::FakeUsbDevice;

namespace
{
// Both names must match what the driver writes. A mismatch would let the checks that nothing was
// stored pass without testing anything.
constexpr const char* kMsValue = "PerformanceMode_NumMilliSecondsPerTransfer";
constexpr const char* kTransfersValue = "PerformanceMode_NumTransfers";

// Gives a handle on which the code is allowed. A code that takes any handle falls out of the
// switch and gets the properties handle, and no case leads to the settings handle, so tests that
// want that one open it by name.
const char* handleNameFor(driver_interface::IoctlHandle handle)
{
    switch (handle)
    {
    case driver_interface::IoctlHandle::Audio: return "\\audio";
    case driver_interface::IoctlHandle::Async: return "\\async";
    case driver_interface::IoctlHandle::UsbMessages: return "\\usbmessages";
    case driver_interface::IoctlHandle::Any: break;
    }
    return "\\properties";
}

// The shortest length the rule accepts; a rule of None has no length to meet and gets an empty
// buffer.
size_t goodLength(const driver_interface::IoctlBufferRule& rule) { return rule.kind == driver_interface::IoctlBufferRule::None ? 0 : rule.bytes; }

// Lengths just around the limit, plus empty. Exactly 16 gives 0, 15 and 17, while at least 16
// gives 0 and 15, because 17 would be accepted. Exactly 1 gives 0 twice and 2, which only repeats
// a check. A rule of None has nothing to refuse and yields an empty list.
std::vector<size_t> badLengths(const driver_interface::IoctlBufferRule& rule)
{
    switch (rule.kind)
    {
    case driver_interface::IoctlBufferRule::Exactly:
        // Kept apart because taking one from zero would wrap round to a huge length; one byte is
        // the only wrong neighbour of an empty buffer.
        if (rule.bytes == 0)
            return {1};
        return {0, rule.bytes - 1u, rule.bytes + 1u};
    case driver_interface::IoctlBufferRule::AtLeast: return {0, rule.bytes - 1u};
    case driver_interface::IoctlBufferRule::None: break;
    }
    return {};
}

// Out-direct codes write into memory the caller lends for as long as the request is open, so they
// have to be sent another way than buffered ones.
bool isOutDirect(uint32_t code) { return driver_interface::ioctlMethod(code) == driver_interface::kIoctlMethodOutDirect; }

// A well-formed input for the codes whose input is looked at.
std::vector<uint8_t> goodInput(const driver_interface::IoctlContract& contract, size_t length)
{
    // Codes not named below get zeros, and so do these two when fewer than 8 bytes are asked for.
    std::vector<uint8_t> input(length, 0);
    if (contract.code == driver_interface::IOCTL_LQ_AUDIO_START && length >= 8)
        input = audioStartInput(128);
    if (contract.code == driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE && length >= 8)
        input = bytesOf(driver_interface::PerformanceModeRecord{3, 3});
    // The record builders return their own size, so this cuts or zero-extends the result to the
    // length asked for. Without it a test for one byte too many would send a correct buffer and
    // see no refusal.
    input.resize(length, 0);
    return input;
}

struct InterfaceFixture : ClientFixture
{
    // The key is deleted inside the base class's argument, which is evaluated before the base
    // constructor runs. Values stored by an earlier test are therefore gone before the driver is
    // entered, and tests that expect no stored value start from none.
    explicit InterfaceFixture(usb::FakeUsbDevice::Options options = {.productType = 33})
        : ClientFixture([&] {
              registry::RegistryStore().deleteKey(kServiceKey);
              return options;
          }())
    {
    }

    // Sends one contract's code with chosen lengths by the route its method needs. Both routes
    // take the same generated input, so a test can walk the whole table without caring how the
    // output travels.
    SentRequest sendWithLengths(const std::shared_ptr<FileObject>& handle, const driver_interface::IoctlContract& contract,
                                size_t inputLength, size_t outputLength)
    {
        if (isOutDirect(contract.code))
        {
            // The buffer is kept in the fixture because some requests stay pending after this call
            // has returned.
            lent.emplace_back(outputLength);
            return sendLentWithInput(handle, contract.code, goodInput(contract, inputLength), lent.back());
        }
        return send(handle, contract.code, goodInput(contract, inputLength), outputLength);
    }

    // Builds a request with both a buffered input and lent output memory. The completion callback
    // is part of the parameters, so it is in place before the device sees the request, which may
    // complete inside deviceIoControl or later on another thread.
    SentRequest sendLentWithInput(const std::shared_ptr<FileObject>& handle, uint32_t code, std::vector<uint8_t> input,
                                  const LentBuffer& buffer)
    {
        SentRequest sent;
        // Copied so that the callback can capture the event by value; a reference to the local
        // result would be dead by the time a pending request completes.
        auto done = sent.done;
        Request::Parameters parameters;
        parameters.ioControlCode = code;
        parameters.input = std::move(input);
        parameters.mappedOutput = buffer.span();
        parameters.mappedOutputKeepAlive = buffer.bytes;
        parameters.fileObject = handle;
        parameters.onCompleted = [done](Request&) { done->set(); };
        sent.request = Request::create(std::move(parameters));
        device->deviceIoControl(sent.request);
        return sent;
    }

    // Grows with every out-direct request and is freed with the fixture. As a member of the
    // derived class it goes before the base destructor runs, so a request still open then depends
    // on the keep-alive it was given.
    std::vector<LentBuffer> lent;
};

// ---- the contract of every code ----

TEST(IoctlInterface, EveryCodeRefusesBuffersOfTheWrongLengthBeforeAnythingChanges)
{
    InterfaceFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    for (const auto& contract : driver_interface::kIoctlContracts)
    {
        // A code that always fails would be refused with correct lengths too, so a refusal here
        // would prove nothing about its buffer rules.
        if (contract.answer == driver_interface::IoctlAnswer::AlwaysFails)
            continue;
        SCOPED_TRACE(std::string(contract.name));
        auto handle = unit.open(handleNameFor(contract.handle));
        ASSERT_TRUE(handle);
        // Taken after the open, so only control transfers caused by the refused requests could
        // change the count.
        const size_t controlsBefore = unit.usb->controlLog().size();

        // One side is wrong at a time while the other stays good, so a refusal can only come from
        // the side under test. For an input of exactly 8 and an output of exactly 16 the pairs are
        // (0,16), (7,16), (9,16), (8,0), (8,15) and (8,17).
        std::vector<std::pair<size_t, size_t>> lengths;
        for (size_t in : badLengths(contract.input))
            lengths.emplace_back(in, goodLength(contract.output));
        for (size_t out : badLengths(contract.output))
            lengths.emplace_back(goodLength(contract.input), out);
        for (const auto& [in, out] : lengths)
        {
            SCOPED_TRACE("input " + std::to_string(in) + ", output " + std::to_string(out));
            auto sent = unit.sendWithLengths(handle, contract, in, out);
            ASSERT_TRUE(sent.wait());
            EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
            EXPECT_EQ(sent.information(), 0u);
        }
        // Work that a request wrongly handed to the audio worker would show up only after it ran,
        // so the worker is drained before the state is compared.
        unit.settleAudioWorker();
        EXPECT_EQ(unit.usb->controlLog().size(), controlsBefore) << "nothing reached the unit";
        EXPECT_EQ(unit.settingsHolds(), 0);
        EXPECT_EQ(unit.runningClients(), 0u);
        // The context lookup gives null for a handle of another kind, so each of these two checks
        // applies only where its state exists.
        if (auto* audio = handle->context<AudioClientContext>())
        {
            EXPECT_EQ(audio->state->bufferCount(), 0u);
        }
        if (auto* async = handle->context<AsyncClientContext>())
        {
            EXPECT_EQ(async->readSlots.count() + async->writeSlots.count(), 0u);
        }
        EXPECT_FALSE(registry::RegistryStore().getValue(kServiceKey, kMsValue));
        unit.close(handle);
    }
}

TEST(IoctlInterface, KindCodesFailOnAnyOtherKindOfHandle)
{
    InterfaceFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // The settings handle is in the list although no code is tied to it, so every code bound to
    // one kind is tried on the four other handles.
    const char* handles[] = {"\\audio", "\\async", "\\properties", "\\settings", "\\usbmessages"};
    for (const auto& contract : driver_interface::kIoctlContracts)
    {
        if (contract.handle == driver_interface::IoctlHandle::Any)
            continue;
        for (const char* name : handles)
        {
            if (std::string_view(name) == handleNameFor(contract.handle))
                continue;
            SCOPED_TRACE(std::string(contract.name) + " on " + name);
            auto handle = unit.open(name);
            // The lengths are the accepted ones, which leaves the handle's kind as the only reason
            // to fail.
            auto sent = unit.sendWithLengths(handle, contract, goodLength(contract.input), goodLength(contract.output));
            ASSERT_TRUE(sent.wait());
            EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
            unit.close(handle);
        }
    }
    EXPECT_EQ(unit.runningClients(), 0u);
}

TEST(IoctlInterface, CodesOutsideTheTableFailOnEveryHandle)
{
    InterfaceFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // The codes follow the Windows layout: device type from bit 16, access in bits 14 and 15,
    // function in bits 2 to 13, method in bits 0 and 1. So 0x22202C is function 0x80B with method
    // 0, 0x222078 is function 0x81E, and 0x221FFC is function 0x7FF, just below 0x800. Each entry
    // differs from a valid code in one of these fields, or lies just outside the function range,
    // so matching on the function number alone would let some of them through.
    const uint32_t codes[] = {
        driver_interface::IOCTL_LQ_PROPERTIES_GET_FIRMWARE_HAS_ALL_FEATURES, // always fails
        0x22202C,                                          // CREATE_BUFFER's function, buffered
        0x222060,                                          // CREATE_WRITE_TRANSFER's function, buffered
        0x222002,                                          // GET_DRIVER_VERSION, out-direct
        0x222001, 0x222003,                                // other method bits
        0x222078,                                          // past the last function
        0x221FFC,                                          // before the first
        0x226000,                                          // access bits set
        0x2A2000,                                          // another device type
        0,
    };
    for (const char* name : {"\\audio", "\\async", "\\properties", "\\settings", "\\usbmessages"})
    {
        auto handle = unit.open(name);
        for (uint32_t code : codes)
        {
            SCOPED_TRACE(std::string(name) + " code " + std::to_string(code));
            // Several output lengths are tried so that the code itself is what gets refused. 24,
            // for example, is the length at which the real driver version code succeeds.
            for (size_t out : {size_t{0}, size_t{16}, size_t{24}})
            {
                auto sent = unit.send(handle, code, {}, out);
                ASSERT_TRUE(sent.wait());
                EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
            }
        }
    }
}

// Walks the table for codes that finish within the call and compares each answer's byte count with
// the contract. Audio start is left out here and has tests of its own further down.
TEST(IoctlInterface, CodesAnsweredAtOnceSucceedWithTheirByteCounts)
{
    InterfaceFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    for (const auto& contract : driver_interface::kIoctlContracts)
    {
        if (contract.answer != driver_interface::IoctlAnswer::AtOnce || contract.code == driver_interface::IOCTL_LQ_AUDIO_START)
            continue;
        SCOPED_TRACE(std::string(contract.name));
        auto handle = unit.open(handleNameFor(contract.handle));
        // "At least n": a longer buffer is taken, and only n bytes are answered.
        const size_t out = contract.output.kind == driver_interface::IoctlBufferRule::AtLeast ? contract.output.bytes + 8
                                                                           : goodLength(contract.output);
        // The same holds for input: four bytes beyond the minimum must not make the request fail.
        // They arrive as zeros because the input builder pads with them.
        const size_t in = contract.input.kind == driver_interface::IoctlBufferRule::AtLeast ? contract.input.bytes + 4
                                                                         : goodLength(contract.input);
        auto sent = unit.sendWithLengths(handle, contract, in, out);
        ASSERT_TRUE(sent.wait());
        EXPECT_EQ(sent.status(), STATUS_SUCCESS);
        // The count comes from the contract and not from the buffer, so a handler that reported
        // the caller's length would fail on the longer buffers above.
        EXPECT_EQ(sent.information(), contract.answerBytes);
        unit.close(handle);
    }
}

// ---- properties ----

TEST(IoctlInterface, PropertyReadsAnswerTheUnitsBytesInTheirLayouts)
{
    InterfaceFixture unit({.productType = 2, .usbProductId = 0x0B4B, .uid = 0x1122334455667788});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // Changed after the start, so the answers below can only match if the driver asks the unit
    // when the request comes in rather than keeping what it saw at start.
    unit.usb->withUnit([](FakeUsbDevice::UnitState& state) {
        state.name = {};
        std::memcpy(state.name.data(), "Bench unit", 10);
        // The two literals join into one eight-character text: four digits that become the number,
        // then the version text.
        state.osVersion = FakeUsbDevice::osVersionText("0123" "1.30");
        state.protocolVersion = 5;
        state.headerVersion = 2;
        state.streamingErrorCounter = 0xA1B2C3D4;
        state.usbErrors = {1, 2, 3, 4, 5, 0xFFFFFFFF};
    });
    auto handle = unit.open("\\properties");

    auto version = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, {}, 24);
    ASSERT_EQ(version.status(), STATUS_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(version.output().data())), "2.25.3");
    // The text is six characters long, so index 6 holds the terminator that ends the string read
    // above.
    EXPECT_EQ(version.output()[6], 0);

    auto name = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, {}, 32);
    ASSERT_EQ(name.status(), STATUS_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.output().data())), "Bench unit");

    auto os = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, {}, 20);
    ASSERT_EQ(os.status(), STATUS_SUCCESS);
    // Sixteen bytes from the unit become a longer answer. The first four characters, "0123", are
    // parsed into the 32-bit number 123 at offset 0, the other twelve are copied to offset 4, and
    // a terminator follows at offset 16.
    const auto osRecord = os.as<driver_interface::DeviceOsVersionRecord>();
    EXPECT_EQ(osRecord.version, 123u);
    EXPECT_EQ(std::string(osRecord.text, 4), "1.30");
    EXPECT_EQ(osRecord.text[4], 0);
    EXPECT_EQ(osRecord.terminator, 0);

    auto protocol = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, {}, 4);
    ASSERT_EQ(protocol.status(), STATUS_SUCCESS);
    EXPECT_EQ(protocol.as<driver_interface::ProtocolVersionsRecord>().familyProtocolVersion, 5);
    EXPECT_EQ(protocol.as<driver_interface::ProtocolVersionsRecord>().asyncHeaderVersion, 2);

    auto uid = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, {}, 8);
    ASSERT_EQ(uid.status(), STATUS_SUCCESS);
    EXPECT_EQ(uid.as<uint64_t>(), 0x1122334455667788u);

    auto errors = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER, {}, 4);
    ASSERT_EQ(errors.status(), STATUS_SUCCESS);
    EXPECT_EQ(errors.as<uint32_t>(), 0xA1B2C3D4u);

    auto productId = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, {}, 4);
    ASSERT_EQ(productId.status(), STATUS_SUCCESS);
    EXPECT_EQ(productId.as<uint32_t>(), 0x0B4Bu);

    auto usbErrors = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, {}, 24);
    ASSERT_EQ(usbErrors.status(), STATUS_SUCCESS);
    const auto counters = usbErrors.as<driver_interface::FirmwareUsbErrorsRecord>();
    EXPECT_EQ(counters.counters[0], 1u);
    EXPECT_EQ(counters.counters[5], 0xFFFFFFFFu);

    // The unit's own requests, as sent: device recipient, wValue and wIndex 0.
    std::map<uint8_t, uint16_t> lengths;
    // Later transfers overwrite earlier ones with the same request number, so the map holds the
    // last length asked for. A request that was never sent reads as 0 and fails its check below.
    for (const auto& record : unit.usb->controlLog())
        if (record.setup.bmRequestType == 0xC0 && record.setup.wValue == 0 && record.setup.wIndex == 0)
            lengths[record.setup.bRequest] = record.setup.wLength;
    EXPECT_EQ(lengths[1], 32);
    // The unit is asked for 16 bytes although the caller passes 20: the rest of the answer is the
    // number and terminator the driver adds.
    EXPECT_EQ(lengths[2], 16);
    EXPECT_EQ(lengths[4], 4);
    EXPECT_EQ(lengths[5], 4);
    EXPECT_EQ(lengths[6], 24);
}

// Each property is read from a unit that stalls, times out or answers short. The short case
// matters most, because bytes did arrive and must still not reach the caller.
TEST(IoctlInterface, APropertyTheUnitDoesNotAnswerInFullFailsAndWritesNothing)
{
    // Output is the length the code accepts, so the request gets as far as the unit; bRequest is
    // the control request behind the code and selects which transfer is made to fail.
    struct Case
    {
        uint32_t code;
        size_t output;
        uint8_t bRequest;
    } cases[] = {
        {driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, 32, 1},
        {driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, 20, 2},
        {driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, 4, 4},
        {driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, 8, 0},
        {driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER, 4, 5},
        {driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, 24, 6},
    };
    for (auto failure : {FakeUsbDevice::Failure::Stall, FakeUsbDevice::Failure::Timeout, FakeUsbDevice::Failure::Short})
    {
        InterfaceFixture unit({.productType = 2, .uid = 0x1234});
        ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
        auto handle = unit.open("\\properties");
        for (const auto& c : cases)
        {
            SCOPED_TRACE(driver_interface::ioctlName(c.code));
            // Cleared before each code, so a failure left over from the previous one cannot be the
            // reason this one fails.
            unit.usb->clearControlFailures();
            unit.usb->failControl(0xC0, c.bRequest, failure, 1);
            auto sent = unit.send(handle, c.code, {}, c.output);
            EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
            EXPECT_EQ(sent.information(), 0u);
            for (uint8_t byte : sent.output())
                EXPECT_EQ(byte, 0);
        }
        // A name the unit does not take: no subscriber hears of it.
        auto subscriber = unit.open("\\usbmessages");
        // The subscriber is armed before the name is sent. An announcement made in spite of the
        // failed transfer would then complete its request, which must still be open at the end.
        unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION);
        auto armed = unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, 4);
        unit.usb->failControl(0x40, 1, failure, 1);
        EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, std::vector<uint8_t>(32, 'x')).status(),
                  STATUS_UNSUCCESSFUL);
        EXPECT_FALSE(armed.isDone());
    }
}

TEST(IoctlInterface, OsVersionNeedsADecimalNumberInItsFirstFourCharacters)
{
    struct Case
    {
        // The first four characters are read as a decimal number and end early at a zero byte, so
        // {'9', 0, 0, 0} is 9. Leading zeros do not switch to octal: "0123" is 123 and not 83. A
        // first character that is not a digit, including a zero byte, fails the request.
        std::array<uint8_t, 8> text;
        bool ok;
        uint32_t number;
    } cases[] = {
        {{'0', '1', '2', '3', '1', '.', '3', '0'}, true, 123},
        {{'0', '2', '0', '0', '2', '.', '0', '0'}, true, 200},
        {{'9', 0, 0, 0, 'x', 0, 0, 0}, true, 9},
        {{'1', '2', '3', '4', '5', '6', 0, 0}, true, 1234}, // only four characters count
        {{'x', '1', '2', '3', '1', '.', '0', '0'}, false, 0},
        {{0, '1', '2', '3', '1', '.', '0', '0'}, false, 0},
    };
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\properties");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        // The unit sends sixteen bytes, of which the case sets the first eight; the rest stay zero
        // except for the marker below.
        std::array<uint8_t, 16> text{};
        std::memcpy(text.data(), c.text.data(), c.text.size());
        text[12] = 'e'; // the last received bytes pass unchanged
        unit.usb->withUnit([&](FakeUsbDevice::UnitState& state) { state.osVersion = text; });
        auto sent = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, {}, 20);
        EXPECT_EQ(sent.status(), c.ok ? STATUS_SUCCESS : STATUS_UNSUCCESSFUL);
        if (c.ok)
        {
            EXPECT_EQ(sent.as<driver_interface::DeviceOsVersionRecord>().version, c.number);
            // Everything after the four number characters is copied as raw bytes, including those
            // behind an embedded zero. The marker at index 12 therefore has to turn up at index 8
            // of the record's text, which a string copy would have lost.
            EXPECT_EQ(std::memcmp(sent.as<driver_interface::DeviceOsVersionRecord>().text, text.data() + 4, 12), 0);
            EXPECT_EQ(sent.output()[16], 0);
        }
    }
}

TEST(IoctlInterface, SettingTheNameReachesTheUnit)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\async"); // any handle will do
    // Longer than a name on purpose: the input needs only a minimum length, and what lies beyond
    // the first 32 bytes must not be sent.
    std::vector<uint8_t> name(40, 0);
    std::memcpy(name.data(), "Studio left", 11);
    name[35] = 'z'; // past the 32 bytes the name has
    auto sent = unit.send(handle, driver_interface::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, name);
    EXPECT_EQ(sent.status(), STATUS_SUCCESS);
    EXPECT_EQ(sent.information(), 0u);
    const auto state = unit.usb->unit();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.name.data())), "Studio left");
    const auto log = unit.usb->controlLog();
    ASSERT_FALSE(log.empty());
    // 0x40 is a vendor request to the device with data going out. Looking at the last log entry
    // works because the driver sends nothing further to the unit after writing the name.
    EXPECT_EQ(log.back().setup.bmRequestType, 0x40);
    EXPECT_EQ(log.back().setup.bRequest, 1);
    // Exactly 32 bytes went out, so the 'z' at index 35 stayed behind.
    EXPECT_EQ(log.back().data.size(), 32u);
}

TEST(IoctlInterface, StreamSettingsReadsGiveTheEngineValues)
{
    {
        InterfaceFixture unit({.productType = 33}); // generation 2: 32 bit both ways
        ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
        auto handle = unit.open("\\settings");
        EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, {}, 4).as<uint32_t>(), 32u);
        EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, {}, 4).as<uint32_t>(), 32u);
        auto levels = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS, {}, 168);
        EXPECT_EQ(levels.status(), STATUS_SUCCESS);
        EXPECT_EQ(levels.information(), 168u);
        EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS, {}, 48).information(), 48u);
    }
    // The inner block has ended the first unit by now. Each fixture installs the system clock and
    // clears it again on destruction, so the second is built only once the first is gone.
    InterfaceFixture unit({.productType = 2});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\properties");
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, {}, 4).as<uint32_t>(), 16u);
    const auto inMap = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, {}, 8).as<ChannelMap>();
    const auto outMap = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP, {}, 8).as<ChannelMap>();
    // The maps are compared with the engine's own fields first. The two fixed entries after that
    // make sure the engine holds real values, so that two empty maps could not pass as equal.
    EXPECT_EQ(inMap, unit.engine().inChannelMap);
    EXPECT_EQ(outMap, unit.engine().outChannelMap);
    EXPECT_EQ(inMap[0], 0xA0);
    EXPECT_EQ(outMap[1], 0x21);
}

// ---- performance mode ----

TEST(IoctlInterface, PerformanceModeIsCheckedStoredAndApplied)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\settings");
    auto subscriber = unit.open("\\usbmessages");
    unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION);
    registry::RegistryStore store;

    // Each record breaks one limit. With 5 ms and 2 transfers accepted below, 0 and 6 ms fall just
    // outside on either side, and so do 5 and 1 transfers. The negative value shows that the field
    // is treated as signed or at least bounded from above.
    for (auto record : {driver_interface::PerformanceModeRecord{0, 3}, driver_interface::PerformanceModeRecord{3, 5}, driver_interface::PerformanceModeRecord{6, 3},
                        driver_interface::PerformanceModeRecord{3, 1}, driver_interface::PerformanceModeRecord{-1, 3}})
    {
        SCOPED_TRACE(std::to_string(record.msPerTransfer) + "/" + std::to_string(record.numTransfers));
        EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, bytesOf(record)).status(),
                  STATUS_UNSUCCESSFUL);
        // Looked at after every refusal, so a value that is written first and checked later would
        // be caught.
        EXPECT_FALSE(store.getValue(kServiceKey, kMsValue));
        EXPECT_FALSE(store.getValue(kServiceKey, kTransfersValue));
    }

    // Armed only after the refused records, so this request is still open when the accepted change
    // is announced.
    auto armed = unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, 4);
    auto sent = unit.send(handle, driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, bytesOf(driver_interface::PerformanceModeRecord{5, 2}));
    EXPECT_EQ(sent.status(), STATUS_SUCCESS);
    EXPECT_EQ(sent.information(), 0u);
    EXPECT_EQ(store.getValue(kServiceKey, kMsValue), registry::Value::dword(5));
    EXPECT_EQ(store.getValue(kServiceKey, kTransfersValue), registry::Value::dword(2));
    uint32_t ms = 0, transfers = 0;
    // The engine's values are read on the worker that uses them. The call waits for the job to
    // finish, which is why the job can write to locals by reference and the test can read them
    // right after.
    unit.onAudioWorker([&] {
        ms = unit.engine().msPerTransfer;
        transfers = unit.engine().numTransfers;
    });
    EXPECT_EQ(ms, 5u);
    EXPECT_EQ(transfers, 2u);
    ASSERT_TRUE(armed.wait());
    EXPECT_EQ(armed.as<uint32_t>(), static_cast<uint32_t>(driver_interface::UsbMessageCode::LatencyChanged));
}

// ---- audio ----

// Records the priority changes that audio start asks for.
class RecordingThreadDirectory : public ThreadDirectory
{
public:
    // One id exists and any other is unknown, which lets a test choose either path through audio
    // start.
    bool exists(uint64_t threadId) override { return threadId == kKnownThread; }
    bool setPriority(uint64_t threadId, int priority) override
    {
        // Noted in call order and reported as a success, so a start never fails because the raise
        // itself did.
        raised.push_back({threadId, priority});
        return true;
    }
    static constexpr uint64_t kKnownThread = 4242;
    std::vector<std::pair<uint64_t, int>> raised;
};

// Swaps in the recording directory for one test and takes it out again at the end. Declare it
// before the unit: locals are destroyed in reverse order, so the unit is then gone before the
// directory is removed.
struct ThreadDirectoryScope
{
    std::shared_ptr<RecordingThreadDirectory> directory = std::make_shared<RecordingThreadDirectory>();
    ThreadDirectoryScope() { installThreadDirectory(directory); }
    ~ThreadDirectoryScope() { installThreadDirectory(nullptr); }
};

TEST(IoctlInterface, AudioStartTakesWholeChunkPeriodsFrom32To512)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // A period must be a multiple of 32 from 32 to 512. 96 is 3 chunks and 480 is 15, while 48 and
    // 100 leave a remainder. 544 is 17 whole chunks and fails only on the upper limit. 0 and
    // 0xFFFFFFE0 are multiples of 32 as well, so the remainder check alone would accept them; the
    // latter would be -32 as a signed number.
    struct Case
    {
        uint32_t frames;
        bool ok;
    } cases[] = {{31, false}, {32, true},   {33, false},  {48, false}, {64, true}, {96, true},
                 {100, false}, {480, true}, {511, false}, {512, true}, {513, false}, {544, false},
                 {0, false},  {0xFFFFFFE0u, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frames);
        auto handle = unit.open("\\audio");
        LentBuffer memory(driver_interface::kDriverAudioBufferSize);
        auto buffer = unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);
        auto sent = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(c.frames));
        EXPECT_EQ(sent.status(), c.ok ? STATUS_SUCCESS : STATUS_UNSUCCESSFUL);
        // The client joins the running list only on success, so a refused period must leave no
        // trace there.
        EXPECT_EQ(unit.runningClients(), c.ok ? 1u : 0u);
        if (c.ok)
        {
            EXPECT_EQ(ClientFixture::audioOf(handle).state->periodFrames(), c.frames);
        }
        // Closed without a stop while it may still be streaming: closing alone has to take the
        // client off the running list.
        unit.close(handle);
        EXPECT_EQ(unit.runningClients(), 0u);
    }
}

// Fixes the order of the steps in a start: look the thread up, raise it, then check the period.
// Each part changes one input and looks at both the recorded raises and the running clients.
TEST(IoctlInterface, AudioStartRaisesANamedThreadAndRefusesAnUnknownOne)
{
    ThreadDirectoryScope threads;
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");

    // An unknown thread fails the request before anything else.
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128, 77)).status(), STATUS_UNSUCCESSFUL);
    EXPECT_TRUE(threads.directory->raised.empty());
    EXPECT_EQ(unit.runningClients(), 0u);

    // A known thread is raised to 31 even when the period is then refused.
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(600, RecordingThreadDirectory::kKnownThread))
                  .status(),
              STATUS_UNSUCCESSFUL);
    // 600 is above the limit and no multiple of 32, so the start fails, but the raise came first
    // and is not undone.
    ASSERT_EQ(threads.directory->raised.size(), 1u);
    EXPECT_EQ(threads.directory->raised[0], (std::pair<uint64_t, int>{RecordingThreadDirectory::kKnownThread, 31}));
    EXPECT_EQ(unit.runningClients(), 0u);

    // Thread 0 changes no priority.
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128, 0)).status(), STATUS_SUCCESS);
    EXPECT_EQ(threads.directory->raised.size(), 1u);
    // No buffer was created in this test, so a start succeeds for a client that has none.
    EXPECT_EQ(unit.runningClients(), 1u);
}

// A start, a stop and a performance change all need the audio worker. With its ring full none of
// them can be queued, and each must then report failure at once, change nothing and leave the
// client able to start later.
TEST(IoctlInterface, AudioStartThatCannotReachTheWorkerFails)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");
    auto* worker = unit.context().audioWorker.get();

    // Hold the worker and fill its ring: the start's work has nowhere to go.
    // The ring is filled only once the worker has taken the holding job out of
    // it, or that job's slot would come free after the fill.
    struct Hold
    {
        Event entered;
        Event release;
    } hold;
    Event& release = hold.release;
    ASSERT_TRUE(worker->post(
        [](void* h) {
            auto* held = static_cast<Hold*>(h);
            held->entered.set();
            held->release.wait(std::chrono::seconds(10));
        },
        &hold));
    ASSERT_TRUE(hold.entered.wait(std::chrono::seconds(5)));
    // The count only keeps the loop from running forever if the ring never refused. The worker
    // tests show it full at 1024, well below 2000.
    int posted = 0;
    while (worker->post([](void*) {}, nullptr))
        ASSERT_LT(++posted, 2000);
    auto sent = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128));
    EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
    // The same for a stop ({1, 0}) and a performance change (failed, nothing stored).
    auto stop = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_STOP, {}, 16);
    // Already complete without waiting: the worker is held, so the answer can only have come from
    // the sending thread.
    ASSERT_TRUE(stop.isDone());
    // The request itself succeeds even though the stop failed; the outcome is in the record, so a
    // caller has to read both.
    EXPECT_EQ(stop.status(), STATUS_SUCCESS);
    EXPECT_EQ(stop.record().status, driver_interface::CompletionRecord::Failed);
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, bytesOf(driver_interface::PerformanceModeRecord{5, 2})).status(),
              STATUS_UNSUCCESSFUL);
    EXPECT_FALSE(registry::RegistryStore().getValue(kServiceKey, kMsValue));
    release.set();
    // Once the held job returns, the worker runs the empty jobs and the ring drains, which makes
    // room for the start below.
    ASSERT_TRUE(waitFor([&] { return worker->pendingCount() == 0; }));

    EXPECT_EQ(unit.runningClients(), 0u);
    // The failed start must also take back its own mark, or the client would count as starting
    // although no work is queued for it.
    EXPECT_FALSE(ClientFixture::audioOf(handle).isRunningOrStarting());
    // Once the worker has room again the client starts as usual.
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128)).status(), STATUS_SUCCESS);
    EXPECT_EQ(unit.runningClients(), 1u);
}

// A buffer's number is its place in creation order, and later calls refer to it by that number.
// Creating one leaves the request open for as long as the buffer is in use, so completion means
// refusal here and a pending request means success.
TEST(IoctlInterface, AudioBuffersAreNumberedInCreationOrderUpTo60WhileStopped)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");
    AudioClientContext& audio = ClientFixture::audioOf(handle);

    // One byte short is refused and uses up no number: the first good buffer below still becomes
    // number 0.
    LentBuffer shortBuffer(driver_interface::kDriverAudioBufferSize - 1);
    auto refused = unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, shortBuffer);
    EXPECT_EQ(refused.status(), STATUS_UNSUCCESSFUL);

    std::vector<LentBuffer> memory;
    std::vector<SentRequest> created;
    for (uint32_t i = 0; i < 60; ++i)
    {
        memory.emplace_back(driver_interface::kDriverAudioBufferSize);
        created.push_back(unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory.back()));
        EXPECT_FALSE(created.back().isDone()) << "a buffer's request stays pending";
        // Compared within the same pass, before the vector grows again. The client works on the
        // lent memory itself, so the addresses must be equal and not just the contents.
        EXPECT_EQ(audio.state->buffer(i), &memory.back().audio());
    }
    EXPECT_EQ(audio.callbackQueues.count(), 60u);
    // The 61st buffer, of the right size, so only the limit can refuse it.
    LentBuffer extra(driver_interface::kDriverAudioBufferSize);
    EXPECT_EQ(unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, extra).status(), STATUS_UNSUCCESSFUL);

    // While the client streams no buffer is added.
    auto other = unit.open("\\audio");
    LentBuffer first(driver_interface::kDriverAudioBufferSize), second(driver_interface::kDriverAudioBufferSize);
    auto kept = unit.sendLent(other, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, first);
    ASSERT_EQ(unit.send(other, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(64)).status(), STATUS_SUCCESS);
    EXPECT_EQ(unit.sendLent(other, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, second).status(), STATUS_UNSUCCESSFUL);
    auto stop = unit.send(other, driver_interface::IOCTL_LQ_AUDIO_STOP, {}, 16);
    ASSERT_TRUE(stop.wait());
    // The same memory that was refused while streaming is accepted after the stop and becomes the
    // client's second buffer.
    auto added = unit.sendLent(other, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, second);
    EXPECT_FALSE(added.isDone());
    EXPECT_EQ(ClientFixture::audioOf(other).state->bufferCount(), 2u);

    // Closing the handle has to complete all sixty pending requests; one left open would make its
    // wait below run out.
    unit.close(handle);
    for (auto& request : created)
        EXPECT_TRUE(request.wait());
}

TEST(IoctlInterface, ArmedCallbacksAreAnsweredInOrderOnePerFilledBuffer)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");
    std::vector<LentBuffer> memory;
    std::vector<SentRequest> created;
    for (int i = 0; i < 8; ++i)
    {
        memory.emplace_back(driver_interface::kDriverAudioBufferSize);
        created.push_back(unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory.back()));
    }
    // Index 8 is past the buffers; 16 bytes are needed for the record; the
    // index is exactly one byte.
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {8}, 16).status(), STATUS_UNSUCCESSFUL);
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {0}, 8).status(), STATUS_UNSUCCESSFUL);
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {0, 0}, 16).status(), STATUS_UNSUCCESSFUL);
    EXPECT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {}, 16).status(), STATUS_UNSUCCESSFUL);

    // A period of one chunk. The unit's output transfers carry 147 frames, so
    // the start queues buffers 0..4 as silence and fills 5, then 6, 7, 0 ...
    ASSERT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(32)).status(), STATUS_SUCCESS);
    // Five silent periods of 32 frames make 160, enough for a transfer of 147 where four would
    // give only 128. That makes buffer 5 the first one filled, and two requests are armed on it to
    // show that a fill answers just one of them.
    auto first = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {5}, 16);
    auto second = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {5}, 16);
    auto other = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {6}, 16);
    EXPECT_FALSE(first.isDone() || second.isDone() || other.isDone());

    // Room for 32 frames of 20 samples each, all set to 7 so that the value can be recognised in
    // the filled buffer.
    const std::vector<int32_t> input(32 * 20, 7);
    // Plays the part of arriving input: it hands one chunk to every client on the mix bus. It runs
    // on the audio worker because the client list and the mix belong to that thread. The 99 is
    // passed as the time stamp and is checked in the buffer below.
    auto feedChunk = [&] {
        unit.onAudioWorker([&] {
            auto& engine = unit.engine();
            for (auto* client : engine.mixBus.clients)
                client->mixChunk(input.data(), 32, engine.inChannels, engine.outChannels, 99, nullptr, 0,
                                 engine.privateOutBytesPerFrame, engine.mixBus);
        });
    };
    feedChunk();
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(second.isDone()) << "one answer per filled buffer, oldest first";
    EXPECT_FALSE(other.isDone());
    EXPECT_EQ(memory[5].audio().numFrames, 32);
    EXPECT_EQ(memory[5].audio().timeStamp, 99u);
    EXPECT_EQ(memory[5].audio().input[0], 7);
    feedChunk();
    // The second chunk fills buffer 6. The request left over on 5 stays open, so a fill answers
    // only requests armed for its own buffer.
    EXPECT_TRUE(other.isDone());
    EXPECT_FALSE(second.isDone());
    // The client hands its buffers back; buffer 5 comes round again.
    for (int chunk = 0; chunk < 16 && !second.isDone(); ++chunk)
    {
        // Marked before every chunk, because a buffer that has not been handed back would count as
        // a miss instead of being filled.
        for (auto& buffer : memory)
            buffer.audio().ready = 1;
        feedChunk();
    }
    ASSERT_TRUE(second.isDone());
    for (const auto* arm : {&first, &second, &other})
    {
        EXPECT_EQ(arm->status(), STATUS_SUCCESS);
        EXPECT_EQ(arm->information(), 16u);
        EXPECT_EQ(arm->record().status, driver_interface::CompletionRecord::Success);
        EXPECT_EQ(arm->record().value, 0u);
        EXPECT_EQ(arm->request->priorityBoost(), 16);
    }
}

// A stop is answered through its record, whether or not the client was running. By the time the
// answer arrives the client is off the list, so the caller may stop expecting callbacks.
TEST(IoctlInterface, AudioStopIsAnsweredOnceTheClientIsOut)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");
    LentBuffer memory(driver_interface::kDriverAudioBufferSize);
    auto buffer = unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);

    // Not running: answered {0, 0} all the same.
    auto idleStop = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_STOP, {}, 16);
    ASSERT_TRUE(idleStop.wait());
    EXPECT_EQ(idleStop.status(), STATUS_SUCCESS);
    EXPECT_EQ(idleStop.information(), 16u);
    EXPECT_EQ(idleStop.record().status, driver_interface::CompletionRecord::Success);

    ASSERT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128)).status(), STATUS_SUCCESS);
    // A second start does not put the client into the list twice.
    ASSERT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(256)).status(), STATUS_SUCCESS);
    EXPECT_EQ(unit.runningClients(), 1u);
    // The second start is not ignored, though: the running client takes over its new period of 256
    // frames.
    EXPECT_EQ(ClientFixture::audioOf(handle).state->periodFrames(), 256u);

    auto stop = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_STOP, {}, 16);
    ASSERT_TRUE(stop.wait());
    EXPECT_EQ(stop.status(), STATUS_SUCCESS);
    EXPECT_EQ(stop.record().status, driver_interface::CompletionRecord::Success);
    EXPECT_EQ(stop.request->priorityBoost(), 16);
    EXPECT_EQ(unit.runningClients(), 0u);
    // The client's own flag is reset along with the list entry; the two are separate state and
    // must agree after a stop.
    EXPECT_EQ(ClientFixture::audioOf(handle).started.load(), 0);
    EXPECT_FALSE(buffer.isDone()) << "stopping keeps the buffers";
}

// Compares the counters in the answer with those the client state keeps, first while idle and then
// after misses have been forced.
TEST(IoctlInterface, StatisticsCarryTheClientsAndTheUnitsCounters)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\audio");
    AudioClientContext& audio = ClientFixture::audioOf(handle);
    // Allowed on a client that has never started; its counters then read zero.
    auto idle = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, {}, 80);
    ASSERT_EQ(idle.status(), STATUS_SUCCESS);
    EXPECT_EQ(idle.information(), 80u);
    EXPECT_EQ(idle.as<driver_interface::AudioStatisticsRecord>().missedBuffers, 0u);
    EXPECT_EQ(idle.as<driver_interface::AudioStatisticsRecord>().busyInputFill, 0u);

    std::vector<LentBuffer> memory;
    std::vector<SentRequest> created;
    for (int i = 0; i < 8; ++i)
    {
        memory.emplace_back(driver_interface::kDriverAudioBufferSize);
        created.push_back(unit.sendLent(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory.back()));
    }
    ASSERT_EQ(unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(32)).status(), STATUS_SUCCESS);
    // The client never hands a buffer back: once the silence queued at start
    // is played, every period is a miss.
    const std::vector<int32_t> input(32 * 20, 0);
    int32_t misses = 0;
    // Each pass mixes straight into this client on the worker and reads the miss count in the same
    // job, so no other worker job can come between them. Twelve chunks outlast the five buffers of
    // silence that a 32-frame start queues.
    for (int chunk = 0; chunk < 12; ++chunk)
        unit.onAudioWorker([&] {
            auto& engine = unit.engine();
            audio.state->mixChunk(input.data(), 32, engine.inChannels, engine.outChannels, 0, nullptr, 0,
                                  engine.privateOutBytesPerFrame, engine.mixBus);
            misses = audio.state->totalMisses();
        });
    // Without at least one miss the comparison below could pass as zero against zero.
    ASSERT_GT(misses, 0);
    auto running = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, {}, 80);
    ASSERT_EQ(running.status(), STATUS_SUCCESS);
    const auto record = running.as<driver_interface::AudioStatisticsRecord>();
    EXPECT_EQ(record.missedBuffers, static_cast<uint32_t>(misses));
    EXPECT_EQ(record.skippedBuffers, static_cast<uint64_t>(audio.state->skippedBuffers()));
    EXPECT_GT(record.busyInputFill, 0u) << "the running stream has input transfers out";
}

// ---- stream settings ----

TEST(IoctlInterface, StreamSettingsArePairedAppliedAndAnsweredWithARecord)
{
    InterfaceFixture unit({.productType = 2});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto settings = unit.open("\\settings");
    auto subscriber = unit.open("\\usbmessages");
    unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION);
    // Armed before the change, because the announcement is expected as a result of it.
    auto armed = unit.send(subscriber, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, 4);

    driver_interface::StreamSettingsRecord record{};
    // Used entries come first and 0xFF marks the unused ones: three are used here and two in the
    // output map below.
    const uint8_t in[8] = {0xA0, 0xA1, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t out[8] = {0x20, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(record.inputChannelMap, in, 8);
    std::memcpy(record.outputChannelMap, out, 8);
    record.inputBitDepth = 24;
    record.outputBitDepth = 16;
    auto sent = unit.send(settings, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, bytesOf(record), 16);
    ASSERT_TRUE(sent.wait());
    EXPECT_EQ(sent.status(), STATUS_SUCCESS);
    EXPECT_EQ(sent.information(), 16u);
    EXPECT_EQ(sent.record().status, driver_interface::CompletionRecord::Success);

    // Three used entries reach the unit with a filler as the fourth.
    const auto state = unit.usb->unit();
    // Three used entries are an odd number, so the fourth becomes 0xFE to complete the pair. The
    // two output entries above are already a pair. Index 0 holds the input side and index 1 the
    // output side, as the bit depths below show.
    EXPECT_EQ(state.channelMap[0], (std::array<uint8_t, 8>{0xA0, 0xA1, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(state.bitDepth[0], 24);
    EXPECT_EQ(state.bitDepth[1], 16);
    // Read back through the interface as well, so the engine has to have taken the new depths
    // along with the unit.
    EXPECT_EQ(unit.send(settings, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, {}, 4).as<uint32_t>(), 24u);
    EXPECT_EQ(unit.send(settings, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, {}, 4).as<uint32_t>(), 16u);
    ASSERT_TRUE(armed.wait());
    EXPECT_EQ(armed.as<uint32_t>(), static_cast<uint32_t>(driver_interface::UsbMessageCode::ChannelMapChanged));

    // Settings the unit cannot take are answered {1, 0}.
    record.inputBitDepth = 20;
    // Only the input depth differs from the record that was just accepted, so 20 bits is what gets
    // refused.
    auto refused = unit.send(settings, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, bytesOf(record), 16);
    ASSERT_TRUE(refused.wait());
    // As with a failed stop, the request succeeds and only the record says that the settings were
    // not applied.
    EXPECT_EQ(refused.status(), STATUS_SUCCESS);
    EXPECT_EQ(refused.record().status, driver_interface::CompletionRecord::Failed);
}

// The refusal arrives as an ordinary completion with a failed record, so a client that looks only
// at the request status would take it for a success.
TEST(IoctlInterface, StreamSettingsOfASecondGenerationUnitAreRefused)
{
    InterfaceFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\properties");
    driver_interface::StreamSettingsRecord record{};
    // Both maps start out wholly unused, since a zero byte would count as an entry and not as an
    // empty place.
    std::memset(record.inputChannelMap, 0xFF, 8);
    std::memset(record.outputChannelMap, 0xFF, 8);
    // Two entries make a complete pair and need no filler, which keeps odd pairing from being a
    // reason for the refusal.
    record.inputChannelMap[0] = 0xA0;
    record.inputChannelMap[1] = 0xA1;
    record.inputBitDepth = record.outputBitDepth = 16;
    auto sent = unit.send(handle, driver_interface::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, bytesOf(record), 16);
    ASSERT_TRUE(sent.wait());
    EXPECT_EQ(sent.status(), STATUS_SUCCESS);
    EXPECT_EQ(sent.record().status, driver_interface::CompletionRecord::Failed);
}
} // namespace
} // namespace linqora::driver
