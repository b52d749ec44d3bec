#pragma once

// What a model's firmware adds to the plain unit: the meaning of its records
// and parameters. A behaviour sits behind the bulk link and sees every whole
// transaction from the host (after reassembly and expansion) before the
// unit's default handling; it keeps its own state and publishes what the
// host may read as the unit's records, or answers a read itself where no
// record can hold the answer. Without one, a unit stores and lists what it
// is sent, as it comes.
//
// Called under the unit's lock, on the thread that gave the unit the
// transaction (or the control command): a behaviour never calls back into
// the SimulatedUnit.

#include "platform/unit/UnitRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit
{
struct AsyncPacket;

// The unit as its behaviour reaches it.
class UnitBehaviourLink
{
public:
    virtual ~UnitBehaviourLink() = default;
    // The records that read requests answer.
    virtual UnitRecords& records() = 0;
    // A parameter-data transaction (0x30) on the editor's channel: the
    // object type, then a, b and c, each big-endian.
    virtual void notify(uint8_t type, uint16_t a, uint16_t b, uint16_t c) = 0;
};

// A read's answer from the behaviour itself: the bytes it answers with
// (none make the empty answer, as an empty record does), or a refusal.
struct ReadAnswer
{
    std::vector<uint8_t> bytes;
    bool refused = false;

    static ReadAnswer refusal() { return ReadAnswer{{}, true}; }
};

class UnitBehaviour
{
public:
    virtual ~UnitBehaviour() = default;
    // Once, when the behaviour joins the unit: its starting records.
    virtual void start(UnitBehaviourLink& unit) = 0;
    // A whole transaction from the host. True when the behaviour took it, so
    // the unit's default handling (answering a read from the records,
    // replacing a record) is skipped; the transaction is logged either way.
    virtual bool transaction(UnitBehaviourLink& unit, const AsyncPacket& first, std::span<const uint8_t> payload) = 0;
    // A read request the behaviour did not take, before the unit looks in
    // its records: the behaviour's own answer (a read whose argument is in
    // its words, say, answered from those words), or nullopt for the
    // record's answer. Nothing is published or kept for it.
    virtual std::optional<ReadAnswer> answerRead(UnitBehaviourLink& unit, const AsyncPacket& request)
    {
        (void)unit;
        (void)request;
        return std::nullopt;
    }
    // After the unit's default handling of a transaction the behaviour did
    // not take (a read request has been answered by then).
    virtual void handled(UnitBehaviourLink& unit, const AsyncPacket& first)
    {
        (void)unit;
        (void)first;
    }
    // A value changed on the unit itself (its knobs, the control socket's
    // set-param): stored, then announced. False when the model has no such
    // value.
    virtual bool changeOnUnit(UnitBehaviourLink& unit, uint8_t kind, uint16_t a, uint16_t id, uint16_t value) = 0;
    // Extra report lines, key and value.
    virtual void describe(std::vector<std::pair<std::string, std::string>>& lines) const = 0;
    // The firmware's own stream in the private bytes of the input packets (a
    // model's realtime status, say): called for each generation-2 input
    // packet, with the input frame that follows the packet's last, after the
    // bytes queued on the unit (SimulatedUnit::queuePrivateData) have taken
    // their room; it writes at most room.size() bytes from the front and
    // answers how many. Runs on the bus clock's thread under the unit's lock,
    // so it allocates nothing and takes no lock.
    virtual size_t inputPrivateData(uint64_t inputFrame, std::span<uint8_t> room)
    {
        (void)inputFrame;
        (void)room;
        return 0;
    }
    // A footswitch on one of the unit's control inputs (0 A, 1 B) pressed or
    // let go; false when the model has no such input.
    virtual bool footswitch(int input, bool down)
    {
        (void)input;
        (void)down;
        return false;
    }
};

using UnitBehaviourFactory = std::function<std::shared_ptr<UnitBehaviour>()>;

// The behaviour that units of this product type made from now on get
// (an empty factory removes it). The program that runs the bus sets it once
// at start; SimulatedUnit::create consults it.
void setDefaultUnitBehaviour(int productType, UnitBehaviourFactory factory);
UnitBehaviourFactory defaultUnitBehaviour(int productType);
} // namespace linqora::unit
