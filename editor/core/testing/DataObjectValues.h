#pragma once

// A data object's value or text for a test, failing the test where the
// object holds no such value.

#include "editor/core/MachineDataObject.h"

#include <gtest/gtest.h>

namespace linqora::editor_core::testing
{
inline int valueOf(const MachineDataObject& object, const juce::Identifier& id)
{
    int value = -99999;
    EXPECT_TRUE(object.getValue(id, value)) << id.toString();
    return value;
}

inline juce::String textOf(const MachineDataObject& object, const juce::Identifier& id)
{
    juce::String text;
    EXPECT_TRUE(object.getStringValue(id, text)) << id.toString();
    return text;
}
} // namespace linqora::editor_core::testing
