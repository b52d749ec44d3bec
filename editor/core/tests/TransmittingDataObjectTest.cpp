/*
 * Checks three parts of TransmittingDataObject: sending a registered value to the unit, grouping
 * parameters by page under a title, and stopping the worker thread. Two small subclasses supply
 * the virtual methods and their parameters. What EntryObject queues goes through the processor of
 * a UnitLink, and the test takes it back out as entries to compare.
 */
#include "editor/core/TransmittingDataObject.h"

#include "editor/core/testing/UnitLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_core
{
namespace
{
using testing::Entry;
using testing::UnitLink;

const juce::Identifier kLevel("Transmit_Level");
const juce::Identifier kName("Transmit_Name");
const juce::Identifier kUnregistered("Transmit_Unregistered");

// A settings-like object: each value goes as one entry of kind 25.
class EntryObject : public TransmittingDataObject
{
public:
    explicit EntryObject(AsyncIoProcessor& io) : TransmittingDataObject(io, {})
    {
        addParameter(kLevel, 0, {0, 127}, false);
        // This number is what the unit sees in place of the identifier: level 99 is expected as
        // the entry {25, 0, 0, 10, 99}.
        describeParameter(kLevel, [](ParameterInfo& info) { info.deviceParameterId = 10; });
        addStringParameter(kName, "NAME");
    }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override
    {
        return queueEntry(25, 0, 0, id, value);
    }
    bool transmitToMachine(const juce::Identifier& id) override { return transmitRegisteredValue(id); }
};

TEST(TransmittingDataObject, OnlyARegisteredValueIsSent)
{
    UnitLink unit;
    EntryObject object(unit.processor());
    // Gives the level a value to send. The entries are then taken and dropped, so that the next
    // comparison sees just what transmitToMachine queued.
    object.setValueFromMachine(kLevel, 99, false);
    (void) unit.takeEntries();

    EXPECT_TRUE(object.transmitToMachine(kLevel));
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{25, 0, 0, 10, 99}}));

    // An identifier the object never registered, none at all, and a text
    // without a value send nothing.
    EXPECT_FALSE(object.transmitToMachine(kUnregistered));
    EXPECT_FALSE(object.transmitToMachine(juce::Identifier()));
    EXPECT_FALSE(object.transmitToMachine(kName));
    EXPECT_TRUE(unit.takeEntries().empty());
}

// Parameters declared by page, as the models' tables declare them.
class PagedObject : public TransmittingDataObject
{
public:
    explicit PagedObject(AsyncIoProcessor& io) : TransmittingDataObject(io, {})
    {
        declare(kDepth, "Chorus Depth", 6);
        declare(kSpeed, "Chorus Speed", 6);
        declare(kLevel, "Level", 9);
    }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return false; }
    bool transmitToMachine(const juce::Identifier&) override { return false; }
    using TransmittingDataObject::getTitledGroup;

private:
    // The page goes in as both logical number and group; getTitledGroup is later asked for that
    // same number.
    void declare(const juce::Identifier& id, const char* name, int page)
    {
        TableRow row;
        row.range = {0, 127};
        row.displayName = name;
        row.logicalNumber = page;
        row.group = page;
        declareTableParameter(id, row, std::nullopt, false, 0);
    }

    // Members are initialised before the constructor's body runs, so declare can already use them
    // there.
    const juce::Identifier kDepth{"Transmit_Depth"};
    const juce::Identifier kSpeed{"Transmit_Speed"};
};

TEST(TransmittingDataObject, APageIsTitledWithItsFirstNamesFirstWord)
{
    UnitLink unit;
    PagedObject object(unit.processor());
    const auto chorus = object.getTitledGroup(6);
    EXPECT_EQ(chorus.title, "Chorus");
    // Identifiers compare by their text, so ones built here match the object's private members.
    // They are expected in the order of declaration.
    EXPECT_EQ(chorus.ids, (std::vector<juce::Identifier>{juce::Identifier("Transmit_Depth"),
                                                         juce::Identifier("Transmit_Speed")}));
    EXPECT_FALSE(chorus.prefixTitle);
    // A one-word name is the whole title; an empty page has none.
    EXPECT_EQ(object.getTitledGroup(9).title, "Level");
    EXPECT_EQ(object.getTitledGroup(3).title, "");
    EXPECT_TRUE(object.getTitledGroup(3).ids.empty());
}

TEST(TransmittingDataObject, AStopEndsARunningWorkerAndPassesAStoppedOneBy)
{
    UnitLink unit;
    StoppedFirst<EntryObject> object(unit.processor());
    // Nothing has started the worker yet, so this call must return without waiting for one.
    object.stopThreadIfRunning();
    EXPECT_FALSE(object.isThreadRunning());

    object.startThread();
    // An assertion that ends the test, since the check after the second stop would prove nothing
    // if the worker had never run.
    ASSERT_TRUE(object.isThreadRunning());
    object.stopThreadIfRunning();
    EXPECT_FALSE(object.isThreadRunning());
}
} // namespace
} // namespace linqora::editor_core
