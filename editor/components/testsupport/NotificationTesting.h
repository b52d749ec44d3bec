#pragma once

// What the tests of the panels that report a save share: the notification
// the manager holds with a text, and the check that a report stays up for
// three seconds of the components' clock and then goes. Message thread.

#include "foundation/Notification.h"
#include "foundation/NotificationManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace linqora::editor_components::testing
{
inline std::shared_ptr<foundation::Notification> findNotification(foundation::NotificationManager& manager,
                                                                  const juce::String& text)
{
    for (auto& n : manager.getNotifications())
        if (n->getText() == text)
            return n;
    return nullptr;
}

// The report with `text` is an active information; it is still up 2999 ms
// later on `wallMs` (the clock the components read) and gone 1 ms after.
inline void expectReportedForThreeSeconds(foundation::NotificationManager& manager, const juce::String& text,
                                          std::atomic<int64_t>& wallMs)
{
    auto shown = findNotification(manager, text);
    ASSERT_NE(shown, nullptr) << text;
    EXPECT_EQ(shown->getLevel(), foundation::Notification::Info);
    EXPECT_TRUE(shown->isActive());
    wallMs += 2999;
    manager.timerCallback();
    EXPECT_TRUE(shown->isActive());
    wallMs += 1;
    manager.timerCallback();
    EXPECT_FALSE(shown->isActive());
}
} // namespace linqora::editor_components::testing
