/*
 * Shows the effect blocks as a small row in which they can be muted, dragged to a new place and
 * scrolled to. A drag starts in an entry's mouseDown; the entry under the pointer moves the marker
 * that Minimap paints, and its itemDropped asks the tab to reorder. Dragging the strip at the
 * bottom changes the tab's scroll offset. Entries refer to the tab's blocks, so they must be
 * rebuilt when those are replaced, and both lists need the same order for resized to pair them.
 */
#include "models/solvenarfx/editor/Minimap.h"

#include "models/solvenarfx/editor/EffectsListTab.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
constexpr const char* kNameFont = "Grotesk Text 55";
constexpr int kGripWidth = 1;
constexpr int kGripHeight = 4;
constexpr std::array<float, 3> kGripOffsets{117.0f, 120.0f, 123.0f};
constexpr float kDash[] = {3.0f, 1.0f};
constexpr float kDashThickness = 2.0f;
constexpr int kDashInset = 7;
constexpr int kDashRise = 4;

// The extra is added once per block, the last included: three blocks of 100 with an extra of 10
// give 330. No blocks give 0.
int widthSum(const EffectsListTab& tab, int extra)
{
    int sum = 0;
    for (const auto& block : tab.blocks)
        sum += block->width + extra;
    return sum;
}
} // namespace

MinimapEntry::MinimapEntry(Minimap& owner, Block& shown) : block(shown), minimap(owner)
{
    muteButton.setName("Activate Effect");
    muteButton.setClickingTogglesState(true);
    muteButton.onClick = [this] {
        // The button has already toggled when onClick runs, so its state is the new one, and on
        // means muted.
        block.setMuted(muteButton.getToggleState(), true);
        repaint();
    };
    addAndMakeVisible(muteButton);
}

MinimapEntry::~MinimapEntry() = default;

juce::Rectangle<int> MinimapEntry::frameBounds() const
{
    const int w = getWidth() - 1;
    // Leaves a strip at the right for the connector to the next entry; an entry too narrow for it
    // gets a frame of zero width, not a negative one.
    return {1, kFrameTop, std::max(0, w - std::min(w, kConnectorGap)), std::max(0, getHeight() - kFrameTop - 1)};
}

void MinimapEntry::resized()
{
    // The y is 0 while the button fits. In a shorter entry it goes negative, so the button is cut
    // equally at top and bottom: height 10 with a button of 16 gives -3.
    muteButton.setBounds((getWidth() - kButtonWidth) / 2 - kButtonShift,
                         (std::min(getHeight(), kButtonHeight) - kButtonHeight) / 2, kButtonWidth, kButtonHeight);
}

void MinimapEntry::paint(juce::Graphics& g)
{
    const auto frame = frameBounds();
    g.setColour(block.colour);
    g.drawRoundedRectangle(frame.toFloat(), kCorner, 1.0f);
    if (dragOver)
        g.fillRoundedRectangle(frame.toFloat(), kCorner);
    auto text = juce::Colour(kNameColour);
    if (muteButton.getToggleState())
        text = text.withAlpha(kMutedNameAlpha);
    g.setColour(text);
    g.setFont(juce::Font(kNameFont, kNamePoints, juce::Font::plain));
    g.drawText(block.shortName, frame, juce::Justification::centred, true);
    // The block in the last position has no successor, so it gets no connector.
    if (block.position < kLastPosition)
    {
        const int w = getWidth() - 1;
        const float y = static_cast<float>(kFrameTop + (getHeight() - kFrameTop - 1) / 2);
        g.setColour(juce::Colour(kConnectorColour));
        g.drawLine(static_cast<float>(w - std::min(w, kConnectorGap) + 3), y, static_cast<float>(w), y);
    }
}

void MinimapEntry::mouseDown(const juce::MouseEvent&)
{
    // The drag begins with the press, without waiting for movement. Dropping an entry on itself is
    // how its block gets centred in the tab.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this))
        container->startDragging(kDragDescription, this, juce::ScaledImage(), false);
}

// Takes any source; itemDropped sorts out those that are not entries.
bool MinimapEntry::isInterestedInDragSource(const SourceDetails&) { return true; }

void MinimapEntry::itemDragEnter(const SourceDetails&)
{
    dragOver = true;
    minimap.markerIndex = block.position;
    minimap.showMarker = true;
    minimap.repaint();
    repaint();
}

void MinimapEntry::itemDragMove(const SourceDetails& details)
{
    // The right half puts the marker behind this entry, the left half in front: over position 3 it
    // is 4 or 3.
    minimap.markerIndex = block.position + (details.localPosition.x > halfWidth() ? 1 : 0);
    minimap.showMarker = true;
    minimap.repaint();
}

void MinimapEntry::itemDragExit(const SourceDetails&)
{
    dragOver = false;
    minimap.showMarker = false;
    minimap.repaint();
    repaint();
}

