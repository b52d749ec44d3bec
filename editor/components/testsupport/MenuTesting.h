#pragma once

// What the tests of every model's right-click menus share: a menu runner that
// keeps the menu it is given and its answer for the test to give, a mouse
// press on a component as the component receives it, and a right click
// through a window's peer as the window system delivers it.

#include "editor/components/panels/ParameterMenu.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
struct RecordingRunner : MenuRunner
{
    void show(juce::PopupMenu menu, std::function<void(int)> done) override
    {
        ++shown;
        last = std::move(menu);
        pending = std::move(done);
    }
    // The menu's answer, as a user's choice (0: dismissed).
    void answer(int id)
    {
        ASSERT_TRUE(pending);
        std::exchange(pending, {})(id);
    }
    int shown = 0;
    juce::PopupMenu last;
    std::function<void(int)> pending;
};

// One item of a menu as a user sees it.
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

// The menu's own items in order (its submenus' items not among them), its
// separators as items of id 0 unless they are left out.
inline std::vector<MenuItem> menuItemsOf(const juce::PopupMenu& menu, bool withSeparators = true)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (withSeparators || ! it.getItem().isSeparator)
            items.push_back({it.getItem().itemID, it.getItem().text, it.getItem().isEnabled});
    return items;
}

// One item of a menu or of one of its submenus (a submenu's own entry has
// id 0 and its title as text), separators left out.
struct MenuEntry
{
    juce::String subMenu; // empty for an item of the main menu
    int id;               // 0 for a submenu's own entry
    juce::String text;
    bool enabled = true;
    bool operator==(const MenuEntry&) const = default;
};

inline void PrintTo(const MenuEntry& entry, std::ostream* os)
{
    *os << "{" << entry.subMenu << ", " << entry.id << ", " << entry.text << (entry.enabled ? "" : ", disabled") << "}";
}

inline std::vector<MenuEntry> flatten(const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            entries.push_back({item.text, 0, item.text, item.isEnabled});
            for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
                entries.push_back({item.text, sub.getItem().itemID, sub.getItem().text, sub.getItem().isEnabled});
        }
        else if (! item.isSeparator)
        {
            entries.push_back({{}, item.itemID, item.text, item.isEnabled});
        }
    }
    return entries;
}

inline juce::MouseEvent clickAt(juce::Component& target, juce::Point<int> local, juce::ModifierKeys::Flags button)
{
    const auto now = juce::Time::getCurrentTime();
    const auto position = local.toFloat();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(button),
                            1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false);
}

// A right press and its release at a point of `on`, a child of `window`,
// through the window's peer; `time` is the event clock, moved on each event.
inline void rightClickThroughPeer(juce::Component& window, juce::Component& on, juce::Point<int> at, juce::int64& time)
{
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto local = window.getLocalPoint(&on, at).toFloat();
    const auto send = [&](juce::ModifierKeys mods) {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, local, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               ++time);
        testsupport::deliverQueuedMessages();
    };
    send(juce::ModifierKeys());
    send(juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    send(juce::ModifierKeys());
}
} // namespace linqora::editor_components::testing
