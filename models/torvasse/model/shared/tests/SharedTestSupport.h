#pragma once

// What the sample file system's tests share: the count of one broadcaster's
// change messages as the message thread delivers them, and a device
// interface that records what the file system forwards to it.

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace linqora::torvasse::testing
{
using widgets::testing::ChangeMessageCounter;

class RecordingMachine : public MachineSampleFileSystemIfc
{
public:
    void assignSampleToSlot(int slot, int hash, int size) override { calls.push_back({"assign", {slot, hash, size}}); }
    void clearSampleSlot(int slot) override { calls.push_back({"clear", {slot}}); }
    void startSamplePreview(int hash, int size, int track) override { calls.push_back({"start", {hash, size, track}}); }
    void stopSamplePreview() override { calls.push_back({"stop", {}}); }
    void requestSampleDirListing(int directory) override
    {
        calls.push_back({"list", {directory}});
        if (onListingRequest)
            onListingRequest();
    }

    struct Call
    {
        std::string what;
        std::vector<int> arguments;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::function<void()> onListingRequest;
};

inline void PrintTo(const RecordingMachine::Call& call, std::ostream* out)
{
    *out << call.what << "(";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        *out << (i == 0 ? "" : ", ") << call.arguments[i];
    *out << ")";
}
} // namespace linqora::torvasse::testing
