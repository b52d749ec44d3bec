/*
 * Answers session commands by changing a state byte and a session id, notifying the unit's link of
 * each change. Commands 11 and 12 also arm a flag, which the next image write or read clears as it
 * moves the state to 2.
 */
#include "platform/unit/TotalRecallSession.h"

#include "platform/unit/RecordBytes.h"

namespace linqora::unit
{
TotalRecallSession::TotalRecallSession(Types types, std::vector<uint8_t> startingImage)
    : types_(types), image_(std::move(startingImage))
{
}

void TotalRecallSession::publish(UnitBehaviourLink& unit) const
{
    std::vector<uint8_t> id(4);
    putBigEndian32(id.data(), sessionId_);
    unit.records().set(types_.sessionId, 0, std::move(id));
    unit.records().set(types_.image, 0, image_);
}

bool TotalRecallSession::command(UnitBehaviourLink& unit, std::span<const uint8_t> payload)
{
    // Byte 0 is the command and bytes 1 to 4 its big-endian argument; shorter payloads are refused
    // even where the argument goes unused.
    if (payload.size() < 5)
        return false;
    const uint32_t argument = bigEndian32(&payload[1]);
    switch (payload[0])
    {
    case 7:
        setState(unit, argument == 0 ? 1 : 8);
        return true;
    case 4:
        setSessionId(unit, argument);
        setState(unit, 6);
        return true;
    case 11:
        setState(unit, 11);
        storeNextImage_ = true;
        return true;
    case 12:
        setState(unit, 12);
        answerNextImage_ = true;
        return true;
    case 3:
        // Both states are announced, 3 then 1, but only 1 remains when the id returns to 0.
        setState(unit, 3);
        setState(unit, 1);
        setSessionId(unit, 0);
        return true;
    default:
        return false;
    }
}

void TotalRecallSession::imageWritten(UnitBehaviourLink& unit, std::span<const uint8_t> payload)
{
    image_.assign(payload.begin(), payload.end());
    unit.records().set(types_.image, 0, image_);
    // An image is stored whether or not command 11 came first; the flag only decides if state 2
    // follows.
    if (storeNextImage_)
    {
        storeNextImage_ = false;
        setState(unit, 2);
    }
}

void TotalRecallSession::imageRead(UnitBehaviourLink& unit)
{
    if (!answerNextImage_)
        return;
    answerNextImage_ = false;
    setState(unit, 2);
}

void TotalRecallSession::setState(UnitBehaviourLink& unit, uint8_t state)
{
    state_ = state;
    unit.notify(types_.state, 0, 0, state);
}

void TotalRecallSession::setSessionId(UnitBehaviourLink& unit, uint32_t id)
{
    sessionId_ = id;
    std::vector<uint8_t> bytes(4);
    putBigEndian32(bytes.data(), id);
    // The record is set before the notification, which carries 0 rather than the id.
    unit.records().set(types_.sessionId, 0, std::move(bytes));
    unit.notify(types_.sessionId, 0, 0, 0);
}
} // namespace linqora::unit
