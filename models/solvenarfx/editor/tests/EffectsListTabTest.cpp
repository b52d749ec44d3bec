/*
 * Checks the tab that shows the effect chain as a row of blocks with a minimap above the same
 * blocks, against a rig that stands in for the unit. A routing is an order of eight block ids plus
 * a 16-bit mask, whose bit n tells whether the block at position n is active. The tests go both
 * ways: a routing put into the rig has to appear in blocks and entries after a tick, and a switch
 * or drop in the tab has to send one complete routing record. The rest covers scrolling, analog
 * mode, the block table and the painting.
 */
#include "models/solvenarfx/editor/DelayPanel.h"
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/SolvenarPanel.h"
#include "models/solvenarfx/editor/tests/ChainTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using testing::ChainRig;
using Record = ChainRig::Record;

// Block ids by chain position: the drive block, id 4, comes first and the delay, id 0, second.
// Position and id agree only from 5 on, so position 3 is id 2, the Chorus.
const std::vector<int> kUnitOrder{4, 0, 1, 2, 3, 5, 6, 7};

// The record as the unit receives it: eight slots, slots 9 and 10 as 0, the
// mask high byte first.
Record record(const std::vector<int>& order, int mask)
{
    // The result is 12 bytes: eight ids, two zeros and the mask. Mask 0xA57F ends the record with
    // 0xA5, 0x7F.
    Record bytes(order.begin(), order.end());
    bytes.resize(10, 0);
    bytes.push_back(static_cast<uint8_t>(mask >> 8));
    bytes.push_back(static_cast<uint8_t>(mask & 0xFF));
    return bytes;
}

// A tab on a rig with a given routing, brought to the state in which the tests begin. The tab is
// declared last and so destroyed first, while the processor it was built on still exists.
struct TabRig
{
    // By default all eight blocks are active and the mask's bits 8 to 15 are clear.
    explicit TabRig(const std::vector<int>& order = kUnitOrder, int mask = 0x00FF)
    {
        rig.setRouting(order, mask);
        tab = std::make_unique<EffectsListTab>(*rig.processor);
        tab->setSize(1200, 400);
        rig.tick();
        // The tests compare the complete list of sent records, so this read, its result dropped,
        // stands between the set-up and whatever a test does.
        rig.routingSent();
    }

    std::vector<int> blockIds() const
    {
        std::vector<int> ids;
        for (const auto& block : tab->blocks)
            ids.push_back(block->id);
        return ids;
    }
    std::vector<juce::String> entryNames() const
    {
        std::vector<juce::String> names;
        for (const auto& entry : tab->minimap.entries)
            names.push_back(entry->block.shortName);
        return names;
    }
    // Takes a chain position, not a block id. There is no range check, so it has to be within the
    // entries present: 0 to 7 for the full chain.
    MinimapEntry& entryAt(int position) const { return *tab->minimap.entries[static_cast<size_t>(position)]; }
    // A drop on the entry at `target`, near its left or right edge.
    void drop(int source, int target, bool rightHalf) const
    {
        // Calls the drop handler directly, without a real drag. One pixel from the left edge or
        // two from the right puts the point clearly in the wanted half, whatever the entry's
        // width.
        auto& on = entryAt(target);
        const juce::Point<int> at(rightHalf ? on.getWidth() - 2 : 1, on.getHeight() / 2);
        on.itemDropped({MinimapEntry::kDragDescription, &entryAt(source), at});
    }

    testing::ScopedLookAndFeel look;
    ChainRig rig;
    std::unique_ptr<EffectsListTab> tab;
};

struct OrderCase
{
    const char* what;
    std::vector<int> slots;
    std::vector<juce::String> names;
};

