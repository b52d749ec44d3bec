#pragma once

#include "controlpanel/LookAndFeelWrapperComponent.h"
#include "controlpanel/model/tests/FakeControlPanelDevice.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::controlpanel::testing
{
// The window's content at its natural size, on fake units and preferences
// of this test's own.
class WindowContentTest : public ::testing::Test
{
protected:
    std::unique_ptr<LookAndFeelWrapperComponent> makeWrapper()
    {
        return std::make_unique<LookAndFeelWrapperComponent>(0, preferences, globalPreferences, 1160, 624,
                                                             std::make_unique<controlpanel_model::testing::FakeCreator>());
    }

    foundation::ApplicationPreferences preferences{"Control Panel"};
    foundation::GlobalPreferences globalPreferences{true, false};
};

} // namespace linqora::controlpanel::testing
