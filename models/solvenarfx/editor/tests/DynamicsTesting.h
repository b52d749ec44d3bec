#pragma once

// What the bass, compressor, delay and reverb panels' tests share: a
// listener that counts the changes of watched values (a write that comes
// back changed counts twice), and the check of a table of children's bounds.

#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "editor/core/MachineDataObject.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace linqora::solvenarfx::testing
{
struct CountingListener : editor_core::MachineDataObject::Listener<int>
{
    CountingListener(SolvenarAudioProcessor& processor, std::vector<juce::Identifier> ids)
        : Listener(processor, &processor.getSound(), std::move(ids))
    {
    }
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int) override { ++changes[id]; }
    std::map<juce::Identifier, int> changes;
};

using BoundsTable = std::vector<std::pair<const juce::Component*, juce::Rectangle<int>>>;

inline void expectBounds(const BoundsTable& table)
{
    for (const auto& [child, bounds] : table)
        EXPECT_EQ(child->getBounds(), bounds) << child->getName() << " " << child->getComponentID();
}

// At a size too small for the layout nothing gets a negative size.
inline void expectNoNegativeSizes(const juce::Component& panel)
{
    for (auto* child : panel.getChildren())
        EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0) << child->getBounds().toString();
}
} // namespace linqora::solvenarfx::testing
