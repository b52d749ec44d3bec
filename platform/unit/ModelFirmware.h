#pragma once

// What every simulated model's firmware does the same way, around the
// model's own store: the editor's 6-byte parameter writes (applied, the
// record that holds the value published again, never echoed), record writes
// and commands handed to the model, the total recall session with its image,
// changes made on the unit (stored, then announced), and the counters of the
// report, each line named after the model ("pembrakParametersApplied").
//
// A model fills in how a value, a record and a command land in its store,
// what it publishes, and its own report lines; a read no record can answer
// it answers itself (UnitBehaviour::answerRead).

#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit
{
class ModelFirmware : public UnitBehaviour
{
public:
    ModelFirmware(std::string reportPrefix, TotalRecallSession::Types sessionTypes,
                  std::vector<uint8_t> startingImage);

    // UnitBehaviour
    // The firmware's records replace whatever the plain unit starts with.
    void start(UnitBehaviourLink& unit) final;
    bool transaction(UnitBehaviourLink& unit, const AsyncPacket& first, std::span<const uint8_t> payload) final;
    void handled(UnitBehaviourLink& unit, const AsyncPacket& first) final;
    bool changeOnUnit(UnitBehaviourLink& unit, uint8_t kind, uint16_t a, uint16_t id, uint16_t value) final;
    // The model's lines, then the session's and the counters.
    void describe(std::vector<std::pair<std::string, std::string>>& lines) const final;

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

    TotalRecallSession session_;

private:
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
