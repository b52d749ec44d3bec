#pragma once

// One parameter change sent once a unit is open: what linqora-headless-editor's
// --send-parameter gives the stand-in model (StandInModel.h), apart from the
// stand-in so that the headless editor's run links no model of the tests.

#include <cstdint>

namespace linqora::editor_core::testing
{
struct ParameterToSend
{
    uint8_t type = 0;
    uint32_t index = 0;
    uint16_t keyA = 0;
    uint16_t keyB = 0;
    uint16_t value = 0;
};
} // namespace linqora::editor_core::testing
