#pragma once

// What every simulated model's firmware does the same way, around the
// model's own store. A model's firmware is the least of the unit's side that
// runs its editor's flows: it keeps what the editor reads (the kit played,
// the settings, the pool and library, ...) in the model's stored layouts,
// host order, and publishes each as the record the editor's reads ask for,
// in wire order. Around that store this class runs:
//
// - the editor's 6-byte parameter writes: the model lands the value in its
//   store (or drops it), the record that holds it is published again, and
//   the value is never echoed;
// - record writes and commands, handed to the model: a whole record replaces
//   what it carries, a command changes the store and announces each change;
// - the total recall session (command 0x50) with its project image, its
//   states each reported as the model's state notification (for the models
//   that keep one);
// - changes made on the unit (changeOnUnit): stored, then announced;
// - for a model with a sample file system (SampleFileTree), its reads and
//   its sample slot commands;
// - the counters of the report, each line named after the model
//   ("pembrakParametersApplied").
//
// A model fills in how a value, a record and a command land in its store,
// what it publishes, and its own report lines; a read that neither a record
// nor the sample file system answers, it answers itself (answerRead).

#include "platform/unit/SampleFileTree.h"
#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit
{
// A model data library's one-time build (its parameter maps) with the
// library's reports silenced: what it remarks on in its table is of no use in
// the unit's output. Nothing is done once `built` says so.
void buildQuietly(bool (*built)(), void (*build)());

class ModelFirmware : public UnitBehaviour
{
public:
    ModelFirmware(std::string reportPrefix, TotalRecallSession::Types sessionTypes,
                  std::vector<uint8_t> startingImage);
    // A model whose unit keeps no total recall session (its editor restores
    // the unit by writing its records): no session records or report lines,
    // and command 0x50 is the model's like any other.
    explicit ModelFirmware(std::string reportPrefix);

    // UnitBehaviour
    // The firmware's records replace whatever the plain unit starts with.
    void start(UnitBehaviourLink& unit) final;
    bool transaction(UnitBehaviourLink& unit, const AsyncPacket& first, std::span<const uint8_t> payload) final;
    void handled(UnitBehaviourLink& unit, const AsyncPacket& first) final;
    bool changeOnUnit(UnitBehaviourLink& unit, uint8_t kind, uint16_t a, uint16_t id, uint16_t value) final;
    // The model's lines, then the session's and the counters.
    void describe(std::vector<std::pair<std::string, std::string>>& lines) const final;
    // The sample file system's reads, answered from their words (refused
    // when nothing answers them); every other read is the records'.
    std::optional<ReadAnswer> answerRead(UnitBehaviourLink& unit, const AsyncPacket& request) override;

    // For tests.
    const TotalRecallSession& session() const { return session_; }
    uint8_t sessionState() const { return session_.state(); }
    uint32_t sessionId() const { return session_.sessionId(); }
    const std::vector<uint8_t>& image() const { return session_.image(); }
    uint64_t parametersApplied() const { return parametersApplied_; }
    uint64_t parametersDropped() const { return parametersDropped_; }
    uint64_t recordsApplied() const { return recordsApplied_; }
    uint64_t recordsIgnored() const { return recordsIgnored_; }
    uint64_t commandsApplied() const { return commandsApplied_; }
    uint64_t commandsRefused() const { return commandsRefused_; }

protected:
    enum class Outcome
    {
        notMine, // the plain unit's handling: stored as it comes, or ignored
        applied,
        refused, // taken, counted, nothing changed
    };

    // One value, from the editor or the unit's own controls; false when the
    // model has no place for it.
    virtual bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) = 0;
    // The records that hold a value of that kind (for a track value, of track a).
    virtual void publishValue(UnitBehaviourLink& unit, uint8_t kind, uint16_t a) = 0;
    // A whole record the editor wrote (the project image is the session's).
    virtual Outcome applyRecord(UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                std::span<const uint8_t> payload) = 0;
    // A command other than total recall.
    virtual Outcome applyCommand(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                                 std::span<const uint8_t> payload) = 0;
    // Every record the model reads from (the session's are published besides).
    virtual void publishAll(UnitBehaviourLink& unit) = 0;
    // The model's own report lines.
    virtual void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const = 0;

    // A model with a sample file system: its reads are answered from the
    // tree, its slot commands judged by it over `slots` slots (a command the
    // tree refuses is counted and changes nothing), and each slot a command
    // changes goes to sampleSlotChanged. The tree outlives the firmware (a
    // model's constant).
    void setSampleFiles(const SampleFileTree& files, int slots);
    // A slot's sample after a slot command (zeros: none): the model stores
    // it, then publishes and announces the record that holds it.
    virtual void sampleSlotChanged(UnitBehaviourLink& unit, uint16_t slot, const SampleFileTree::SlotSample& sample);

    static Outcome outcomeOf(bool applied) { return applied ? Outcome::applied : Outcome::refused; }
    // A report line's numbers, one a track in track order, each after a
    // single space but the first.
    static std::string perTrack(int tracks, const std::function<int(int track)>& number);

    TotalRecallSession session_;

private:
    bool sampleSlotCommand(UnitBehaviourLink& unit, const AsyncPacket& first, std::span<const uint8_t> payload);

    const bool hasSession_;
    const SampleFileTree* files_ = nullptr;
    int sampleSlots_ = 0;
    const std::string prefix_;
    uint64_t parametersApplied_ = 0;
    uint64_t parametersDropped_ = 0;
    uint64_t recordsApplied_ = 0;
    uint64_t recordsIgnored_ = 0;
    uint64_t commandsApplied_ = 0;
    uint64_t commandsRefused_ = 0;
    uint64_t changesOnUnit_ = 0;
};
} // namespace linqora::unit