void MinimapEntry::itemDropped(const SourceDetails& details)
{
    minimap.showMarker = false;
    minimap.repaint();
    dragOver = false;
    // The source is held weakly and may have been deleted during the drag.
    auto* source = details.sourceComponent.get();
    if (source == nullptr)
        return;
    auto& tab = minimap.owner;
    if (source == this)
    {
        int before = 0;
        for (const auto& other : tab.blocks)
        {
            if (other.get() == &block)
                break;
            before += other->width + Minimap::kBlockGap;
        }
        // Centres the block in the tab. With a tab of 800, a gap of 10 and blocks of 200 and 250
        // before one of 300, before is 470 and the offset 250 - 470 - 10 = -230.
        tab.scrollOffset = (tab.getWidth() - block.width) / 2 - before - Minimap::kBlockGap;
        tab.resized();
        tab.repaint();
        return;
    }
    auto* from = dynamic_cast<MinimapEntry*>(source);
    if (from == nullptr)
        return;
    const int s = from->block.position;
    int d = block.position;
    const int x = details.localPosition.x;
    // Turns the half that was hit into a final position. Moving 5 onto the right half of 2 gives
    // 3. Moving 1 onto the left half of 4 also gives 3, since the blocks between close up by one.
    if (s >= d && x > halfWidth())
        d = std::min(d + 1, kLastPosition);
    else if (s < d && x < halfWidth())
        d = std::max(d - 1, 0);
    tab.reorder(s, d);
    repaint();
}

Minimap::Minimap(EffectsListTab& tab) : owner(tab) {}

Minimap::~Minimap() = default;

void Minimap::rebuildEntries()
{
    entries.clear();
    for (const auto& block : owner.blocks)
    {
        auto entry = std::make_unique<MinimapEntry>(*this, *block);
        addAndMakeVisible(*entry);
        entries.push_back(std::move(entry));
    }
    resized();
}

void Minimap::sortEntries()
{
    // Changes only the order of the list; the entries move on screen at the next resized.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->block.position < b->block.position; });
}

void Minimap::resized()
{
    const int sum = widthSum(owner, 0);
    // Without blocks there is no width to share, and the scale would divide by zero.
    if (sum <= 0)
        return;
    const double scale = static_cast<double>(getWidth() - 2 * kSideMargin) / sum;
    const int y = (getHeight() - kRowShift) / 2;
    int x = kSideMargin;
    for (size_t i = 0; i < entries.size() && i < owner.blocks.size(); ++i)
    {
        // Each block gets its share of the row: 400 pixels for widths totalling 1600 make a block
        // of 300 into an entry of 75. Fractions are cut off.
        const int w = static_cast<int>(owner.blocks[i]->width * scale);
        entries[i]->setBounds(x, y - kEntryRise, w, kEntryHeight);
        x += w;
    }
}

void Minimap::paint(juce::Graphics& g)
{
    paintOverview(g);
    if (! showMarker || getHeight() <= 0 || entries.empty())
        return;
    // A marker behind the last entry has an index one past the list, so it is held to that entry
    // and its width is added below.
    const auto& entry = *entries[static_cast<size_t>(std::min<int>(markerIndex, static_cast<int>(entries.size()) - 1))];
    int x = entry.getX();
    if (markerIndex == kLastMarker)
        x += entry.getWidth();
    g.setColour(juce::Colours::white);
    g.fillRect(x - kMarkerShift, 0, 1, getHeight());
}

void Minimap::paintOverview(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int total = kBlockGap + widthSum(owner, kBlockGap);
    // The offset is negative once the tab is scrolled to the right, hence the sign: -500 with w
    // 408 and a total of 2000 puts the handle at 100.
    const int v = static_cast<int>(-owner.scrollOffset * static_cast<double>(w - 8) / total);
    const auto top = static_cast<float>(h - kDashRise);

    g.setColour(juce::Colour(kLineColour));
    g.drawDashedLine(juce::Line<float>(0.0f, top, static_cast<float>(w - kDashInset), top), kDash, 2,
                     kDashThickness);
    g.drawRect(v, 0, kHandleWidth, h, 1);

    const int handle = std::min(h, kHandleHeight);
    g.setColour(juce::Colour(kHandleFill));
    g.fillRect(v, h - handle, kHandleWidth, handle - 1);
    g.setColour(juce::Colour(kHandleEdge));
    g.fillRect(v, h - handle + (handle - 1), kHandleWidth, 1);
    g.fillRect(v, h - handle, 1, handle - 1);
    g.fillRect(v + kHandleWidth, h - handle, 1, handle - 1);
    for (const float offset : kGripOffsets)
        g.fillRect(static_cast<int>(v + offset), h - handle + (handle - 1 - kGripHeight) / 2, kGripWidth,
                   kGripHeight);
}

void Minimap::mouseDown(const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    // Only a press in the bottom strip starts scrolling; after that the pointer may leave the
    // strip until the button is released.
    dragging = at.y >= getHeight() - std::min(getHeight(), kStripTouch) && at.y < getHeight() && at.x >= 0
               && at.x < getWidth();
}

void Minimap::mouseDrag(const juce::MouseEvent& e)
{
    if (! dragging || getWidth() <= 0)
        return;
    const int span = widthSum(owner, kBlockGap) - 2 * kBlockGap;
    // Measures from the handle's centre: 100 pixels beyond kHandleCentre in a width of 400 with a
    // span of 1600 gives -400.
    owner.scrollOffset =
        static_cast<int>(-((e.position.x - kHandleCentre) / static_cast<float>(getWidth())) * span);
    owner.resized();
    repaint();
}

void Minimap::mouseUp(const juce::MouseEvent&) { dragging = false; }
} // namespace linqora::solvenarfx
