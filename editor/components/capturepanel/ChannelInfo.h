#pragma once

#include "editor/components/capturepanel/CaptureChannelSet.h"

#include <memory>
#include <string>
#include <vector>

namespace linqora::editor_components
{
// A unit's audio channels as the audio capture offers them: mono or stereo
// sources in named groups. Channel and entry numbers run on across the whole
// set; an entry's number is its output bus.
struct ChannelInfo
{
    struct Channel
    {
        std::string name;
        int number = 0;
    };

    struct Entry
    {
        std::string name;
        std::string shortName;
        std::vector<Channel> channels;
        int number = 0;
    };

    struct ChannelSet
    {
        struct Group
        {
            // Numbers the entries from the set's counters (channels first,
            // then the entry) and keeps them.
            Group(std::string name, int index, int& entryCounter, int& channelCounter, std::vector<Entry> entries);

            std::string name;
            std::vector<Entry> entries;
            int index = 0;
            // The counters of the set that built the group; used only while building.
            int& entryCounter;
            int& channelCounter;
        };

        ChannelSet() = default;
        // Copies share the groups.
        ChannelSet(const ChannelSet& other) : groups(other.groups), entryCount(other.entryCount), channelCount(other.channelCount) {}
        ChannelSet& operator=(const ChannelSet& other) = default;

        void addGroup(std::string name, std::vector<Entry> entries);

        std::vector<std::shared_ptr<Group>> groups;
        int entryCount = 0;
        int channelCount = 0;
    };

    // The channels the unit sends to the computer...
    ChannelSet channelSet;
    // ...and those the computer sends to the unit (empty for a model that
    // names none).
    ChannelSet toUnitSet;
};

// A source of one channel, named like the source.
ChannelInfo::Entry monoEntry(std::string name, std::string shortName);
// A source of a left and a right channel: the source's name with " L" and " R".
ChannelInfo::Entry stereoEntry(std::string name, std::string shortName);
// The sources "<namePrefix>1" .. "<namePrefix><count>" with the short names
// "1" .. "<count>", each made by `make` (monoEntry or stereoEntry).
std::vector<ChannelInfo::Entry> numberedEntries(const std::string& namePrefix, int count,
                                                ChannelInfo::Entry (*make)(std::string, std::string));

// The channel set as the shared capture panel reads it: the groups in order,
// each entry with its number (its bus) and its channel count.
CaptureChannelSet toCaptureChannelSet(const ChannelInfo::ChannelSet& set);
} // namespace linqora::editor_components
