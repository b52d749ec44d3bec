// The +FX editor window against the real programs: linqora-driverd serving a
// simulated Solvenar +FX and linqora-engine as the master. The processor is
// linked through the engine and opens the editor the deliverables hand it;
// the window on the display shows the unit's chain (the drive block first,
// Chorus bypassed), a drag in the minimap through the window's peer reaches
// the unit as one routing record whose announcement reorders the blocks,
// and a delay time set on the unit moves the delay's time box. Pictures of
// both tabs and the settings page are kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenar/editor/shared/SettingsComponent.h"
#include "models/solvenar/editor/shared/tests/SolvenarWindowOnTheUnit.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/editor/DelayPanel.h"
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/ModulationTab.h"
#include "models/solvenarfx/editor/PresetEditor.h"
#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"
#include "models/solvenarfx/model/Sound.h"

#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr uint64_t kUnit = 0x5EEDF1;
constexpr int kPresetValueKind = 4;
constexpr int kDelayTimeNumber = 340;
constexpr int kDelayTime = 12800;
const std::vector<int> kUnitChain{4, 0, 1, 2, 3, 5, 6, 7};
// Reverb (position 2) dropped on the right half of Compressor (position 5).
const std::vector<int> kDraggedChain{4, 0, 2, 3, 5, 1, 6, 7};

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class FxEditorOnTheUnit
    : public solvenar::testing::SolvenarWindowOnTheUnit<SolvenarAudioProcessor, SolvenarProcessorOptions,
                                                        SolvenarPluginState>
{
protected:
    void SetUp() override
    {
        protocolVersion = SolvenarAudioProcessor::kProtocolVersion;
        openOnTheUnit("solvenarfx", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                      [](SolvenarAudioProcessor& p) { return createPluginEditor(p); });
    }

    PresetEditor& presetPage() { return dynamic_cast<PresetEditor&>(*window->getMainContent().presetPage); }
    EffectsListTab& chain() { return presetPage().getEffectsList(); }
    std::vector<int> shownChain()
    {
        std::vector<int> ids;
        for (const auto& block : chain().blocks)
            ids.push_back(block->id);
        return ids;
    }
    std::string whatItShows()
    {
        std::string shown;
        for (const auto& block : chain().blocks)
            shown += fmt::format("{}{} ", block->getName().toStdString(), block->muted ? " (bypassed)" : "");
        int mask = -1;
        processor->getSound().getValue(Preset_EffectMuteMask, mask);
        shown += fmt::format("; preset mask {}, tab mask {}, jobs {}, slots", mask, chain().mask,
                             processor->getOutstandingJobCount());
        for (const auto& id : {Preset_EffectSlot1, Preset_EffectSlot2, Preset_EffectSlot3, Preset_EffectSlot4})
        {
            int slot = -1;
            processor->getSound().getValue(id, slot);
            shown += fmt::format(" {}", slot);
        }
        return shown;
    }
    bool showsTheUnitsChain()
    {
        tick();
        return processor->getOutstandingJobCount() == 0 && shownChain() == kUnitChain && chain().blocks[3]->muted
               && chain().mask == unit_solvenarfx::SolvenarFxUnit::kStartingMuteMask;
    }
    DelayPanel& delay()
    {
        for (const auto& block : chain().blocks)
            if (auto* panel = dynamic_cast<DelayPanel*>(block->panel.get()))
                return *panel;
        throw std::runtime_error("no delay block");
    }
};

TEST_F(FxEditorOnTheUnit, ShowsTheUnitsChainAndReordersItThroughTheUnit)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsChain(); })) << whatItShows();
    EXPECT_EQ(chain().blocks.front()->getName(), "Solvenar");
    EXPECT_EQ(chain().blocks[3]->getName(), "Chorus");
    EXPECT_FALSE(chain().blocks[3]->activeButton.getToggleState());

    auto& map = chain().minimap;
    auto& source = *map.entries[2];
    auto& target = *map.entries[5];
    ASSERT_TRUE(testsupport::dragThroughPeer(*window, source, source.frameBounds().getCentre(), target,
                                             {target.getWidth() - 3, target.frameBounds().getCentreY()}));
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitTransactions(kUnit, editor_core::AsyncCommand::kWrite, 9, 0).size() == 1;
    })) << transactions();
    const auto writes = editor_core::testing::unitTransactions(kUnit, editor_core::AsyncCommand::kWrite, 9, 0);
    ASSERT_EQ(writes.size(), 1u) << transactions();
    EXPECT_NE(writes.front().find("payloadBytes=12 "), std::string::npos) << writes.front();

    // The unit announces its new chain and the blocks follow what it reads.
    EXPECT_TRUE(until([&] {
        tick();
        int slot = -1;
        return processor->getSound().getValue(Preset_EffectSlot6, slot) && slot == 1;
    }));
    EXPECT_EQ(shownChain(), kDraggedChain) << whatItShows();
    EXPECT_TRUE(chain().blocks[2]->muted) << "Chorus stays bypassed at its new place";
    EXPECT_EQ(chain().mask, 0x00FB);
}

TEST_F(FxEditorOnTheUnit, ADelayTimeSetOnTheUnitMovesTheTimeBox)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsChain(); })) << whatItShows();
    const double before = delay().timeBox.getValue();
    driverhost::testing::expectControl(
        fmt::format("set-param {:x} {} 0 {} {}", kUnit, kPresetValueKind, kDelayTimeNumber, kDelayTime));
    EXPECT_TRUE(until([&] {
        tick();
        int stored = -1;
        return processor->getSound().getValue(Preset_DelayTime, stored) && stored == kDelayTime
               && delay().timeBox.getValue() != before;
    })) << delay().timeBox.getValue();
}

// Pictures of the whole window on both tabs and the settings page, for a
// person to look at.
TEST_F(FxEditorOnTheUnit, PicturesOfBothTabsAndTheSettingsPage)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsChain(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    editor_window::testing::writeWindowPicture(*window, folder, "chain.png");
    presetPage().tabs.setCurrentTabIndex(1);
    ASSERT_TRUE(until([&] {
        tick();
        return presetPage().getModulation().isShowing();
    }));
    editor_window::testing::writeWindowPicture(*window, folder, "modulation.png");
    writeSettingsPagePicture(folder);
}
} // namespace
} // namespace linqora::solvenarfx
