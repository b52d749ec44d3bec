// The wire protocol's own checks: what one side encodes the other decodes
// unchanged, and a packet that breaks a rule is refused with a reason.

#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/WireProtocol.h"

#include <gtest/gtest.h>

#include <functional>

namespace linqora::driverhost
{
using namespace linqora::driverhost;
using namespace wire;

// The round trips share one buffer, so they also rely on encode replacing what the buffer held:
// with appending, the IoControl decode would meet the Open packet first and refuse it. ASSERT
// stops the test when a decode fails, because comparing the fields of a half-filled message would
// only add noise.
TEST(WireProtocol, WhatIsEncodedDecodesUnchanged)
{
    std::vector<uint8_t> bytes;
    std::string error;

    encode(OpenMessage{"\\\\?\\usb#vid_3b4c&pid_0b4a#1#{x}", "\\audio"}, bytes);
    OpenMessage open;
    ASSERT_TRUE(decode(bytes, open, error)) << error;
    EXPECT_EQ(open.interfacePath, "\\\\?\\usb#vid_3b4c&pid_0b4a#1#{x}");
    EXPECT_EQ(open.fileName, "\\audio");

    const std::vector<uint8_t> input{1, 2, 3};
    // The low two bits of a Windows control code give its transfer method. 0x22202E ends in binary
    // 10, which is out-direct, and that is why this request may have both a large output and a
    // nonzero shared offset.
    encode(IoControlMessage{77, 0x22202E, 114768, 4096, input}, bytes);
    IoControlMessage request;
    ASSERT_TRUE(decode(bytes, request, error)) << error;
    EXPECT_EQ(request.tag, 77u);
    EXPECT_EQ(request.ioControlCode, 0x22202Eu);
    EXPECT_EQ(request.outputLength, 114768u);
    EXPECT_EQ(request.sharedOffset, 4096u);
    // The decoded input is copied into a vector through its iterators, so that size and content
    // are compared in one step with what went in.
    EXPECT_EQ(std::vector<uint8_t>(request.input.begin(), request.input.end()), input);

    const std::vector<uint8_t> output{9, 8};
    // 0xC0000120 is STATUS_CANCELLED. Its top bit is set, so the value is negative as an int32_t,
    // and the round trip shows that the sign and the high bits survive.
    encode(CompletedMessage{77, static_cast<int32_t>(0xC0000120u), true, 2, output}, bytes);
    CompletedMessage completed;
    ASSERT_TRUE(decode(bytes, completed, error)) << error;
    EXPECT_EQ(completed.status, static_cast<int32_t>(0xC0000120u));
    EXPECT_TRUE(completed.atOnce);
    EXPECT_EQ(completed.information, 2u);
    EXPECT_EQ(std::vector<uint8_t>(completed.output.begin(), completed.output.end()), output);

    // The texts cover the edges of a counted list: an empty string between two others must keep
    // its place, and a length of 300 does not fit in one byte.
    encode(ReplyMessage{5, 0, {"a", "", std::string(300, 'p')}}, bytes);
    ReplyMessage reply;
    ASSERT_TRUE(decode(bytes, reply, error)) << error;
    EXPECT_EQ(reply.texts, (std::vector<std::string>{"a", "", std::string(300, 'p')}));

    // The notification and the handle get different numbers, 3 and 12, so that an exchange of the
    // two fields on either side would show.
    encode(DeviceEventMessage{DeviceEventType::QueryRemoveFailed, DeviceEventSource::Handle, 3, 12, "path"}, bytes);
    DeviceEventMessage event;
    ASSERT_TRUE(decode(bytes, event, error)) << error;
    EXPECT_EQ(event.type, DeviceEventType::QueryRemoveFailed);
    EXPECT_EQ(event.source, DeviceEventSource::Handle);
    EXPECT_EQ(event.notificationId, 3u);
    EXPECT_EQ(event.handleId, 12u);
    EXPECT_EQ(event.interfacePath, "path");

    encode(RegisterInterfaceNotificationMessage{4, 9, "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}"}, bytes);
    RegisterInterfaceNotificationMessage registration;
    ASSERT_TRUE(decode(bytes, registration, error)) << error;
    EXPECT_EQ(registration.interfaceClass, "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}");
}

// Each row pairs a packet with the decoder that must refuse it and a fragment of the expected
// reason. Checking the fragment matters: a packet refused for some other broken rule would
// otherwise pass as a success.
TEST(WireProtocol, PacketsThatBreakARuleAreRefusedWithAReason)
{
    // The generic lambda serves any message that encode has an overload for, and returns a fresh
    // buffer so that the rows do not share storage.
    auto bytesOf = [](auto message) {
        std::vector<uint8_t> bytes;
        encode(message, bytes);
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> packet;
        // The decoders work on different message types. Wrapping each in a lambda that drops the
        // decoded message gives them one signature, so they fit in one table.
        std::function<bool(std::span<const uint8_t>, std::string&)> decoder;
        const char* reason;
    };
    auto asIoControl = [](std::span<const uint8_t> p, std::string& e) {
        IoControlMessage m;
        return decode(p, m, e);
    };
    auto asOpen = [](std::span<const uint8_t> p, std::string& e) {
        OpenMessage m;
        return decode(p, m, e);
    };
    auto asEvent = [](std::span<const uint8_t> p, std::string& e) {
        DeviceEventMessage m;
        return decode(p, m, e);
    };
    // The packet is taken by value, so the caller's bytes stay as they were. The same holds for
    // the next helper, which is given the shared echo packet.
    auto withByte = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    auto extended = [](std::vector<uint8_t> bytes) {
        bytes.push_back(0);
        return bytes;
    };
    const std::vector<uint8_t> noInput;
    // A valid request without input is the base for the rows that cut or extend it, so the changed
    // length is the only rule those packets break.
    const auto echo = bytesOf(IoControlMessage{1, 0x222000, 24, 0, noInput});
    // The rows with a patched byte depend on the packet layout: byte 9 of the Open packet must
    // fall inside the path text, and byte 4 of the event packet must hold the event type. A change
    // of layout means choosing these positions anew. Adding one byte to echo leaves its stated
    // input length at 0, hence "input length 0 but 1 bytes follow".
    const Case cases[] = {
        {"another type", bytesOf(CancelMessage{1, false}), asIoControl, "type 3 where IoControl belongs"},
        {"cut short", std::vector<uint8_t>(echo.begin(), echo.begin() + 10), asIoControl, "ends inside"},
        {"a byte too many", extended(echo), asIoControl, "input length 0 but 1 bytes follow"},
        {"shared offset without memory", bytesOf(IoControlMessage{1, 0x222000, 24, 8, noInput}), asIoControl,
         "shared offset"},
        {"out-direct output too large", bytesOf(IoControlMessage{1, 0x22202E, 17 * 1024 * 1024, 0, noInput}),
         asIoControl, "output of"},
        {"empty path", bytesOf(OpenMessage{"", "\\audio"}), asOpen, "interface path of 0 bytes"},
        {"zero byte in a path", withByte(bytesOf(OpenMessage{"\\\\?\\abc", ""}), 9, 0), asOpen, "zero byte"},
        {"name too long", bytesOf(OpenMessage{"p", std::string(300, 'n')}), asOpen, "file name of 300 bytes"},
        {"unknown event",
         withByte(bytesOf(DeviceEventMessage{DeviceEventType::Arrival, DeviceEventSource::Interface, 1, 0, "p"}), 4, 9),
         asEvent, "unknown event"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(c.decoder(c.packet, error)) << c.name;
        // Only a fragment is searched for, so the rest of the message may be reworded without
        // touching the table.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    // Three bytes are too few to hold a message type, so the result is empty and not a guess from
    // the bytes present.
    EXPECT_FALSE(messageTypeOf(std::vector<uint8_t>{1, 0, 0}));
    // A descriptor needs both an out-direct code and some output. 0x22202E with 114768 bytes has
    // both, and with 0 bytes it lacks the output. 0x222030 ends in binary 00, the buffered method,
    // so its 16 bytes do not count.
    EXPECT_TRUE(carriesDescriptor(0x22202E, 114768));
    EXPECT_FALSE(carriesDescriptor(0x22202E, 0));
    EXPECT_FALSE(carriesDescriptor(0x222030, 16));
}

TEST(DevicePaths, FileNamesSplitAfterTheInterfacePath)
{
    // The serial number is padded to 16 hexadecimal digits, and the whole path, interface class
    // included, comes out in lower case: 0xABCDEF becomes 0000000000abcdef.
    const std::string path = interfacePathOf(0x3B4C, 0x0B4A, 0xABCDEF, "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}");
    EXPECT_EQ(path, "\\\\?\\usb#vid_3b4c&pid_0b4a#0000000000abcdef#{ac45b6e1-5896-4b70-bd9c-160257b0d4f7}");
    // The path itself starts with backslashes, so the split cannot simply take the first one in
    // the string.
    auto split = splitDeviceFileName(path + "\\audio");
    EXPECT_EQ(split.interfacePath, path);
    EXPECT_EQ(split.fileName, "\\audio");
    split = splitDeviceFileName(path);
    EXPECT_EQ(split.interfacePath, path);
    EXPECT_EQ(split.fileName, "");
    // Everything after the interface path belongs to the file name, inner backslashes included, so
    // splitting at the last backslash would be wrong too.
    split = splitDeviceFileName(path + "\\probe\\more");
    EXPECT_EQ(split.fileName, "\\probe\\more");
    EXPECT_TRUE(equalsIgnoringAsciiCase(path, toLowerAscii(path)));
}
} // namespace linqora::driverhost
