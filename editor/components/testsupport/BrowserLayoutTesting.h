#pragma once

// What the browser layout tests of every model share: a walk over a
// component tree, the check that nothing in it has a negative size, the names
// an explorer table lists, and the rectangles of the browser's six sections
// at each width.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/browser/SoundExplorerTable.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace linqora::editor_components::testing
{
// Every component under root, root included.
inline void forEachComponent(juce::Component& root, const std::function<void(juce::Component&)>& visit)
{
    visit(root);
    for (auto* child : root.getChildren())
        forEachComponent(*child, visit);
}

inline void expectNothingNegativeUnder(juce::Component& root)
{
    forEachComponent(root, [](juce::Component& c) {
        EXPECT_GE(c.getWidth(), 0) << c.getName() << " " << c.getBounds().toString();
        EXPECT_GE(c.getHeight(), 0) << c.getName() << " " << c.getBounds().toString();
    });
}

// The names of the rows a table lists, empty ones left out.
inline std::vector<juce::String> listedNames(const SoundExplorerTable& table)
{
    std::vector<juce::String> names;
    for (const auto& row : table.getRows())
        if (row.name.isNotEmpty())
            names.push_back(row.name);
    return names;
}

// Where a browser of this width puts its sections, whatever its height.
struct BrowserSections
{
    int width;
    juce::Rectangle<int> kitTitle, tracks, poolTitle, pool, libraryTitle, library;
};

inline void expectBrowserSections(SoundBrowser& browser, const std::vector<BrowserSections>& cases,
                                  std::initializer_list<int> heights)
{
    for (const auto& c : cases)
        for (const int height : heights)
        {
            SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(height));
            browser.setSize(c.width, height);
            EXPECT_EQ(browser.trackTitle.getBounds(), c.kitTitle);
            EXPECT_EQ(browser.trackOverview.getBounds(), c.tracks);
            EXPECT_EQ(browser.poolTitle.getBounds(), c.poolTitle);
            EXPECT_EQ(browser.poolPanel.getBounds(), c.pool);
            EXPECT_EQ(browser.libraryTitle.getBounds(), c.libraryTitle);
            EXPECT_EQ(browser.libraryPanel.getBounds(), c.library);
            expectNothingNegativeUnder(browser);
        }
}
} // namespace linqora::editor_components::testing
