// Seeds of the simulated unit's bulk target: host writes as the engine sends
// them (a heartbeat, read requests, a parameter, a record, a test packet),
// each behind its big-endian u16 length as the target reads them. The same
// seeds serve the bulk link alone and the link with a model's firmware; the
// Torvasse's get its sample reads and commands besides, the Brennic's, the
// Quillon's, the Quillon II's, the Marrowin's, the Marrowin II's and the
// Solvenar's and the Solvenar +FX's their values, records and commands.
// Beside them, the unit's
// control requests as the driver sends them.
#include "platform/unit/UnitBulkLink.h"

#include "linqora/testing/FuzzSeeds.h"

#if defined(LINQORA_FUZZ_TORVASSE_SEEDS)
#include "platform/unit/torvasse/TorvasseUnit.h"
#endif
#if defined(LINQORA_FUZZ_QUILLON_SEEDS)
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/quillon/QuillonUnit.h"
#endif
#if defined(LINQORA_FUZZ_QUILLON2_SEEDS)
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/quillon2/Quillon2Unit.h"
#endif
#if defined(LINQORA_FUZZ_MARROWIN_SEEDS)
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/marrowin/MarrowinUnit.h"
#endif
#if defined(LINQORA_FUZZ_MARROWIN2_SEEDS)
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/marrowin2/Marrowin2Unit.h"
#endif
#if defined(LINQORA_FUZZ_SOLVENAR_SEEDS)
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "platform/unit/solvenar/SolvenarUnit.h"
#endif
#if defined(LINQORA_FUZZ_SOLVENARFX_SEEDS)
#include "models/solvenarfx/model/data/Serializer.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"
#endif
#if defined(LINQORA_FUZZ_BRENNIC_SEEDS)
#include "models/brennic/model/data/KitLayouts.h"
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/brennic/BrennicUnit.h"
#endif

#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <vector>

namespace
{
using namespace linqora::unit;

void appendWrite(std::vector<uint8_t>& seed, const std::vector<uint8_t>& write)
{
    seed.push_back(static_cast<uint8_t>(write.size() >> 8));
    seed.push_back(static_cast<uint8_t>(write.size()));
    seed.insert(seed.end(), write.begin(), write.end());
}

// A model's host writes: whole transactions on the editor's channel,
// numbered on from the plain link's seeds.
struct HostWrites
{
    uint32_t& seqNr;

    std::vector<uint8_t> operator()(uint8_t command, uint8_t type, uint16_t index,
                                    const std::vector<uint8_t>& payload) const
    {
        auto bytes = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, command, type, index,
                                             static_cast<uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }

    // One value as the editor writes it: a, the unit's number of the
    // parameter and the value, each big-endian.
    std::vector<uint8_t> value(uint8_t kind, uint16_t a, uint16_t id, uint16_t v) const
    {
        return (*this)(UnitBulkLink::kCommandWrite, kind, 0,
                       {static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a), static_cast<uint8_t>(id >> 8),
                        static_cast<uint8_t>(id), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    }

    // Big-endian 32-bit words.
    static std::vector<uint8_t> words(std::initializer_list<uint32_t> each)
    {
        std::vector<uint8_t> bytes;
        for (const uint32_t w : each)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(w >> (24 - 8 * i)));
        return bytes;
    }
};
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const char* name, const std::vector<std::vector<uint8_t>>& writes) {
        std::vector<uint8_t> seed;
        for (const auto& each : writes)
            appendWrite(seed, each);
        seeds.write(LINQORA_FUZZ_SEED_TARGET, name, seed);
    };
    const auto heartbeat = AsyncPacket::makeHeader(0xE1, 1, 0xFFFFFFFF, UnitBulkLink::kCommandHeartbeat, 0, 0);
    write("heartbeat", {heartbeat});
    // Reads of the kit (13), sound 0 (4), the settings (24) and the pool listing (31).
    std::vector<std::vector<uint8_t>> reads;
    uint32_t seqNr = 2;
    for (const uint8_t type : {13, 4, 24, 31})
        reads.push_back(AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, UnitBulkLink::kCommandReadRequest, type, 0));
    write("read-requests", reads);
    auto parameter = AsyncPacket::makeHeader(0xE0, 7, 0xFFFFFFFF, UnitBulkLink::kCommandWrite, 5, 2, 6);
    parameter.insert(parameter.end(), {0x00, 0x03, 0x00, 0x11, 0x00, 0x40});
    write("parameter", {parameter});
    auto record = AsyncPacket::makeHeader(0xE1, 8, 0xFFFFFFFF, UnitBulkLink::kCommandWrite, 6, 1, 108);
    record.resize(record.size() + 108, 0x02);
    write("record", {record});
    write("test-packet", {{0xFF, 0xAA, 0x12, 0x34}});
    // A transfer of whole packets ended by a zero-length write.
    std::vector<uint8_t> whole(512, 0);
    write("whole-packets", {whole, {}});

