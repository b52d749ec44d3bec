// USB messages to subscribed clients: each message completes one armed
// request per subscription with its 4-byte code; a message that finds no
// armed request is lost for that subscriber only.
#include "ClientTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace testing;

namespace
{
// Each test builds its own unit and client handles, so subscriptions and armed requests cannot
// leak from one test into the next.
struct MessagesFixture : ClientFixture
{
    MessagesFixture() : ClientFixture({.productType = 33}) {}

    // Opens a new handle on each call, so two calls give two separate subscribers. A failed start
    // is reported with EXPECT, because ASSERT needs a function that returns void; the handle is
    // returned either way.
    std::shared_ptr<FileObject> subscribe()
    {
        auto handle = open("\\usbmessages");
        EXPECT_EQ(send(handle, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION).status(), STATUS_SUCCESS);
        return handle;
    }
    // Returns the request whether or not it is already answered. A test keeps it and asks isDone()
    // later, after the message that should complete it. The default output of 4 bytes is exactly
    // the size of one code.
    SentRequest arm(const std::shared_ptr<FileObject>& handle, size_t output = 4)
    {
        return send(handle, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, output);
    }
    // Causes a message the way a client would, by setting the device name. The name is copied into
    // a zeroed 32-byte record, so it must not be longer than 32 characters. ASSERT leaves only
    // this helper, not the test that called it.
    void rename(const char* name)
    {
        std::vector<uint8_t> bytes(32, 0);
        std::memcpy(bytes.data(), name, std::strlen(name));
        ASSERT_EQ(send(properties, driver_interface::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, bytes).status(), STATUS_SUCCESS);
    }
    // Initialised after the ClientFixture base, so the unit already exists when this handle is
    // opened. Renames go through it and not through a subscriber's handle.
    std::shared_ptr<FileObject> properties = open("\\properties");
};

// Meaningful only once the request is done, so the tests check isDone() first.
uint32_t codeOf(const SentRequest& sent) { return sent.as<uint32_t>(); }

TEST(UsbMessages, ANameChangeReachesEverySubscriberWithCode6)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto first = unit.subscribe();
    auto second = unit.subscribe();
    auto a = unit.arm(first);
    auto b = unit.arm(second);
    EXPECT_FALSE(a.isDone());
    EXPECT_FALSE(b.isDone());

    unit.rename("New name");
    // The loop takes pointers, so both requests are checked in place without copying them.
    for (const auto* sent : {&a, &b})
    {
        ASSERT_TRUE(sent->isDone());
        EXPECT_EQ(sent->status(), STATUS_SUCCESS);
        EXPECT_EQ(sent->information(), 4u);
        EXPECT_EQ(codeOf(*sent), 6u);
    }
}

TEST(UsbMessages, AMessageWithNoArmedRequestIsLostForThatSubscriberOnly)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto ready = unit.subscribe();
    auto late = unit.subscribe();
    auto armed = unit.arm(ready);

    unit.rename("First");
    ASSERT_TRUE(armed.isDone());
    EXPECT_EQ(codeOf(armed), 6u);

    // The late subscriber's arm waits for the next message; the lost one is not replayed.
    auto lateArm = unit.arm(late);
    EXPECT_FALSE(lateArm.isDone());
    // Sent straight from the engine with a code other than 6, so the 5 read below proves that the
    // late arm got this message and not the lost rename.
    unit.engine().notifyAll(driver_interface::UsbMessageCode::ChannelMapChanged);
    ASSERT_TRUE(lateArm.isDone());
    EXPECT_EQ(codeOf(lateArm), 5u);

    // Several armed requests are answered one per message, oldest first.
    auto one = unit.arm(ready);
    // Traced: LatencyChanged (3) completes one and leaves two waiting, then the wake-up message
    // (2) completes two.
    auto two = unit.arm(ready);
    unit.engine().notifyAll(driver_interface::UsbMessageCode::LatencyChanged);
    EXPECT_TRUE(one.isDone());
    EXPECT_FALSE(two.isDone());
    unit.engine().notifyWakeupFromSleep();
    ASSERT_TRUE(two.isDone());
    EXPECT_EQ(codeOf(one), 3u);
    EXPECT_EQ(codeOf(two), 2u);
}

TEST(UsbMessages, OnlySubscribedHandlesHearAndTwiceSubscribedHearTwice)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto silent = unit.open("\\usbmessages");
    auto twice = unit.subscribe();
    // The second start on the same handle succeeds and adds a subscription. One rename therefore
    // completes two armed requests here, where a single subscription would complete one.
    ASSERT_EQ(unit.send(twice, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION).status(), STATUS_SUCCESS);

    // Arming without a subscription is accepted, and the request simply waits. The rename below
    // passes it by.
    auto notSubscribed = unit.arm(silent);
    auto firstArm = unit.arm(twice);
    auto secondArm = unit.arm(twice);
    unit.rename("Twice");
    EXPECT_FALSE(notSubscribed.isDone());
    EXPECT_TRUE(firstArm.isDone());
    EXPECT_TRUE(secondArm.isDone());

    // Subscribing later lets the parked arm hear the next message.
    ASSERT_EQ(unit.send(silent, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION).status(), STATUS_SUCCESS);
    unit.rename("Now heard");
    ASSERT_TRUE(notSubscribed.isDone());
    EXPECT_EQ(codeOf(notSubscribed), 6u);
}

TEST(UsbMessages, AnArmWithoutRoomForExactlyTheCodeFailsAtOnce)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.subscribe();
    // The size must match exactly: 0 and 3 are too short for the 4-byte code, and 8 fails too
    // although the code would fit.
    for (size_t output : {size_t{0}, size_t{3}, size_t{8}})
    {
        auto sent = unit.arm(handle, output);
        ASSERT_TRUE(sent.isDone());
        EXPECT_EQ(sent.status(), STATUS_UNSUCCESSFUL);
    }
    // Nothing of them waits: the next message goes to the next proper arm.
    auto good = unit.arm(handle);
    unit.rename("After");
    ASSERT_TRUE(good.isDone());
    EXPECT_EQ(codeOf(good), 6u);
}

TEST(UsbMessages, ResumeFromSleepSendsCode2)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.subscribe();
    auto armed = unit.arm(handle);
    ASSERT_EQ(unit.device->suspend(), STATUS_SUCCESS);
    // Suspending neither sends a message nor cancels the armed request; code 2 comes only with the
    // resume.
    EXPECT_FALSE(armed.isDone());
    ASSERT_EQ(unit.device->resume(), STATUS_SUCCESS);
    ASSERT_TRUE(armed.isDone());
    EXPECT_EQ(codeOf(armed), 2u);
}

TEST(UsbMessages, AClosedSubscriberIsNeverReached)
{
    MessagesFixture unit;
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto gone = unit.subscribe();
    auto stays = unit.subscribe();
    auto goneArm = unit.arm(gone);
    unit.close(gone);
    // Closing the handle answers its waiting request with STATUS_CANCELLED before any further
    // message is sent.
    ASSERT_TRUE(goneArm.isDone());
    EXPECT_EQ(goneArm.status(), STATUS_CANCELLED);

    auto staysArm = unit.arm(stays);
    unit.rename("After close");
    ASSERT_TRUE(staysArm.isDone());
    EXPECT_EQ(codeOf(staysArm), 6u);
}
} // namespace
} // namespace linqora::driver
