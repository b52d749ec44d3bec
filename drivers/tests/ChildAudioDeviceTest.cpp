/*
 * Starts a unit on the fake USB device and inspects the child audio device that the start
 * announces on the unit's default child list. The tests follow the unit's product type and unique
 * identifier into the child's raw description bytes, then into its identity strings and
 * capabilities. Others repeat the announcement or feed the list a malformed description, to show
 * that the list keeps exactly one child. Each test builds its own UnitFixture and checks
 * startStatus, prepared or the child count.
 */
#include "DriverTestSupport.h"

#include "drivers/ChildAudioDevice.h"
#include "drivers/DeviceAdd.h"
#include "platform/kmdf/ChildList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using testing::UnitFixture;

namespace
{
TEST(ChildAudioDevice, IdentityOfAPreparedUnit)
{
    // The expectations below derive from these two values: product type 44 yields USB product id
    // 0x0B2A, and uid 1234 is 0x04D2, stored low byte first as D2 04.
    UnitFixture unit({.productType = 44, .uid = 1234});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    const auto children = unit.device->defaultChildList()->children();
    ASSERT_EQ(children.size(), 1u);

    // The description: {24, 0, identifier, idProduct, 0}, little-endian.
    const std::vector<uint8_t> expected{24, 0, 0, 0, 0, 0, 0, 0, 0xD2, 0x04, 0, 0,   0, 0, 0, 0,
                                        0x2A, 0x0B, 0, 0, 0, 0, 0, 0};
    // The leading 24 is the byte length of the whole description, so this comparison also pins the
    // layout: two 32-bit fields, a 64-bit identifier, then two more 32-bit fields.
    EXPECT_EQ(children[0].description, expected);

    const Device& child = *children[0].device;
    const ChildIdentity& identity = child.identity();
    // The product id appears as four upper-case hex digits, while the uid is written in decimal.
    // Only the device id and the text carry the uid, joined with an ampersand in the first and an
    // underscore in the second.
    EXPECT_EQ(identity.hardwareIds, std::vector<std::string>{"MEDIA\\VOSTREL_LINQORA2_0B2A"});
    EXPECT_EQ(identity.compatibleIds, std::vector<std::string>{"MEDIA\\VOSTREL_LINQORA2_0B2A"});
    EXPECT_EQ(identity.deviceId, "MEDIA\\VOSTREL_LINQORA2_0B2A&1234");
    EXPECT_EQ(identity.instanceId, "1234");
    ASSERT_EQ(identity.texts.size(), 1u);
    EXPECT_EQ(identity.texts[0].description, "MEDIA\\VOSTREL_LINQORA2_0B2A_1234");
    EXPECT_EQ(identity.texts[0].location, "Vostrel Linqora System Audio Device Bus");
    EXPECT_EQ(identity.texts[0].localeId, 0x409u);
    EXPECT_EQ(identity.defaultLocale, 0x409u);

    const auto* context = child.context<AudioDriverPdoContext>();
    ASSERT_NE(context, nullptr);
    EXPECT_STREQ(context->versionText, "2.25.3");
    EXPECT_EQ(context->parent, &unit.context());

    const PnpCapabilities& pnp = child.pnpCapabilities();
    EXPECT_EQ(pnp.ejectSupported, TriState::True);
    EXPECT_EQ(pnp.removable, TriState::True);
    EXPECT_EQ(pnp.surpriseRemovalOk, TriState::True);
    EXPECT_EQ(pnp.uniqueId, TriState::False);
    EXPECT_EQ(pnp.lockSupported, TriState::UseDefault);
    EXPECT_EQ(pnp.address, 0xFFFFFFFFu);
    EXPECT_EQ(pnp.uiNumber, 0xFFFFFFFFu);

    const PowerCapabilities& power = child.powerCapabilities();
    EXPECT_EQ(power.deviceD1, TriState::True);
    EXPECT_EQ(power.wakeFromD1, TriState::True);
    EXPECT_EQ(power.deviceD2, TriState::UseDefault);
    using D = DevicePowerState;
    // The array is compared as a whole, so the position of each state matters as much as its
    // value.
    EXPECT_EQ(power.deviceState, (std::array<D, 7>{D::Maximum, D::D1, D::D1, D::D2, D::D2, D::D3, D::D3}));
    EXPECT_EQ(power.deviceWake, D::D1);
    EXPECT_EQ(power.systemWake, SystemPowerState::Maximum);
    EXPECT_EQ(power.d1Latency, 0xFFFFFFFFu);
    EXPECT_EQ(power.d3Latency, 0xFFFFFFFFu);
    EXPECT_EQ(power.idealDxStateForSx, D::Maximum);

    // The child goes with its parent.
    auto childDevice = children[0].device;
    // The child's handle is taken before the removal, so that the child can still be asked about
    // its state afterwards.
    unit.device->remove();
    EXPECT_TRUE(childDevice->isDestroyed());
}

TEST(ChildAudioDevice, TwoUnitsOfOneModelShareTheHardwareIdNotTheInstance)
{
    UnitFixture first({.productType = 33, .uid = 7});
    // The largest 64-bit uid shows that the number is formatted as unsigned: a signed conversion
    // would print -1 instead of 18446744073709551615.
    UnitFixture second({.productType = 33, .uid = 0xFFFFFFFFFFFFFFFF});
    ASSERT_EQ(first.startStatus, STATUS_SUCCESS);
    ASSERT_EQ(second.startStatus, STATUS_SUCCESS);
    const auto& a = first.device->defaultChildList()->children()[0].device->identity();
    const auto& b = second.device->defaultChildList()->children()[0].device->identity();
    EXPECT_EQ(a.hardwareIds, b.hardwareIds);
    EXPECT_EQ(a.hardwareIds[0], "MEDIA\\VOSTREL_LINQORA2_0B4A");
    EXPECT_EQ(a.instanceId, "7");
    EXPECT_EQ(b.instanceId, "18446744073709551615");
    EXPECT_EQ(b.deviceId, "MEDIA\\VOSTREL_LINQORA2_0B4A&18446744073709551615");
}

TEST(ChildAudioDevice, NoSecondChildForASecondPreparation)
{
    UnitFixture unit({.productType = 2});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    // The start has already prepared the unit once, so this call is the repetition. It has to
    // succeed without adding a child.
    EXPECT_EQ(linqoraPrepareHardware(*unit.device), STATUS_SUCCESS);
    EXPECT_EQ(unit.device->defaultChildList()->children().size(), 1u);
    // Announcing the same description again creates nothing either.
    EXPECT_EQ(announceChildAudioDevice(*unit.device, unit.context().uid, unit.context().usbProductId), STATUS_SUCCESS);
    EXPECT_EQ(unit.device->defaultChildList()->children().size(), 1u);
}

TEST(ChildAudioDevice, StringsThatDoNotFitTheirBufferFailTheChildOnly)
{
    ChildAudioDeviceIdentity identity;
    // These are the widest inputs: four hex digits and a uid of 20 decimal digits. In the text
    // format checked above they make 48 characters, and the strict comparison below leaves room
    // for a terminator.
    EXPECT_EQ(formatChildAudioDeviceIdentity(0xFFFF, 0xFFFFFFFFFFFFFFFF, identity), STATUS_SUCCESS);
    EXPECT_LT(identity.description.size(), kChildIdentityBufferChars);
    // The longest identity fits; a description callback fed a wrong size fails.
    UnitFixture unit({.productType = 44});
    ChildList& list = *unit.device->defaultChildList();
    std::vector<uint8_t> wrong(24, 0);
    // The size field now says 23 while the vector still holds 24 bytes, so the description
    // contradicts itself and is refused.
    wrong[0] = 23;
    EXPECT_EQ(list.addOrUpdateChildDescriptionAsPresent(wrong), STATUS_INVALID_PARAMETER);
    // The child from the start is still the only one, and the unit stays prepared: a refused
    // description does not undo the parent's start.
    EXPECT_EQ(list.children().size(), 1u);
    EXPECT_TRUE(unit.context().prepared);
}
} // namespace
} // namespace linqora::driver