#if defined(LINQORA_FUZZ_TORVASSE_SEEDS)
    using linqora::unit_torvasse::TorvasseUnit;
    const auto withWords = [](std::vector<uint8_t> packet, std::initializer_list<uint32_t> words) {
        for (const uint32_t w : words)
            for (int i = 0; i < 4; ++i)
                packet.push_back(static_cast<uint8_t>(w >> (24 - 8 * i)));
        return packet;
    };
    const auto& kick = TorvasseUnit::nodes()[3];
    // The sample file system's reads name what they ask for in their words.
    std::vector<std::vector<uint8_t>> sampleReads;
    for (const auto& [type, first, second] : std::vector<std::tuple<uint8_t, uint32_t, uint32_t>>{
             {TorvasseUnit::kDirListing, 2, 0},
             {TorvasseUnit::kFileName, kick.number, 0},
             {TorvasseUnit::kSampleInfo, kick.hash, kick.size},
             {TorvasseUnit::kSampleWaveform, kick.hash, kick.size}})
        sampleReads.push_back(withWords(
            AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, UnitBulkLink::kCommandReadRequest, type, 0, 8),
            {first, second}));
    write("sample-reads", sampleReads);
    // A kit load, a sound cleared, a sample put into a slot, a preview, a
    // sound saved to the pool, a total recall session.
    std::vector<uint8_t> preview{1, 3};
    preview = withWords(preview, {kick.hash, kick.size});
    auto previewPacket = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, TorvasseUnit::kPreview, 0, 0, 10);
    previewPacket.insert(previewPacket.end(), preview.begin(), preview.end());
    auto session = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, TorvasseUnit::kTotalRecall, 0, 0, 5);
    session.insert(session.end(), {4, 0, 0, 0, 77});
    write("commands",
          {AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, TorvasseUnit::kLoadKit, TorvasseUnit::kKit, 1),
           AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, TorvasseUnit::kClearSound, TorvasseUnit::kSound, 2),
           withWords(AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, TorvasseUnit::kAssignSample,
                                             TorvasseUnit::kSampleFileSystem, 5, 8),
                     {kick.hash, kick.size}),
           previewPacket,
           withWords(AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, 68, TorvasseUnit::kPool, 0, 8), {1, 10}),
           session});
#endif

