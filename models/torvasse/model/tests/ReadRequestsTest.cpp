// The Torvasse's typed reads against a scripted unit, one table row per
// record: the request as the unit sees it on the wire (type byte, 16-bit
// index, two big-endian words), and the unit's answer at, above and below the
// record's size. An answer of the size or longer becomes the record in host
// order (a field the unit sends big-endian turned around, copied bytes as they
// came, extra bytes ignored); a shorter one is refused, the read stays pending
// and goes out again, and the whole answer then completes it.

#include "editor/core/ReadRequests.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/WaitFor.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/ReadRecords.h"
#include "models/torvasse/model/SoundDataObject.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::torvasse::Torvasse {
namespace {
using namespace std::chrono_literals;
using editor_core::LqAsyncDataWorker;
using foundation::testing::Bytes;

// Reads and writes of a record use the same type.
static_assert(ReadType::kFxSetup == Fx::kRecordType);
static_assert(ReadType::kSoundSetup == Sound::kSetupRecordType);
static_assert(ReadType::kPerformanceSetup == Kit::kPerformanceRecordType);
static_assert(ReadType::kSceneSetup == Kit::kSceneRecordType);

constexpr std::chrono::seconds kAnswerDeadline{15};

// A patterned answer (no two neighbouring bytes alike) with big-endian words
// put at their offsets.
Bytes answer(size_t size,
             std::initializer_list<std::pair<size_t, uint32_t>> words = {}) {
  Bytes bytes = foundation::testing::patterned(size);
  for (const auto &[offset, word] : words)
    foundation::writeBigEndian32(bytes.data() + offset, word);
  return bytes;
}

uint16_t be16(const Bytes &a, size_t at) {
  return foundation::readBigEndian16(a.data() + at);
}
uint32_t be32(const Bytes &a, size_t at) {
  return foundation::readBigEndian32(a.data() + at);
}
char chr(const Bytes &a, size_t at) { return static_cast<char>(a[at]); }
int8_t s8(const Bytes &a, size_t at) { return static_cast<int8_t>(a[at]); }

// A read in flight: whether its future is ready, and its record (checked
// against the answer the unit gave).
struct Read {
  std::function<bool(std::chrono::milliseconds)> ready;
  std::function<bool(const Bytes &)> holdsTheConvertedAnswer;
};

struct Row {
  std::string name;
  uint8_t type = 0;
  uint32_t index = 0;
  std::array<uint32_t, 2> words{};
  Bytes answer;   // the whole record as the unit sends it
  bool anyLength; // the record is the answer's bytes, however many
  std::function<Read(LqAsyncDataWorker &, uint32_t, std::array<uint32_t, 2>)>
      read;
};

// One row: the record type read, the request as it should leave, the
// unit's whole answer and what the record must hold of it.
// A record read under its own type, or (`underType`) under the row's type,
// for a record that answers more than one kind of request.
template <typename Record, typename Check>
Row row(std::string name, uint8_t type, uint32_t index,
        std::array<uint32_t, 2> words, Bytes whole, Check check,
        bool anyLength = false, bool underType = false) {
  auto read = [check, type, underType](LqAsyncDataWorker &worker, uint32_t i,
                                       std::array<uint32_t, 2> w) {
    using Traits = editor_core::ReadResultTraits<Record>;
    auto future =
        std::make_shared<std::future<editor_core::ReadResult<Record>>>(
            underType ? editor_core::requestRead<Record>(type, worker, i, w)
                      : editor_core::requestRead<Record>(worker, i, w));
    return Read{[future](std::chrono::milliseconds wait) {
                  return future->wait_for(wait) == std::future_status::ready;
                },
                [future, check](const Bytes &a) {
                  auto result = future->get();
                  if (result.index() != 1)
                    return false;
                  const auto value =
                      Traits::forClient(std::move(std::get<1>(result)));
                  return Traits::isRecord(value) && check(value, a);
                }};
  };
  return Row{std::move(name),  type,      index, words,
             std::move(whole), anyLength, read};
}

const std::vector<Row> &requestTable() {
  // clang-format off
  static const std::vector<Row> rows{
    row<soundStorageContainer_t>("sound v4", 4, 5, {5, 0}, answer(162, {{4, 4}}), [](auto &r, auto &a) { return r->v4.version == 4 && r->v4.values[47] == be16(a, 122) && r->v4.name[3] == chr(a, 15); }),
    row<soundStorageContainer_t>("sound v0", 4, 11, {11, 0}, answer(172, {{4, 0}}), [](auto &r, auto &a) { return r->v0.head == be32(a, 0) && r->v0.tail == be32(a, 168) && r->v0.machineType == s8(a, 124); }),
    row<LqAsyncSoundSetupData>("sound setup", 6, 3, {3, 0}, answer(59), [](auto &r, auto &a) { return r->soundNumber == be16(a, 0) && r->sampleReference[3] == be32(a, 39) && r->name[0] == chr(a, 6); }),
    row<fxSetupStorageContainer_t>("FX setup", 9, 12, {12, 0}, answer(108, {{0, 0}}), [](auto &r, auto &a) { return r->v0.values[47] == be16(a, 98) && r->v0.reserved[7] == a[107]; }),
    row<kitStorageContainer_t>("kit v6", 13, 0, {0, 0}, answer(2610, {{0, 6}}), [](auto &r, auto &a) { return r->v6.version == 6 && uint16_t(r->v6.trackLevel[12]) == be16(a, 44) && r->v6.name[0] == chr(a, 4); }),
    row<kitStorageContainer_t>("kit v3", 13, 0, {0, 0}, answer(2647, {{0, 3}}), [](auto &r, auto &a) { return r->v3.version == 3 && r->v3.fx.values[0] == be16(a, 2066) && uint16_t(r->v3.activeScene) == be16(a, 2591); }),
    row<KitSetupRecord>("kit setup", 15, 0, {0, 0}, answer(23), [](auto &r, auto &a) { return r->name[15] == a[15] && r->activeScene == s8(a, 16) && r->retrigAlwaysActiveMask == be16(a, 21); }),
    row<perfParamStorage_v0_t>("performance setup", 16, 7, {0, 0}, answer(229), [](auto &r, auto &a) { return std::memcmp(r.get(), a.data(), 229) == 0; }),
    row<sceneStorage_v0_t>("scene setup", 17, 0, {0, 0}, answer(192), [](auto &r, auto &a) { return std::memcmp(r.get(), a.data(), 192) == 0; }),
    row<projectGlobalsStorage_v2_t>("global slot", 21, 0, {0, 0}, answer(80, {{0, 2}}), [](auto &r, auto &a) { return r->version == 2 && uint16_t(r->trackMuteFromFxMask) == be16(a, 52) && r->name[0] == chr(a, 54); }),
    row<projectSettingsStorage_v3_t>("project settings", 24, 0, {0, 0}, answer(2087, {{0, 3}}), [](auto &r, auto &a) { return r->tempo == be16(a, 4) && r->sampleSlots[127][3] == be32(a, 2075) && r->samplerRecLenLog2 == s8(a, 2080); }),
    row<LqAsyncProjectImage>("project image", 27, 0, {0, 0}, answer(1500), [](auto &r, auto &a) { return r == a; }, true),
    row<LqAsyncSoundPoolListing>("sound pool listing", 36, 0, {0, 0}, answer(3072), [](auto &r, auto &a) { return r->entries[7].value == be32(a, 172) && r->entries[7].name[0] == a[176] && r->entries[7].status == a[168]; }),
    row<LqAsyncSoundBankListing>("sound bank listing", 38, 2, {0, 0}, answer(6144), [](auto &r, auto &a) { return r->entries[255].position == be16(a, 6122) && r->entries[255].name[15] == a[6143]; }),
    row<TotalRecallSessionId>("total recall session id", 40, 0, {0, 0}, answer(4), [](auto &r, auto &a) { return r->value == be32(a, 0); }),
    row<LqAsyncSampleFsFileInfo>("sample info by key", 30, 0, {0x1234, 5000}, answer(273), [](auto &r, auto &a) { return r->hash == be32(a, 4) && r->words[1] == be32(a, 12) && r->nameLength == a[16] && r->name[255] == a[272]; }),
    row<LqAsyncSampleWaveformInfo>("sample waveform", 31, 0, {0x1234, 5000}, answer(736), [](auto &r, auto &a) { return r->hash() == be32(a, 4) && r->upper[0] == s8(a, 16) && r->lower[359] == s8(a, 735); }),
    row<LqAsyncSampleFsFileInfo>("file name by node", 32, 0, {77, 0}, answer(273), [](auto &r, auto &a) { return r->nodeNumber == be32(a, 0) && r->name[0] == a[17]; }, false, true),
    row<LqAsyncSampleFsDirListing>("directory listing", 33, 0, {2, 0}, answer(9224, {{4, 3}}), [](auto &r, auto &a) { return r->directoryNumber == be32(a, 0) && r->entryCount == 3 && r->entries[511].extra == be32(a, 8 + 18 * 511 + 12) && r->entries[511].kind == a[8 + 18 * 511 + 16]; }),
    row<LqAsyncKitNameListing>("kit names", 41, 0, {0, 0}, answer(2048), [](auto &r, auto &a) { return std::memcmp(r->names.data(), a.data(), 2048) == 0; }),
    row<ActiveKitIndex>("active kit", 42, 0, {0, 0}, Bytes{0xFB}, [](auto &r, auto &) { return r->value == -5; }),
  };
  // clang-format on
  return rows;
}

struct ReadRequestsFixture : ::testing::Test {
  void SetUp() override { unit.enableRequests(); }

