/*
 * Gives the unit tests a small USB host. The product type in the UnitConfig picks the layout and
 * the constructor plugs the unit in; a test then calls configure(), builds transfers with make()
 * or makeIso(), hands them to submit() and calls advance(). Completions come back through the
 * callback set in make(), which notes the transfer's address in a list that isCompleted() and
 * completions() read under the same mutex.
 */
#pragma once

// Plays the driver's part against a simulated unit's USB port: configures it
// as the driver does, makes transfers with their own memory, submits them and
// records completions, and moves the unit's clock frame by frame.

#include "platform/unit/SimulatedUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace linqora::unit
{
namespace testing
{
// The transfer's buffer points into `storage`, so the vector must not be resized once the buffer
// is set.
struct OwnedTransfer : usb::Transfer
{
    std::vector<uint8_t> storage;
};

// Endpoints and audio settings per generation, as the driver selects them.
struct GenerationLayout
{
    uint8_t audioIn;
    uint8_t audioOut;
    uint8_t bulkIn = 0x82;
    uint8_t bulkOut = 0x02;
    std::vector<usb::InterfaceSelection> configuration;
};

// Product types other than 8 and 44 share the last layout. Addresses with bit 7 set go towards the
// host, so 0x83 and 0x03 are the two directions of endpoint number 3.
inline GenerationLayout layoutOf(int productType)
{
    switch (productType)
    {
    case 8:
        return {0x83, 0x03, 0x82, 0x02, {{0, 2}, {1, 2}, {2, 0}}};
    case 44:
        return {0x81, 0x01, 0x82, 0x02, {{0, 1}, {1, 1}, {3, 0}}};
    default:
        return {0x83, 0x03, 0x82, 0x02, {{1, 3}, {2, 3}, {3, 0}}};
    }
}

inline UnitConfig configOf(int productType, uint64_t uid = 0x1234)
{
    UnitConfig config;
    config.productType = productType;
    config.uid = uid;
    return config;
}

class UnitHost
{
public:
    explicit UnitHost(const UnitConfig& config)
        : unit(SimulatedUnit::create(config)), layout(layoutOf(config.productType))
    {
        EXPECT_NE(unit, nullptr);
        // Plugged in at frame 0, where `frame` starts too.
        usb = unit->plugIn(0);
    }

    void configure()
    {
        ASSERT_EQ(usb->setConfiguration(layout.configuration), kmdf::STATUS_SUCCESS);
    }

    std::shared_ptr<OwnedTransfer> make(uint8_t endpoint, size_t bytes)
    {
        auto t = std::make_shared<OwnedTransfer>();
        t->storage.assign(bytes, 0);
        t->buffer = t->storage;
        t->length = static_cast<uint32_t>(bytes);
        t->endpointAddress = endpoint;
        // Captures the host, which therefore has to outlive the transfer's completion.
        t->onComplete = [this](usb::Transfer& done) {
            std::lock_guard lock(mutex);
            completed.push_back(&done);
        };
        made.push_back(t); // completions are recorded by address: no address is used twice
        return t;
    }

    // Packets lie back to back: three of 592 bytes start at 0, 592 and 1184 in a buffer of 1776.
    std::shared_ptr<OwnedTransfer> makeIso(uint8_t endpoint, uint32_t packets, uint32_t packetBytes)
    {
        auto t = make(endpoint, size_t{packets} * packetBytes);
        t->type = usb::EndpointType::Isochronous;
        for (uint32_t i = 0; i < packets; ++i)
            t->packets.push_back(usb::IsoPacket{i * packetBytes, packetBytes, 0});
        return t;
    }

    kmdf::NtStatus submit(const std::shared_ptr<OwnedTransfer>& t) { return usb->submitTransfer(t); }

    // Takes a step, while run() takes the absolute frame: advance(48) twice runs the unit to 48,
    // then to 96.
    void advance(uint64_t frames)
    {
        frame += frames;
        unit->run(frame);
    }

    bool isCompleted(const usb::Transfer& t)
    {
        std::lock_guard lock(mutex);
        return std::find(completed.begin(), completed.end(), &t) != completed.end();
    }

    // A transfer submitted and completed twice counts twice.
    size_t completions()
    {
        std::lock_guard lock(mutex);
        return completed.size();
    }

    // The size of `data` becomes the setup packet's 16-bit length, so it must stay below 65536.
    usb::ControlResult control(uint8_t type, uint8_t request, uint16_t value, uint16_t index, std::span<uint8_t> data)
    {
        return usb->controlTransfer(usb::SetupPacket{type, request, value, index, static_cast<uint16_t>(data.size())},
                                    data, std::chrono::milliseconds(5000));
    }

    std::shared_ptr<SimulatedUnit> unit;
    std::shared_ptr<usb::UsbDeviceIfc> usb;
    GenerationLayout layout;
    uint64_t frame = 0;
    std::mutex mutex;
    std::vector<usb::Transfer*> completed;
    std::vector<std::shared_ptr<OwnedTransfer>> made;
};
} // namespace testing
} // namespace linqora::unit
