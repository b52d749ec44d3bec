#pragma once

// A test whose widgets draw under the family's look-and-feel: it is the
// desktop's default for the test's length, and change messages still pending
// at the end are delivered before it goes.

#include "editor/widgets/LookAndFeelVostrel.h"

#include "ChangeMessageCounter.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets::testing
{
class FamilyLookAndFeelTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        ChangeMessageCounter::deliverPending();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    LookAndFeelVostrel lookAndFeel;
};
} // namespace linqora::widgets::testing
