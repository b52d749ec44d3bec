/*
 * Drives a HardwareManager through the listener that it sets on a FakeCreator, playing the part of
 * units that come, change and go. The tests then check the list of units, the selection, the log
 * lines and the exact order of notifications. Notifications gather in one Events object, and take
 * empties it, so each expectation covers only what happened since the last take.
 */
#include "controlpanel/model/HardwareManager.h"

#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel_model::testing
{
namespace
{
// Listens to the manager and to single units at once, so the order between the two kinds of
// notification shows in one list.
struct Events : HardwareManager::Listener, LinqoraDevice::Listener
{
    std::vector<std::string> seen;
    void devicesChanged() override { seen.push_back("devicesChanged"); }
    void deviceConnectionFailed() override { seen.push_back("deviceConnectionFailed"); }
    void deviceAdded(std::shared_ptr<LinqoraDevice>) override { seen.push_back("deviceAdded"); }
    void deviceChanged() override { seen.push_back("deviceChanged"); }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};

// Returns the fake type, not the interface, so a test can change the unit's answers after it is
// attached.
std::shared_ptr<FakeControlPanelDevice> makeUnit(uint64_t uid)
{
    auto unit = std::make_shared<FakeControlPanelDevice>();
    unit->uid = uid;
    return unit;
}

class HardwareManagerTest : public ::testing::Test
{
protected:
    HardwareManagerTest()
    {
        auto owned = std::make_unique<FakeCreator>();
        // The manager takes ownership of the creator. The raw pointer is kept to send events and
        // is valid only as long as the manager lives.
        creator = owned.get();
        manager = std::make_unique<HardwareManager>(std::move(owned));
        manager->addListener(&events);
    }

    // Two units attached, the second (in map order) selected last.
    std::pair<std::shared_ptr<FakeControlPanelDevice>, std::shared_ptr<FakeControlPanelDevice>> attachTwo()
    {
        auto a = makeUnit(0xA);
        auto b = makeUnit(0xB);
        creator->listener->deviceAttached(a);
        creator->listener->deviceAttached(b);
        events.take();
        // Map order is address order.
        if (std::less<const void*>()(b.get(), a.get()))
            std::swap(a, b);
        return {a, b};
    }

    FakeCreator* creator = nullptr;
    std::unique_ptr<HardwareManager> manager;
    Events events;
};
} // namespace

TEST_F(HardwareManagerTest, AnAttachedUnitIsListedAndSelected)
{
    // Constructing the manager is enough to make it the creator's listener.
    EXPECT_EQ(creator->listener, manager.get());
    EXPECT_EQ(manager->getSelectedDevice(), nullptr);
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0u);

    creator->listener->deviceAttached(makeUnit(0x77));
    EXPECT_EQ(events.take(), (std::vector<std::string>{"deviceAdded", "devicesChanged", "devicesChanged"}));
    EXPECT_EQ(manager->getConnectedDeviceUids(), std::vector<uint64_t>{0x77});
    EXPECT_EQ(manager->getSelectedDeviceUid(), 0x77u);
    ASSERT_NE(manager->getDeviceByUid(0x77), nullptr);
    EXPECT_EQ(manager->getDeviceByUid(0x77)->getName(), "Studio"); // read before it was listed
    EXPECT_EQ(manager->getDeviceByUid(0x78), nullptr);
}

TEST_F(HardwareManagerTest, AUnitThatDoesNotAnswerIsNotListed)
{
    auto unit = makeUnit(0x77);
    // One missing answer, here the OS version, makes LinqoraDevice's ready flag false.
    unit->osVersion.reset();
    creator->listener->deviceAttached(unit);
    // deviceAdded is sent even for a unit that then fails, so it does not mean that the unit is
    // listed.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"deviceAdded", "deviceConnectionFailed"}));
    EXPECT_TRUE(manager->getConnectedDeviceUids().empty());

    // Its removal later is an error line and still a change.
    foundation::testing::LogCapture log;
    creator->listener->deviceDetached(unit);
    EXPECT_EQ(events.take(), std::vector<std::string>{"devicesChanged"});
    EXPECT_TRUE(log.has("error Detached device 0x")) << log.text();
    EXPECT_TRUE(log.has("doesn't exist in connected devices list, cannot remove."));
}