#if defined(LINQORA_FUZZ_BRENNIC_SEEDS)
    using linqora::unit_brennic::BrennicUnit;
    namespace brennic = linqora::brennic::Brennic;
    const auto packet = [&seqNr](uint8_t command, uint8_t type, uint16_t index, std::vector<uint8_t> payload) {
        auto bytes = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, command, type, index,
                                             static_cast<uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    // One value of each kind the unit stores: a sound word, an FX word, a CV
    // word, a track level, a mute, the active edit track.
    std::vector<std::vector<uint8_t>> values;
    for (const auto& [kind, a, wire, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{
             {BrennicUnit::kSoundValue, 1, 59, 0x3000},
             {BrennicUnit::kFxValue, 4, 204, 0x2000},
             {BrennicUnit::kCvValue, 5, 282, 0x1000},
             {BrennicUnit::kKitValue, 4, 40, 7000},
             {BrennicUnit::kSettingsValue, 3, 41, 256},
             {BrennicUnit::kSettingsValue, 0, 46, 5}})
        values.push_back(packet(UnitBulkLink::kCommandWrite, kind, a,
                                {static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a), static_cast<uint8_t>(wire >> 8),
                                 static_cast<uint8_t>(wire), static_cast<uint8_t>(value >> 8),
                                 static_cast<uint8_t>(value)}));
    write("values", values);
    // Each record the editor writes whole, at its layout's size, then one
    // short of it.
    std::vector<std::vector<uint8_t>> records;
    for (const auto& [type, index, size] : std::vector<std::tuple<uint8_t, uint16_t, size_t>>{
             {BrennicUnit::kSoundSetup, 1, sizeof(brennic::LqAsyncSoundSetupData)},
             {BrennicUnit::kFxSetup, 4, sizeof(brennic::modulationStorage_t)},
             {BrennicUnit::kCvSetup, 5, sizeof(brennic::modulationStorage_t)},
             {BrennicUnit::kKitSetup, 0, sizeof(brennic::LqAsyncKitSetupData)},
             {BrennicUnit::kPerformance, 3, sizeof(brennic::perfParamStorage_v0_t)},
             {BrennicUnit::kPerformance, 3, sizeof(brennic::perfParamStorage_v0_t) - 1}})
        records.push_back(packet(UnitBulkLink::kCommandWrite, type, index, std::vector<uint8_t>(size, 0x01)));
    write("records", records);
    // A kit saved and loaded, a sound cleared, a sound saved to the pool and
    // copied to the library, a controller and a note, a total recall session.
    write("commands",
          {packet(68, BrennicUnit::kKit, 5, {}), packet(67, BrennicUnit::kKit, 1, {}),
           packet(0x42, BrennicUnit::kSound, 2, {}), packet(68, BrennicUnit::kPool, 0, {0, 0, 0, 1, 0, 0, 0, 10}),
           packet(69, BrennicUnit::kPool, 0, {0, 0, 0, 10, 0, 0, 1, 0}),
           packet(BrennicUnit::kRealtimeController, BrennicUnit::kRealtimeControllers, 0, {1, 74, 0, 64}),
           packet(BrennicUnit::kNoteEvent, BrennicUnit::kNoteEvents, 0, {60}),
           packet(linqora::unit::TotalRecallSession::kCommand, 0, 0, {4, 0, 0, 0, 77})});
#endif

#if defined(LINQORA_FUZZ_QUILLON_SEEDS)
    using linqora::unit_quillon::QuillonUnit;
    const HostWrites quillonPacket{seqNr};
    const auto twoWords = [](uint32_t first, uint32_t second) { return HostWrites::words({first, second}); };
    const auto& sample = QuillonUnit::nodes()[3];
    // The sample file system's reads name what they ask for in their words.
    write("sample-reads",
          {quillonPacket(UnitBulkLink::kCommandReadRequest, QuillonUnit::kDirListing, 0, twoWords(2, 0)),
           quillonPacket(UnitBulkLink::kCommandReadRequest, QuillonUnit::kFileName, 0, twoWords(sample.number, 0)),
           quillonPacket(UnitBulkLink::kCommandReadRequest, QuillonUnit::kSampleInfo, 0,
                         twoWords(sample.hash, sample.size)),
           quillonPacket(UnitBulkLink::kCommandReadRequest, QuillonUnit::kSampleWaveform, 0,
                         twoWords(sample.hash, sample.size))});
    // One value of each kind the unit stores: a sound word, an FX word, a
    // kit level, a pattern mute, a mute.
    std::vector<std::vector<uint8_t>> quillonValues;
    for (const auto& [kind, a, id, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{
             {QuillonUnit::kSoundValue, 2, 60, 0x3000},
             {QuillonUnit::kFxValue, 16, 93, 0x2000},
             {QuillonUnit::kKitValue, 4, 10, 7000},
             {QuillonUnit::kPatternMuteValue, 1, 16, 256},
             {QuillonUnit::kSettingsValue, 3, 9, 256}})
        quillonValues.push_back(quillonPacket(UnitBulkLink::kCommandWrite, kind, 0,
                                              {static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a),
                                               static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id),
                                               static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}));
    write("values", quillonValues);
    // Each record the editor writes whole: a sound setup, the kit name, the
    // FX record, then one short of it.
    std::vector<uint8_t> fx(sizeof(QuillonUnit::Fx), 0x01);
    fx[0] = fx[1] = fx[2] = 0;
    fx[3] = 3;
    write("records", {quillonPacket(UnitBulkLink::kCommandWrite, QuillonUnit::kSoundSetup, 1,
                                    std::vector<uint8_t>(sizeof(QuillonUnit::SoundSetup), 0x01)),
                      quillonPacket(UnitBulkLink::kCommandWrite, QuillonUnit::kKitName, 0,
                                    std::vector<uint8_t>(16, 'Q')),
                      quillonPacket(UnitBulkLink::kCommandWrite, QuillonUnit::kFxSetup, QuillonUnit::kFxTrack, fx),
                      quillonPacket(UnitBulkLink::kCommandWrite, QuillonUnit::kFxSetup, QuillonUnit::kFxTrack,
                                    std::vector<uint8_t>(fx.begin(), fx.end() - 1))});
    // A sample put into a slot, a sound saved to the pool and copied to the
    // library, a preview, a total recall session.
    write("commands",
          {quillonPacket(QuillonUnit::kAssignSample, QuillonUnit::kSampleFileSystem, 5,
                         twoWords(sample.hash, sample.size)),
           quillonPacket(68, QuillonUnit::kPool, 0, twoWords(1, 10)),
           quillonPacket(69, QuillonUnit::kPool, 0, twoWords(10, 300)),
           quillonPacket(QuillonUnit::kPreview, 0, 0, std::vector<uint8_t>(10, 0)),
           quillonPacket(linqora::unit::TotalRecallSession::kCommand, 0, 0, {4, 0, 0, 0, 77})});