TEST(EffectsListTab, TheBlocksStandInTheUnitsChainOrder)
{
    const std::vector<OrderCase> cases{
        {"the unit's order",
         kUnitOrder,
         {"Solvenar", "Delay", "Reverb", "Chorus", "Bits", "Compressor", "Warble", "Bass Focus"}},
        {"reversed", {7, 6, 5, 4, 3, 2, 1, 0},
         {"Bass Focus", "Warble", "Compressor", "Solvenar", "Bits", "Chorus", "Reverb", "Delay"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabRig r(c.slots);
        std::vector<juce::String> names;
        // Left of any position a block can have here, so the first block passes the comparison
        // too.
        int lastX = -100000;
        for (const auto& block : r.tab->blocks)
        {
            names.push_back(block->getName());
            EXPECT_GT(block->getX(), lastX) << "left to right in chain order";
            lastX = block->getX();
        }
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(r.tab->minimap.entries.size(), 8u);
        // Compares addresses, not names: a minimap entry has to refer to the very block shown at
        // its position, so that a change of the block's state concerns both.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(&r.tab->minimap.entries[i]->block, r.tab->blocks[i].get()) << "entries in the blocks' order";
    }
}

TEST(EffectsListTab, ARoutingFromTheUnitReordersTheBlocks)
{
    TabRig r;
    // The unit swaps the drive block and the delay: slot 1 and slot 2 change.
    r.rig.sound().setValueFromMachine(Preset_EffectSlot1, 0, false);
    // Between the two writes slots 1 and 2 both hold id 0. The tick comes after the second, when
    // the order is a full permutation again.
    r.rig.sound().setValueFromMachine(Preset_EffectSlot2, 4, false);
    r.rig.tick();
    EXPECT_EQ(r.blockIds(), (std::vector<int>{0, 4, 1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(r.entryNames().front(), "DELAY");
    EXPECT_LT(r.tab->blocks[0]->getX(), r.tab->blocks[1]->getX());
    // Sending a reported order back would make the unit's own change look like one made by the
    // user.
    EXPECT_TRUE(r.rig.routingSent().empty()) << "what the unit reports is not sent back";
}

TEST(EffectsListTab, TheMaskShowsBypassedBlocksAndTheirMuteButtons)
{
    // 0x00F7 is 1111 0111 in binary: bit 3 is clear, so the block at position 3 is bypassed and
    // the other seven play.
    TabRig r(kUnitOrder, 0x00F7);
    for (int position = 0; position < 8; ++position)
    {
        const bool bypassed = position == 3;
        const auto& block = *r.tab->blocks[static_cast<size_t>(position)];
        EXPECT_EQ(block.muted, bypassed) << position;
        EXPECT_EQ(block.activeButton.getToggleState(), ! bypassed) << position;
        // The two buttons have opposite senses: Active is on for a playing block, the minimap's
        // mute button is on for a bypassed one.
        EXPECT_EQ(r.entryAt(position).muteButton.getToggleState(), bypassed) << position;
    }
    // Shows that mask bits count positions, not ids: bit 3 hits the Chorus, id 2. Counted by id it
    // would be Bits, which stands at position 4.
    EXPECT_EQ(r.tab->blocks[3]->getName(), "Chorus");
}

// One switch made by the user: the mask before it, the action, and the mask that has to be sent.
struct SwitchCase
{
    const char* what;
    int mask;
    std::function<void(TabRig&)> act;
    int sentMask;
};

TEST(EffectsListTab, SwitchingAnEffectSendsTheWholeRouting)
{
    // The lambdas capture by copy, because position and on are gone by the time the case runs its
    // action.
    const auto active = [](int position, bool on) {
        return [=](TabRig& r) {
            r.tab->blocks[static_cast<size_t>(position)]->activeButton.setToggleState(on, juce::sendNotificationSync);
        };
    };
    const auto mute = [](int position, bool on) {
        return [=](TabRig& r) { r.entryAt(position).muteButton.setToggleState(on, juce::sendNotificationSync); };
    };
    // The two paths treat the high byte differently. Active changes one bit of the mask: 0xA53F
    // with bit 6 set is 0xA57F. A mute button leaves the low byte alone: 0xFF3F without bit 0 is
    // 0x003E, and with bit 7 set 0x00BF.
    const std::vector<SwitchCase> cases{
        {"Active on at position 6 changes bit 6 only", 0xA53F, active(6, true), 0xA57F},
        {"Active off at position 0 keeps bits 8 to 15", 0xFFFF, active(0, false), 0xFFFE},
        {"a mute button clears bits 8 to 15", 0xFF3F, mute(0, true), 0x003E},
        {"a mute button switched off", 0xFF3F, mute(7, false), 0x00BF},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabRig r(kUnitOrder, c.mask);
        c.act(r);
        // Exactly one record, with the order unchanged: switching an effect sends the chain along
        // with the mask.
        EXPECT_EQ(r.rig.routingSent(), std::vector<Record>{record(kUnitOrder, c.sentMask)});
        EXPECT_EQ(r.tab->mask, c.sentMask);
    }
}

// Source and target are chain positions, while order lists the block ids expected afterwards.
struct DropCase
{
    const char* what;
    int source;
    int target;
    bool rightHalf;
    std::vector<int> order;
    int mask;
};

// A block's bypass has to travel with it. When position 2 moves behind 5, id 1 leaves its place,
// the Chorus slides from position 3 to 2, and the clear bit goes from 3 to 2: 0x00FB. When 5 moves
// in front of 2, the Chorus slides to 4: 0x00EF.
TEST(EffectsListTab, ADropMovesTheEffectAndSendsTheNewChain)
{
    // Chorus (position 3) is bypassed; the mask also has bits 8 to 15 set,
    // which the rebuilt mask drops.
    const std::vector<DropCase> cases{
        {"2 on the right half of 5: behind it", 2, 5, true, {4, 0, 2, 3, 5, 1, 6, 7}, 0x00FB},
        {"2 on the left half of 5: in front of it", 2, 5, false, {4, 0, 2, 3, 1, 5, 6, 7}, 0x00FB},
        {"5 on the left half of 2: in front of it", 5, 2, false, {4, 0, 5, 1, 2, 3, 6, 7}, 0x00EF},
        {"5 on the right half of 2: behind it", 5, 2, true, {4, 0, 1, 5, 2, 3, 6, 7}, 0x00EF},
        {"3 on the right half of the last: last, no further", 3, 7, true, {4, 0, 1, 3, 5, 6, 7, 2}, 0x007F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabRig r(kUnitOrder, 0xFFF7);
        r.drop(c.source, c.target, c.rightHalf);
        EXPECT_EQ(r.rig.routingSent(), std::vector<Record>{record(c.order, c.mask)});
        EXPECT_EQ(r.blockIds(), c.order);
        // The minimap has to follow the new order as well, or a later drag would start from an
        // entry of the wrong block.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(&r.tab->minimap.entries[i]->block, r.tab->blocks[i].get());
        EXPECT_FALSE(r.tab->minimap.showMarker);
    }
}

TEST(EffectsListTab, ADropOnItselfOnlyCentresItsBlock)
{
    TabRig r;
    r.drop(5, 5, true);
    EXPECT_TRUE(r.rig.routingSent().empty());
    EXPECT_EQ(r.blockIds(), kUnitOrder);
    const auto& compressor = *r.tab->blocks[5];
    // One pixel of tolerance for the integer halving of widths.
    EXPECT_NEAR(compressor.getBounds().getCentreX(), r.tab->getWidth() / 2, 1);
}

TEST(EffectsListTab, TheMarkerFollowsTheDragOverEitherHalf)
{
    TabRig r;
    auto& on = r.entryAt(4);
    // The marker index counts the gaps between entries: the left half of entry 4 gives gap 4, in
    // front of it, and the right half gives gap 5, behind it.
    on.itemDragEnter({MinimapEntry::kDragDescription, &r.entryAt(1), {1, 1}});
    EXPECT_EQ(r.tab->minimap.markerIndex, 4);
    EXPECT_TRUE(on.dragOver);
    on.itemDragMove({MinimapEntry::kDragDescription, &r.entryAt(1), {on.getWidth() - 1, 1}});
    EXPECT_EQ(r.tab->minimap.markerIndex, 5);
    on.itemDragExit({MinimapEntry::kDragDescription, &r.entryAt(1), {1, 1}});
    EXPECT_FALSE(r.tab->minimap.showMarker);
    EXPECT_FALSE(on.dragOver);
}

struct ScrollCase
{
    const char* what;
    std::function<void(TabRig&)> act;
    int offset;
};

// The offset runs from 0 at the start of the chain down to kLowestOffset, and the wheel, the keys
// and the minimap's strip all have to stop at both limits.
TEST(EffectsListTab, ScrollingStopsAtEitherEnd)
{
    const auto wheel = [](float dx) {
        return [=](TabRig& r) {
            // The first field is the horizontal movement. A delta of -1 scrolls 70 pixels to the
            // right, so -100 would ask for -7000 and has to be cut to the lowest offset.
            juce::MouseWheelDetails details{dx, 0.0f, false, false, false};
            r.tab->mouseWheelMove(editor_components::testing::clickAt(*r.tab, {10, 10}, {}), details);
        };
    };
    const auto keys = [](int code, int times, juce::ModifierKeys mods = {}) {
        return [=](TabRig& r) {
            // A key press moves 10 pixels; 400 of them would reach -4000, which is past the lowest
            // offset as well.
            for (int i = 0; i < times; ++i)
                r.tab->keyPressed(juce::KeyPress(code, mods, 0));
        };
    };
    // A press at `y` above the minimap's bottom, then a drag to `x`.
    const auto strip = [](int yAboveBottom, int x) {
        return [=](TabRig& r) {
            auto& map = r.tab->minimap;
            // The strip takes presses in the bottom 20 pixels of the minimap: 5 above the bottom
            // starts a scroll, 21 above does not, and the drag that follows then has no effect.
            const int y = map.getHeight() - yAboveBottom;
            map.mouseDown(editor_components::testing::clickAt(map, {120, y}, juce::ModifierKeys::leftButtonModifier));
            map.mouseDrag(editor_components::testing::clickAt(map, {x, y}, juce::ModifierKeys::leftButtonModifier));
            map.mouseUp(editor_components::testing::clickAt(map, {x, y}, {}));
        };
    };
    const std::vector<ScrollCase> cases{
        {"the wheel to the right", wheel(-1.0f), -70},
        {"the wheel far to the right", wheel(-100.0f), EffectsListTab::kLowestOffset},
        {"the wheel to the left at the start", wheel(1.0f), 0},
        {"the right key", keys(juce::KeyPress::rightKey, 1), -10},
        {"the right key held", keys(juce::KeyPress::rightKey, 400), EffectsListTab::kLowestOffset},
        {"the left key at the start", keys(juce::KeyPress::leftKey, 3), 0},
        {"the right key with shift", keys(juce::KeyPress::rightKey, 1, juce::ModifierKeys::shiftModifier), 0},
        {"the strip dragged to the far right", strip(5, 850), EffectsListTab::kLowestOffset},
        {"the strip dragged left of its start", strip(5, 0), 0},
        {"a press above the bottom 20 pixels", strip(21, 850), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TabRig r;
        c.act(r);
        EXPECT_EQ(r.tab->scrollOffset, c.offset);
        // The offset has to move the blocks themselves: the first one stands one gap to the right
        // of it.
        EXPECT_EQ(r.tab->blocks.front()->getX(), c.offset + EffectsListTab::kBlockGap);
    }
}

TEST(EffectsListTab, AnalogModeShowsTheDriveBlockAloneWithTheNote)
{
    TabRig r(kUnitOrder, 0xFFFE);
    r.rig.fromUnit(r.rig.sound(), Preset_AnalogMode, 256);
    // The switch rebuilds the blocks in a deferred update. No message loop runs between these
    // lines, so the pending update is carried out by hand before the blocks are read.
    r.tab->handleUpdateNowIfNeeded();
    ASSERT_EQ(r.tab->blocks.size(), 1u);
    const auto& drive = *r.tab->blocks.front();
    EXPECT_EQ(drive.getName(), "Solvenar");
    EXPECT_EQ(drive.getBounds().getCentreX(), r.tab->getWidth() / 2);
    EXPECT_TRUE(r.tab->separators.empty());
    EXPECT_TRUE(r.tab->analogNote.isVisible());
    EXPECT_FALSE(r.tab->minimap.isVisible());
    EXPECT_FALSE(drive.activeButton.getToggleState()) << "mask bit 0 is clear";

    r.tab->blocks.front()->activeButton.setToggleState(true, juce::sendNotificationSync);
    // Although one block is shown, the record carries the whole chain order, and bits 1 to 15 of
    // the mask stay as they were: 0xFFFE becomes 0xFFFF.
    EXPECT_EQ(r.rig.routingSent(), std::vector<Record>{record(kUnitOrder, 0xFFFF)});

    r.rig.fromUnit(r.rig.sound(), Preset_AnalogMode, 0);
    r.tab->handleUpdateNowIfNeeded();
    EXPECT_EQ(r.blockIds(), kUnitOrder);
    EXPECT_TRUE(r.tab->minimap.isVisible());
    EXPECT_FALSE(r.tab->analogNote.isVisible());
}

TEST(EffectsListTab, TheFactoryTableNamesWidthsAndShortNames)
{
    TabRig r;
    const auto byId = [&](int id) -> const Block& {
        for (const auto& block : r.tab->blocks)
            if (block->id == id)
                return *block;
        // A missing id ends the test as a failure, since there is no block a reference could be
        // returned to.
        throw std::runtime_error("no block");
    };
    EXPECT_EQ(byId(4).width, 1044);
    EXPECT_EQ(byId(4).getWidth(), 1044);
    // The drive block's sections, in the order they were made.
    auto* drive = dynamic_cast<SolvenarPanel*>(byId(4).panel.get());
    ASSERT_NE(drive, nullptr);
    ASSERT_GE(drive->getNumChildComponents(), 4);
    // Child indices follow the order in which the sections were added, and a dynamic_cast to the
    // wrong type gives null, so each line checks both type and place.
    EXPECT_NE(dynamic_cast<CharacterPanel*>(drive->getChildComponent(0)), nullptr);
    EXPECT_NE(dynamic_cast<EqualizerPanel*>(drive->getChildComponent(1)), nullptr);
    EXPECT_NE(dynamic_cast<FilterPanel*>(drive->getChildComponent(2)), nullptr);
    EXPECT_NE(dynamic_cast<GatePanel*>(drive->getChildComponent(3)), nullptr);
    EXPECT_EQ(drive->hue, 11);
    EXPECT_NE(dynamic_cast<DelayPanel*>(byId(0).panel.get()), nullptr);
    EXPECT_EQ(byId(2).shortName, "CHO");
    EXPECT_EQ(byId(7).getName(), "Bass Focus");
    EXPECT_EQ(byId(7).shortName, "BASS");
}

// The brightest pixel of a row segment of an image.
float brightestIn(const juce::Image& image, int y, int fromX, int toX)
{
    // Looks at one row, from fromX up to but not including toX; an empty span gives 0. The maximum
    // is used because thin text or a thin line would hardly show in an average.
    float best = 0.0f;
    for (int x = fromX; x < toX; ++x)
        best = std::max(best, image.getPixelAt(x, y).getBrightness());
    return best;
}

TEST(EffectsListTab, ABypassedBlockIsVeiledAndTheLastEntryHasNoConnector)
{
    TabRig r(kUnitOrder, 0x00F7);
    auto& bypassed = *r.tab->blocks[3];
    auto& playing = *r.tab->blocks[2];
    const auto headingOf = [](Block& block) {
        const auto image = block.createComponentSnapshot(block.getLocalBounds());
        // Reads the middle row of the heading and stops before the button on the right, whose own
        // brightness would otherwise enter the comparison.
        return brightestIn(image, Block::kHeadingHeight / 2, 2, block.getWidth() - Block::kButtonWidth);
    };
    // Measured against the playing neighbour instead of a fixed brightness, so the check does not
    // depend on the heading's exact colour.
    EXPECT_LT(headingOf(bypassed), headingOf(playing) * 0.6f) << "the veil darkens heading and panel";

    const auto connectorOf = [](MinimapEntry& entry) {
        const auto image = entry.createComponentSnapshot(entry.getLocalBounds());
        const int y = MinimapEntry::kFrameTop + (entry.getHeight() - MinimapEntry::kFrameTop - 1) / 2;
        // Samples the two columns just inside the entry's right edge, at the frame's middle
        // height, where the line to the next entry is drawn.
        return brightestIn(image, y, entry.getWidth() - 3, entry.getWidth() - 1);
    };
    EXPECT_GT(connectorOf(r.entryAt(6)), 0.3f);
    EXPECT_LT(connectorOf(r.entryAt(7)), 0.05f);
    // The blocks right of the tab have no area in it: the picture is written
    // as it stands.
    const auto image = r.tab->createComponentSnapshot(r.tab->getLocalBounds());
    EXPECT_TRUE(testsupport::writePicture(image, testing::pictureFolder(), "effects-list-tab.png"));
    // A picture left blank or in a few flat colours would fail here.
    EXPECT_GT(testsupport::distinctColours(image), 20u);
}
} // namespace
} // namespace linqora::solvenarfx