  // The last read request the editor sent.
  std::optional<std::pair<editor_core::LqAsyncDataHeader, Bytes>>
  lastRequest() const {
    const auto frames = unit.sentFrames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
      if (frame->size() < editor_core::LqAsyncDataHeader::kWireBytes)
        continue;
      const auto header =
          editor_core::LqAsyncDataHeader::readFrom(frame->data());
      if (header.cmd == editor_core::AsyncCommand::kReadRequest)
        return std::pair{
            header,
            Bytes(frame->begin() + editor_core::LqAsyncDataHeader::kWireBytes,
                  frame->end())};
    }
    return std::nullopt;
  }

  void expectOnTheWire(const Row &r) const {
    const auto request = lastRequest();
    ASSERT_TRUE(request.has_value());
    const auto &[header, payload] = *request;
    EXPECT_EQ(header.type, r.type);
    EXPECT_EQ(header.index, static_cast<uint16_t>(r.index));
    ASSERT_EQ(payload.size(), 8u);
    EXPECT_EQ(be32(payload, 0), r.words[0]);
    EXPECT_EQ(be32(payload, 4), r.words[1]);
  }

  // The unit answers with the given bytes; the read completes with the
  // record made of them.
  void expectAnswered(const Row &r, const Bytes &given) {
    unit.setRecord(r.type, r.index, given);
    const size_t answeredBefore = unit.answeredReads();
    auto read = r.read(unit.getWorker(), r.index, r.words);
    ASSERT_TRUE(read.ready(kAnswerDeadline)) << given.size() << " bytes";
    EXPECT_EQ(unit.answeredReads(), answeredBefore + 1);
    expectOnTheWire(r);
    EXPECT_TRUE(read.holdsTheConvertedAnswer(r.answer))
        << given.size() << " bytes";
  }