#endif

#if defined(LINQORA_FUZZ_QUILLON2_SEEDS)
    using linqora::unit_quillon2::Quillon2Unit;
    const HostWrites quillon2Packet{seqNr};
    const auto words = &HostWrites::words;
    const auto& stereo = Quillon2Unit::nodes()[4];
    // The sample file system's reads name what they ask for in their words.
    write("sample-reads",
          {quillon2Packet(UnitBulkLink::kCommandReadRequest, Quillon2Unit::kDirListing, 0, words({2, 0})),
           quillon2Packet(UnitBulkLink::kCommandReadRequest, Quillon2Unit::kFileName, 0, words({stereo.number, 0})),
           quillon2Packet(UnitBulkLink::kCommandReadRequest, Quillon2Unit::kSampleInfo, 0,
                          words({stereo.hash, stereo.size})),
           quillon2Packet(UnitBulkLink::kCommandReadRequest, Quillon2Unit::kSampleWaveform, 0,
                          words({stereo.hash, stereo.size}))});
    // One value of each kind the unit stores, by Lq id: a sound's amp volume
    // and LFO1 destination, the delay time, a kit level, a pattern mute, a
    // mute.
    std::vector<std::vector<uint8_t>> quillon2Values;
    for (const auto& [kind, a, lqId, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{
             {Quillon2Unit::kSoundValue, 2, 71, 0x3000},
             {Quillon2Unit::kSoundValue, 2, 77, 59 << 8},
             {Quillon2Unit::kFxValue, 16, 112, 0x2000},
             {Quillon2Unit::kKitValue, 4, 10, 7000},
             {Quillon2Unit::kPatternMuteValue, 1, 9, 256},
             {Quillon2Unit::kSettingsValue, 3, 8, 256}})
        quillon2Values.push_back(quillon2Packet.value(kind, a, lqId, value));
    write("values", quillon2Values);
    // Each record the editor writes whole: a sound setup the reader takes
    // (play mode 2), the kit setup, the FX setup, then one short of it.
    std::vector<uint8_t> setup(sizeof(Quillon2Unit::SoundSetup), 0);
    setup[1] = 1;                                                        // track 1
    setup[offsetof(Quillon2Unit::SoundSetup, machineType)] = 1;         // another machine
    setup[offsetof(Quillon2Unit::SoundSetup, playMode)] = 2;
    write("records", {quillon2Packet(UnitBulkLink::kCommandWrite, Quillon2Unit::kSoundSetup, 1, setup),
                      quillon2Packet(UnitBulkLink::kCommandWrite, Quillon2Unit::kKitSetup, 0,
                                     std::vector<uint8_t>(sizeof(Quillon2Unit::KitSetup), 'Q')),
                      quillon2Packet(UnitBulkLink::kCommandWrite, Quillon2Unit::kFxSetup, Quillon2Unit::kFxIndex,
                                     words({0x00FF00FF})),
                      quillon2Packet(UnitBulkLink::kCommandWrite, Quillon2Unit::kSoundSetup, 1,
                                     std::vector<uint8_t>(setup.begin(), setup.end() - 1))});
    // A sample put into a slot, a sound saved to the pool and copied to the
    // library, a kit saved to the kit library and loaded back, a preview, a
    // total recall session.
    write("commands",
          {quillon2Packet(linqora::unit::SampleFileTree::kAssignSample, Quillon2Unit::kSampleFileSystem, 5,
                          words({stereo.hash, stereo.size})),
           quillon2Packet(0x44, Quillon2Unit::kPool, 0, words({1, 10})),
           quillon2Packet(0x45, Quillon2Unit::kPool, 0, words({10, 300})),
           quillon2Packet(0x44, Quillon2Unit::kKitLibrary, 0, words({0, 200})),
           quillon2Packet(0x43, Quillon2Unit::kKitLibrary, 0, words({200, 0})),
           quillon2Packet(linqora::unit::SampleFileTree::kPreview, 0, 0, std::vector<uint8_t>(10, 0)),
           quillon2Packet(linqora::unit::TotalRecallSession::kCommand, 0, 0, {4, 0, 0, 0, 77})});
#endif

#if defined(LINQORA_FUZZ_MARROWIN_SEEDS)
    using linqora::unit_marrowin::MarrowinUnit;
    const HostWrites marrowinPacket{seqNr};
    const auto marrowinWords = &HostWrites::words;
    // One value of each kind the unit stores, by protocol number: a sound's
    // filter frequency and LFO 1 destination, the delay time, a kit level, a
    // pattern mute, a mute and the global mode mask.
    std::vector<std::vector<uint8_t>> marrowinValues;
    for (const auto& [kind, a, lqId, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{
             {MarrowinUnit::kSoundValue, 2, 60, 0x3000},
             {MarrowinUnit::kSoundValue, 2, 83, 55 << 8},
             {MarrowinUnit::kFxValue, 8, 90, 0x2000},
             {MarrowinUnit::kKitValue, 1, 10, 7000},
             {MarrowinUnit::kPatternMuteValue, 1, 16, 256},
             {MarrowinUnit::kSettingsValue, 3, 9, 256},
             {MarrowinUnit::kSettingsValue, 0, 17, 0x14}})
        marrowinValues.push_back(marrowinPacket.value(kind, a, lqId, value));
    write("values", marrowinValues);
    // The records the editor writes whole: track 1's sound setup as the unit
    // keeps it, the voice configuration, then a setup one byte short.
    MarrowinUnit::SoundSetup setup{};
    setup.track = 1;
    setup.velocityVolMode = 2;
    setup.pitchBendDepth = 2;
    setup.arpPatternLength = 15;
    setup.portamentoAmount = 100;
    MarrowinUnit::SoundSetup setupWire{};
    linqora::marrowin::Marrowin::swapByteOrder(setup, setupWire);
    const auto* setupBytes = reinterpret_cast<const uint8_t*>(&setupWire);
    const std::vector<uint8_t> setupRecord(setupBytes, setupBytes + sizeof setupWire);
    std::vector<uint8_t> voices(sizeof(MarrowinUnit::VoiceConfig), 0);
    voices[0] = 2;
    write("records", {marrowinPacket(UnitBulkLink::kCommandWrite, MarrowinUnit::kSoundSetup, 1, setupRecord),
                      marrowinPacket(UnitBulkLink::kCommandWrite, MarrowinUnit::kVoiceConfig, 0, voices),
                      marrowinPacket(UnitBulkLink::kCommandWrite, MarrowinUnit::kSoundSetup, 1,
                                     std::vector<uint8_t>(setupRecord.begin(), setupRecord.end() - 1))});
    // A track's sound reset, a sound saved to the pool and copied to the
    // library, a library sound loaded, a total recall session.
    write("commands",
          {marrowinPacket(0x42, MarrowinUnit::kSound, 2, {}),
           marrowinPacket(0x44, MarrowinUnit::kPool, 0, marrowinWords({1, 10})),
           marrowinPacket(0x45, MarrowinUnit::kPool, 0, marrowinWords({10, 300})),
           marrowinPacket(0x43, MarrowinUnit::kLibrary, 0, marrowinWords({300, 3})),
           marrowinPacket(linqora::unit::TotalRecallSession::kCommand, 0, 0, {4, 0, 0, 0, 77})});
#endif

#if defined(LINQORA_FUZZ_MARROWIN2_SEEDS)
    using linqora::unit_marrowin2::Marrowin2Unit;
    const HostWrites marrowin2Packet{seqNr};
    // One value of each kind the unit stores, by protocol number: track 3's
    // FM drum tune and LFO 1 destination (the filter frequency's slot), the
    // delay time, a kit level, a pattern mute, a mute and the global mode.
    std::vector<std::vector<uint8_t>> marrowin2Values;
    for (const auto& [kind, a, lqId, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{
             {Marrowin2Unit::kSoundValue, 2, 316, 0x5000},
             {Marrowin2Unit::kSoundValue, 2, 82, 67 << 8},
             {Marrowin2Unit::kFxValue, 16, 119, 0x2000},
             {Marrowin2Unit::kKitValue, 11, 10, 7000},
             {Marrowin2Unit::kPatternMuteValue, 9, 9, 256},
             {Marrowin2Unit::kSettingsValue, 13, 8, 256},
             {Marrowin2Unit::kSettingsValue, 0, 16, 0x14}})
        marrowin2Values.push_back(marrowin2Packet.value(kind, a, lqId, value));
    write("values", marrowin2Values);
    // The records the editor writes whole: track 2's sound setup on another
    // machine, the kit setup, the voice configuration and the routing mask,
    // then a setup one byte short.
    Marrowin2Unit::SoundSetup setup{};
    setup.track = 1;
    setup.machineType = 2;
    setup.velocityVolMode = 4;
    setup.pitchbendDepth = 2;
    setup.playParameters.portamentoAmount = 100;
    Marrowin2Unit::SoundSetup setupWire{};
    linqora::marrowin2::Ferrowane::byteSwapSoundSetup(setup, setupWire);
    const auto* setupBytes = reinterpret_cast<const uint8_t*>(&setupWire);
    const std::vector<uint8_t> setupRecord(setupBytes, setupBytes + sizeof setupWire);
    std::vector<uint8_t> voices(sizeof(Marrowin2Unit::VoiceConfig), 0);
    voices[0] = 2;
    for (size_t track = 0; track < 16; ++track)
        voices[2 + 4 * track] = 0x81;
    write("records",
          {marrowin2Packet(UnitBulkLink::kCommandWrite, Marrowin2Unit::kSoundSetup, 1, setupRecord),
           marrowin2Packet(UnitBulkLink::kCommandWrite, Marrowin2Unit::kKitSetup, 0,
                           std::vector<uint8_t>(sizeof(Marrowin2Unit::KitSetup), 'M')),
           marrowin2Packet(UnitBulkLink::kCommandWrite, Marrowin2Unit::kVoiceConfig, 0, voices),
           marrowin2Packet(UnitBulkLink::kCommandWrite, Marrowin2Unit::kFxSetup, Marrowin2Unit::kFxIndex,
                           HostWrites::words({3})),
           marrowin2Packet(UnitBulkLink::kCommandWrite, Marrowin2Unit::kSoundSetup, 1,
                           std::vector<uint8_t>(setupRecord.begin(), setupRecord.end() - 1))});
    // A track's sound reset, a sound saved to the pool and copied to the
    // library, a kit saved to the kit library and loaded back, a total recall
    // session.
    write("commands",
          {marrowin2Packet(0x42, Marrowin2Unit::kSound, 2, {}),
           marrowin2Packet(0x44, Marrowin2Unit::kPool, 0, HostWrites::words({1, 10})),
           marrowin2Packet(0x45, Marrowin2Unit::kPool, 0, HostWrites::words({10, 300})),
           marrowin2Packet(0x44, Marrowin2Unit::kKitLibrary, 0, HostWrites::words({0, 200})),
           marrowin2Packet(0x43, Marrowin2Unit::kKitLibrary, 0, HostWrites::words({200, 0})),
           marrowin2Packet(linqora::unit::TotalRecallSession::kCommand, 0, 0, {4, 0, 0, 0, 77})});
#endif
#if defined(LINQORA_FUZZ_SOLVENAR_SEEDS)
    using linqora::unit_solvenar::SolvenarUnit;
    namespace solvenar = linqora::solvenar;
    const auto solvenarPacket = [&seqNr](uint8_t command, uint8_t type, uint16_t index, std::vector<uint8_t> payload) {
        auto bytes = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, command, type, index,
                                             static_cast<uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    // Drive, the effect's state, the tempo and an id no entry carries.
    std::vector<std::vector<uint8_t>> solvenarValues;
    for (const auto& [kind, lqId, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>{
             {solvenar::kItemPresetValue, 21, 0x4000},
             {solvenar::kItemSettingsValue, 200, 1},
             {solvenar::kItemSettingsValue, 101, 12000},
             {solvenar::kItemPresetValue, 60, 1}})
        solvenarValues.push_back(solvenarPacket(UnitBulkLink::kCommandWrite, kind, 0,
                                                {0, 0, static_cast<uint8_t>(lqId >> 8), static_cast<uint8_t>(lqId),
                                                 static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}));
    write("values", solvenarValues);
    // A name, a whole preset as total recall sends it, then the same preset
    // with its CRC broken.
    solvenar::preset_t preset{};
    preset.name[0] = 'S';
    const auto host = solvenar::Serializer::writePreset(preset);
    solvenar::Preset_storage_container wire{};
    solvenar::Solvenar::byteSwapPresetRecord(host, wire, true);
    const auto* wireBytes = reinterpret_cast<const uint8_t*>(&wire);
    const std::vector<uint8_t> presetRecord(wireBytes, wireBytes + sizeof wire);
    std::vector<uint8_t> broken = presetRecord;
    broken[15] ^= 0xFF;
    write("records", {solvenarPacket(UnitBulkLink::kCommandWrite, solvenar::kItemPresetName, 0,
                                     std::vector<uint8_t>(32, 'N')),
                      solvenarPacket(UnitBulkLink::kCommandWrite, solvenar::kItemPreset, 0, presetRecord),
                      solvenarPacket(UnitBulkLink::kCommandWrite, solvenar::kItemPreset, 0, broken)});
    // Store slot 5, load it, a new preset, command 66.
    write("commands", {solvenarPacket(SolvenarUnit::kStoreSlot, solvenar::kItemPreset, 5, {}),
                       solvenarPacket(SolvenarUnit::kLoadSlot, solvenar::kItemPreset, 5, {}),
                       solvenarPacket(SolvenarUnit::kLoadSlot, solvenar::kItemPreset, SolvenarUnit::kNewPreset, {}),
                       solvenarPacket(SolvenarUnit::kSlotCommand66, solvenar::kItemPreset, 1, {})});
#endif

#if defined(LINQORA_FUZZ_SOLVENARFX_SEEDS)
    using linqora::unit_solvenarfx::SolvenarFxUnit;
    const auto fxPacket = [&seqNr](uint8_t command, uint8_t type, uint16_t index, std::vector<uint8_t> payload) {
        auto bytes = AsyncPacket::makeHeader(0xE1, seqNr++, 0xFFFFFFFF, command, type, index,
                                             static_cast<uint32_t>(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    };
    // Chorus speed, the main MIDI channel, the active slot and a number no entry carries.
    std::vector<std::vector<uint8_t>> fxValues;
    for (const auto& [kind, number, value] : std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>{
             {SolvenarFxUnit::kItemPresetValue, 331, 0x4000},
             {SolvenarFxUnit::kItemSettingsValue, 108, 5},
             {SolvenarFxUnit::kItemSettingsValue, 102, 300},
             {SolvenarFxUnit::kItemPresetValue, 1, 1}})
        fxValues.push_back(fxPacket(UnitBulkLink::kCommandWrite, kind, 0,
                                    {0, 0, static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number),
                                     static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}));
    write("values", fxValues);
    // A name, a whole preset as total recall sends it, the same preset with
    // its checksum broken, and a routing.
    const auto fxRecord = linqora::solvenarfx::Solvenar::writePresetRecord(
        SolvenarFxUnit::defaultPreset("SEED"));
    const auto* recordBytes = reinterpret_cast<const uint8_t*>(&fxRecord);
    const std::vector<uint8_t> fxPreset(recordBytes, recordBytes + sizeof fxRecord);
    std::vector<uint8_t> fxBroken = fxPreset;
    fxBroken[15] ^= 0xFF;
    write("records", {fxPacket(UnitBulkLink::kCommandWrite, SolvenarFxUnit::kItemPresetName, 0,
                               std::vector<uint8_t>(32, 'N')),
                      fxPacket(UnitBulkLink::kCommandWrite, SolvenarFxUnit::kItemPreset, 0, fxPreset),
                      fxPacket(UnitBulkLink::kCommandWrite, SolvenarFxUnit::kItemPreset, 0, fxBroken),
                      fxPacket(UnitBulkLink::kCommandWrite, SolvenarFxUnit::kItemFxRouting, 0,
                               {4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 0x00, 0x77})});
    // Store slot 300, load it, a new preset, command 66.
    write("commands", {fxPacket(linqora::unit::kStorePresetSlot, SolvenarFxUnit::kItemPreset, 300, {}),
                       fxPacket(linqora::unit::kLoadPresetSlot, SolvenarFxUnit::kItemPreset, 300, {}),
                       fxPacket(linqora::unit::kLoadPresetSlot, SolvenarFxUnit::kItemPreset,
                                linqora::unit::kNewPresetSlot, {}),
                       fxPacket(linqora::unit::kCountedSlotCommand, SolvenarFxUnit::kItemPreset, 1, {})});
#endif

#if defined(LINQORA_FUZZ_VENDOR_SEEDS)
    // Control requests as the driver asks them: UID, name, OS version,
    // protocol versions, counters, a new name, bit depth and channel map.
    const auto setup = [](std::vector<uint8_t>& seed, uint8_t type, uint8_t request, uint16_t value, uint16_t index,
                          uint16_t length) {
        seed.insert(seed.end(), {type, request, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                 static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8),
                                 static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
    };
    std::vector<uint8_t> identity;
    setup(identity, 0xC0, 0, 0, 0, 8);
    setup(identity, 0xC0, 1, 0, 0, 32);
    setup(identity, 0xC0, 2, 0, 0, 16);
    setup(identity, 0xC0, 4, 0, 0, 4);
    setup(identity, 0xC0, 5, 0, 0, 4);
    setup(identity, 0xC0, 6, 0, 0, 24);
    seeds.write("VendorRequestFuzz", "identity-and-counters", identity);
    std::vector<uint8_t> rename;
    setup(rename, 0x40, 1, 0, 0, 8);
    rename.insert(rename.end(), {'S', 't', 'u', 'd', 'i', 'o', ' ', 'B'});
    setup(rename, 0xC1, 2, 0, 1, 1);
    setup(rename, 0xC1, 3, 0, 0, 8);
    setup(rename, 0x41, 0, 24, 1, 0);
    seeds.write("VendorRequestFuzz", "rename-and-stream-settings", rename);
    // What found the copy into a missing buffer: a request without a data stage.
    std::vector<uint8_t> noStage;
    setup(noStage, 0xC0, 0, 0, 0, 0);
    seeds.write("VendorRequestFuzz", "no-data-stage", noStage);
#endif
    return seeds.finish();
}
