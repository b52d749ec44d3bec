#pragma once

// A layout check every panel test shares: laid out at sizes too small for
// it, no child of the panel gets a negative width or height.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace linqora::widgets::testing
{
inline void expectNoNegativeSizes(juce::Component& panel, std::initializer_list<std::pair<int, int>> sizes)
{
    for (auto [w, h] : sizes)
    {
        panel.setSize(w, h);
        for (auto* child : panel.getChildren())
        {
            EXPECT_GE(child->getWidth(), 0) << w << " x " << h << " " << child->getName();
            EXPECT_GE(child->getHeight(), 0) << w << " x " << h << " " << child->getName();
        }
    }
}
} // namespace linqora::widgets::testing