  // A short answer is refused and the read stays; 30 s later it goes out
  // again and the whole answer completes it.
  void expectRefusedThenAskedAgain(const Row &r, const Bytes &given) {
    unit.setRecord(r.type, r.index, given);
    const int refusalsBefore =
        log.count("error Could not handle response data!");
    const size_t answeredBefore = unit.answeredReads();
    auto read = r.read(unit.getWorker(), r.index, r.words);
    ASSERT_TRUE(testsupport::waitFor([&] {
      return log.count("error Could not handle response data!") ==
             refusalsBefore + 1;
    })) << given.size()
        << " bytes";
    EXPECT_FALSE(read.ready(0ms));
    EXPECT_EQ(unit.getWorker().pendingRequestCount(), 1u);

    unit.setRecord(r.type, r.index, r.answer);
    clock.advance(
        static_cast<int64_t>(LqAsyncDataWorker::kRetryIntervalSeconds * 1000));
    ASSERT_TRUE(read.ready(kAnswerDeadline));
    EXPECT_EQ(unit.answeredReads(), answeredBefore + 2);
    expectOnTheWire(r);
    EXPECT_TRUE(read.holdsTheConvertedAnswer(r.answer));
    EXPECT_EQ(unit.getWorker().pendingRequestCount(), 0u);
  }

