#pragma once

// For the data objects' tests of every model: an AsyncIoProcessor whose
// passes the test runs itself, read back as the unit's side would read it,
// and hooks that let a data object's clock move only when the test moves it.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/HostParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/ManualClock.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace linqora::editor_core::testing {
// One realtime entry as the unit receives it.
struct Entry {
  int kind = 0;
  int index = 0;
  int firstWord = 0;
  int deviceId = 0;
  int value = 0;
  bool operator==(const Entry &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Entry &e) {
  return out << "{" << e.kind << "/" << e.index << "/" << e.firstWord << " id "
             << e.deviceId << " value 0x" << std::hex << e.value << std::dec
             << "}";
}

class UnitLink : private AsyncIoProcessor::Listener {
public:
  using Transaction = WireReader::Transaction;

  UnitLink() : io(link, *this, {[](int) {}}) {}

  AsyncIoProcessor &processor() noexcept { return io; }

  // Runs one pass of the ring and gives every entry sent since the last call.
  std::vector<Entry> takeEntries() {
    io.runPass();
    std::vector<Entry> entries;
    for (const auto &t : takeTransactions(0))
      entries.push_back({t.header.type, t.header.index, word(t.payload, 0),
                         word(t.payload, 2), word(t.payload, 4)});
    return entries;
  }

  // The records written on channel 1 since the last call.
  std::vector<Transaction> takeRecords() { return takeTransactions(1); }

private:
  void asyncDataAvailable() override {}

  static int word(const std::vector<uint8_t> &bytes, size_t at) {
    if (bytes.size() < at + 2)
      return -1;
    return (bytes[at] << 8) | bytes[at + 1];
  }

  std::vector<Transaction> takeTransactions(uint8_t channel) {
    const auto frames = link.frames();
    for (; framesRead < frames.size(); ++framesRead)
      reader.read(frames[framesRead]);
    const auto &all = reader.transactions();
    auto &cursor = taken[channel == 0 ? 0 : 1];
    std::vector<Transaction> result;
    for (size_t i = cursor; i < all.size(); ++i)
      if (all[i].channelId == channel)
        result.push_back(all[i]);
    cursor = all.size();
    return result;
  }

  FakeAsyncInterface link;
  AsyncIoProcessor io;
  WireReader reader;
  size_t framesRead = 0;
  size_t taken[2] = {0, 0};
};

// A host parameter that only counts what it is handed.
struct CountingHostParameter : HostParameterIfc {
  int calls = 0;
  void setValueNotifyingHostWithGesture(float) override { ++calls; }
};

inline MachineDataObject::Hooks
manualHooks(foundation::testing::ManualClock &clock) {
  MachineDataObject::Hooks hooks;
  hooks.nowMs = clock.hook();
  // The echo countdown is not what these tests watch: it never ticks.
  hooks.gestureTimer = {[](int, std::function<void()>) {}, [] {}};
  return hooks;
}

// A 16-bit big-endian word of a record.
inline int recordWord(const std::vector<uint8_t> &bytes, size_t at) {
  return (bytes.at(at) << 8) | bytes.at(at + 1);
}
} // namespace linqora::editor_core::testing
