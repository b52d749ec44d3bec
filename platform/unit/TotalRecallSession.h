#pragma once

// A model's total recall session as its firmware keeps it: the state, the
// session id and the project image, moved by the total recall command
// (0x50: an operation byte and a 32-bit argument, big-endian). Each state
// the session passes is announced (the model's state notification, c = the
// state); the id is published as its record and announced when it changes:
//
//   {7, id}   8 (1 for id 0)
//   {4, id}   keeps id, announces it, then 6
//   {11, .}   11; the next image write is stored, then 2
//   {12, .}   12; the next image read is answered, then 2
//   {3, .}    3, then 1; id 0, announced
//
// The image is the model's image record; a write of it always replaces it.

#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <span>
#include <vector>

namespace linqora::unit
{
class TotalRecallSession
{
public:
    static constexpr uint8_t kCommand = 0x50;

    struct Types
    {
        uint8_t state = 0;     // the state notification
        uint8_t sessionId = 0; // the id's record and notification
        uint8_t image = 27;    // the project image's record
    };

    TotalRecallSession(Types types, std::vector<uint8_t> startingImage);

    // The session's records: the id (4 bytes, big-endian) and the image.
    void publish(UnitBehaviourLink& unit) const;
    // A total recall command's payload; false (nothing changed) for an
    // operation the unit does not know or a payload shorter than 5 bytes.
    bool command(UnitBehaviourLink& unit, std::span<const uint8_t> payload);
    // A write of the image record.
    void imageWritten(UnitBehaviourLink& unit, std::span<const uint8_t> payload);
    // After a read of the image record has been answered.
    void imageRead(UnitBehaviourLink& unit);

    const Types& types() const { return types_; }
    uint8_t state() const { return state_; }
    uint32_t sessionId() const { return sessionId_; }
    const std::vector<uint8_t>& image() const { return image_; }

private:
    void setState(UnitBehaviourLink& unit, uint8_t state);
    void setSessionId(UnitBehaviourLink& unit, uint32_t id);

    Types types_;
    uint8_t state_ = 1;
    uint32_t sessionId_ = 0;
    bool storeNextImage_ = false;  // state 11
    bool answerNextImage_ = false; // state 12
    std::vector<uint8_t> image_;
};
} // namespace linqora::unit
