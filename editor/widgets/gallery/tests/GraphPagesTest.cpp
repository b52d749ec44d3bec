/*
 * Presses and drags the envelope and LFO widgets of the "graphs" page with simulated mouse input
 * and checks the model values behind them. The page content is made directly, with no window
 * around it.
 */
#include "editor/widgets/gallery/GalleryPages.h"

#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/MouseEvents.h"

#include <gtest/gtest.h>

namespace linqora::widgets::gallery
{
namespace
{
// Looks at direct children only; a widget nested deeper is not found.
template <typename T>
std::vector<T*> childrenOf(juce::Component& page)
{
    std::vector<T*> found;
    for (auto* child : page.getChildren())
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

TEST(GraphPagesTest, TheEnvelopeAndTheLfoFollowDrags)
{
    LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The inner block destroys the content before the default look and feel is cleared and
        // lookAndFeel itself goes.
        const auto* page = findPage("graphs");
        ASSERT_NE(page, nullptr);
        auto content = page->make();

        const auto envelopes = childrenOf<EnvelopePanelGraph<EnvDataInfDecayInfRelease>>(*content);
        ASSERT_FALSE(envelopes.empty());
        auto& envelope = *envelopes.front();
        // Copied before the drag, since the drag edits this same envelope.
        const int attack = envelope.envelope.attack;
        const auto& handle = envelope.shape.handles[1];
        testing::Drag drag(envelope, envelope, {handle.x, handle.y});
        drag.move();
        drag.press();
        drag.by(12.0f, 0.0f);
        drag.release();
        EXPECT_GT(envelope.envelope.attack, attack);

        const auto lfos = childrenOf<LFOVisualizer>(*content);
        ASSERT_FALSE(lfos.empty());
        auto& lfo = *lfos.front();
        testing::Drag across(lfo, lfo, {0.0f, 20.0f});
        across.press();
        // Starting at the left edge, 0.75 of the width gives 96, which is 0.75 x 128.
        across.by(static_cast<float>(lfo.getWidth()) * 0.75f, 0.0f);
        EXPECT_EQ(lfo.graph.settings.startPhase, 96);
        across.by(-50.0f, 0.0f);
        EXPECT_EQ(lfo.graph.settings.startPhase, 0);
    }
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets::gallery