  // The record the unit's answer to a read of index 0 makes; null when none
  // came by the deadline.
  template <typename Record>
  std::shared_ptr<Record> readAnswered(uint8_t type, const Bytes &given) {
    unit.setRecord(type, 0, given);
    auto future = editor_core::requestRead<Record>(unit.getWorker(), 0, {0, 0});
    if (future.wait_for(kAnswerDeadline) != std::future_status::ready)
      return nullptr;
    auto result = future.get();
    return result.index() == 1 ? std::get<1>(result) : nullptr;
  }

  foundation::testing::LogCapture log;
  foundation::testing::ManualClock clock;
  editor_core::testing::ScriptedWorker unit{{clock.hook(), {}}};
};

TEST_F(ReadRequestsFixture, EachRecordAtAboveAndBelowItsSize) {
  for (const auto &r : requestTable()) {
    SCOPED_TRACE(r.name);
    expectAnswered(r, r.answer);
    if (r.anyLength)
      continue;
    Bytes longer = r.answer;
    longer.insert(longer.end(), 9, 0xEE);
    expectAnswered(r, longer);
    // The scripted unit answers an empty record as finished without data:
    // the empty answer of a one-byte record is checked below.
    if (r.answer.size() > 1)
      expectRefusedThenAskedAgain(r,
                                  Bytes(r.answer.begin(), r.answer.end() - 1));
  }
}

TEST(ActiveKitRead, AnEmptyAnswerIsRefusedNotReadAsKitZero) {
  LqAsyncDataWorker::ReadRequest<ActiveKitIndex> request(0, {0, 0});
  const uint8_t byte = 0x85;
  EXPECT_FALSE(request.handleResponse(&byte, 0));
  EXPECT_FALSE(request.handleResponse(nullptr, 1));
  EXPECT_TRUE(request.handleResponse(&byte, 1));
}

TEST_F(ReadRequestsFixture,
       TheGlobalSlotTurnsOnlyItsVersionWordAndItsTwoMasks) {
  foundation::testing::FieldMap map;
  map.size = 80;
  map.words(0, 4);
  map.words(50, 2, 2);
  const Bytes whole = answer(80);
  const auto record =
      readAnswered<projectGlobalsStorage_v2_t>(ReadType::kGlobalSlot, whole);
  ASSERT_NE(record, nullptr);
  const auto *bytes = reinterpret_cast<const uint8_t *>(record.get());
  EXPECT_EQ(Bytes(bytes, bytes + 80),
            foundation::testing::expectedConversion(whole, map));
}

TEST_F(ReadRequestsFixture,
       ASoundOfVersionFourIsConvertedAndOneOfVersionSevenKeepsOnlyItsVersion) {
  for (const uint32_t version : {4u, 7u}) {
    SCOPED_TRACE(version);
    const Bytes whole = answer(172, {{4, version}});
    const auto record =
        readAnswered<soundStorageContainer_t>(ReadType::kSound, whole);
    ASSERT_NE(record, nullptr);
    soundStorageContainer_t expected{};
    if (version == 4) {
      soundStorage_v4_t source;
      std::memcpy(&source, whole.data(), sizeof source);
      swapByteOrder(source, expected.v4);
    } else {
      expected.v0.version = version;
    }
    EXPECT_EQ(Bytes(record->bytes, record->bytes + sizeof record->bytes),
              Bytes(expected.bytes, expected.bytes + sizeof expected.bytes));
  }
}

TEST(ProjectImageRead, AnEmptyAnswerIsRefused) {
  LqAsyncDataWorker::ReadRequest<LqAsyncProjectImage> request(0, {0, 0});
  const uint8_t byte = 7;
  EXPECT_FALSE(request.handleResponse(nullptr, 0));
  EXPECT_FALSE(request.handleResponse(&byte, 0));
  EXPECT_TRUE(request.handleResponse(&byte, 1));
}
} // namespace
} // namespace linqora::torvasse::Torvasse
