#pragma once

// The whole effect chain in miniature under the chain tab's blocks: one
// entry per effect in chain order, each with its mute button and short
// name. Dragging an entry onto another reorders the chain (a white bar marks
// where it would go), the mute buttons switch effects, and the strip along
// the bottom edge scrolls the block row.
//
// Message thread only.

#include "models/solvenarfx/editor/Block.h"
#include "models/solvenarfx/editor/SmallControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::solvenarfx
{
class Minimap;

class MinimapEntry : public juce::Component, public juce::DragAndDropTarget
{
public:
    static constexpr const char* kDragDescription = "Block";
    static constexpr int kButtonWidth = 30;
    static constexpr int kButtonHeight = 21;
    static constexpr int kButtonShift = 2;
    static constexpr int kFrameTop = 24;
    static constexpr int kConnectorGap = 5;
    static constexpr float kCorner = 2.0f;
    static constexpr float kNamePoints = 10.0f;
    static constexpr juce::uint32 kNameColour = 0xFFF0F0F0;
    static constexpr juce::uint8 kMutedNameAlpha = 0x54;
    static constexpr juce::uint32 kConnectorColour = 0xFF646464;
    static constexpr int kLastPosition = 7;

    MinimapEntry(Minimap& minimap, Block& block);
    ~MinimapEntry() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // The frame round the short name.
    juce::Rectangle<int> frameBounds() const;

    Block& block;
    MinimapMuteButton muteButton;
    bool dragOver = false;
    Minimap& minimap;

private:
    int halfWidth() const { return (getWidth() - kConnectorGap) / 2; }
};

class Minimap : public juce::Component
{
public:
    static constexpr int kSideMargin = 20;
    static constexpr int kRowShift = 28;
    static constexpr int kEntryRise = 15;
    static constexpr int kEntryHeight = 43;
    static constexpr int kBlockGap = 40;
    static constexpr int kStripTouch = 20;
    static constexpr int kHandleWidth = 240;
    static constexpr int kHandleHeight = 8;
    static constexpr int kHandleCentre = 120;
    static constexpr int kMarkerShift = 3;
    static constexpr int kLastMarker = 8;
    static constexpr juce::uint32 kLineColour = 0xFF646464;
    static constexpr juce::uint32 kHandleFill = 0xFF1E1E1E;
    static constexpr juce::uint32 kHandleEdge = 0xFFF0F0F0;

    explicit Minimap(EffectsListTab& owner);
    ~Minimap() override;

    void rebuildEntries();
    // In the order of the tab's blocks.
    void sortEntries();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    EffectsListTab& owner;
    std::vector<std::unique_ptr<MinimapEntry>> entries;
    bool dragging = false;
    bool showMarker = false;
    int markerIndex = 0;

private:
    void paintOverview(juce::Graphics& g);
};
} // namespace linqora::solvenarfx