TEST_F(HardwareManagerTest, RemovingTheSelectedUnitSelectsTheFirst)
{
    auto [first, second] = attachTwo();
    // Selected explicitly, since which unit attachTwo leaves selected depends on the address
    // order.
    EXPECT_TRUE(manager->selectDeviceByUid(*second->uid));
    events.take();

    foundation::testing::LogCapture log;
    creator->listener->deviceDetached(second);
    // The line carries the text of LinqoraDevice::describe, with the model name that goes with the
    // fake's product type 8.
    EXPECT_TRUE(log.has(fmt::format("info Removing \"Studio\", Torvasse, 0x{:016X} from connected devices list.",
                                    *second->uid)))
        << log.text();
    EXPECT_EQ(manager->getConnectedDeviceUids(), std::vector<uint64_t>{*first->uid});
    EXPECT_EQ(manager->getSelectedDeviceUid(), *first->uid);
    // The failed search of the old selection and the removal itself.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"devicesChanged", "devicesChanged"}));
}

TEST_F(HardwareManagerTest, TheSelectionFollowsItsUnitToItsNewIndex)
{
    auto [first, second] = attachTwo();
    EXPECT_TRUE(manager->selectDeviceByUid(*second->uid));
    // Removing the first unit moves the second to index 0, so a selection kept as a bare index
    // would no longer point at it.
    creator->listener->deviceDetached(first);
    EXPECT_EQ(manager->getSelectedDeviceUid(), *second->uid);
}

TEST_F(HardwareManagerTest, SelectionOperations)
{
    auto [first, second] = attachTwo();
    // Uid 0 is refused without touching the selection or telling the listeners.
    EXPECT_FALSE(manager->selectDeviceByUid(0));
    EXPECT_TRUE(events.take().empty());

    // An unknown uid also returns false, but it does move the selection to the first unit and
    // sends a notification.
    EXPECT_FALSE(manager->selectDeviceByUid(0x999));
    EXPECT_EQ(manager->getSelectedDeviceUid(), *first->uid);
    EXPECT_EQ(events.take(), std::vector<std::string>{"devicesChanged"});

    EXPECT_TRUE(manager->selectDeviceByUid(*second->uid));
    EXPECT_TRUE(manager->autoSelectDevice());
    EXPECT_EQ(manager->getSelectedDeviceUid(), *first->uid);
    // The three notifications come from the two calls above together.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"devicesChanged", "devicesChanged", "devicesChanged"}));
}

TEST_F(HardwareManagerTest, AChangeOfAListedUnitReReadsIt)
{
    auto unit = makeUnit(0x77);
    creator->listener->deviceAttached(unit);
    auto record = manager->getDeviceByUid(0x77);
    // The record is watched directly, to show that it is re-read in place and not replaced by a
    // new one.
    record->addListener(&events);
    events.take();

    unit->name = "Renamed";
    foundation::testing::LogCapture log;
    creator->listener->deviceConfigurationChanged(unit);
    // The unit's own listeners hear of the change before the manager's do.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"deviceChanged", "devicesChanged"}));
    EXPECT_EQ(record->getName(), "Renamed");
    EXPECT_TRUE(log.has("info Device configuration changed for \"Studio\", Torvasse") /* as it was before the re-read */) << log.text();

    creator->listener->deviceControlsChanged(unit);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"deviceChanged", "devicesChanged"}));
    EXPECT_TRUE(log.has("info Device controls changed for"));

    // A change of a unit that was never attached still notifies the manager's listeners, but
    // re-reads no record.
    creator->listener->deviceConfigurationChanged(makeUnit(0x78));
    EXPECT_EQ(events.take(), std::vector<std::string>{"devicesChanged"});
    // The total for the whole test: one attach and three change events.
    EXPECT_EQ(creator->noOperations, 3);
    // The manager still holds the record, and events is destroyed before the manager, so the
    // record must not keep a pointer to it.
    record->removeListener(&events);
}

TEST(HardwareManager, DestructionStopsTheFactoryAndDropsItsUnits)
{
    // The counter lives outside the creator, which is gone with the manager by the time the count
    // is read.
    int stops = 0;
    auto owned = std::make_unique<FakeCreator>();
    owned->stops = &stops;
    auto* creator = owned.get();
    // A weak pointer watches the record without keeping it alive, so it expires only if the
    // manager lets go of its own reference.
    std::weak_ptr<LinqoraDevice> record;
    {
        HardwareManager manager(std::move(owned));
        creator->listener->deviceAttached(makeUnit(0x77));
        record = manager.getDeviceByUid(0x77);
        EXPECT_FALSE(record.expired());
    }
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(record.expired());
}
} // namespace linqora::controlpanel_model::testing
