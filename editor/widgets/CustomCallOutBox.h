#pragma once

// The editors' speech-bubble pop-up: another component shown beside the area
// that opened it, with an arrow pointing at that area. It places itself and
// closes as juce::CallOutBox does (ModalPopup), keeps a margin of 4 around
// the content, follows a scale transform on the content and is drawn through
// its own look-and-feel interface.
//
// A box is opened by creating a CustomCallOutBoxCallback on the heap.

#include "editor/widgets/ModalPopup.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
class CustomCallOutBox : public ModalPopup
{
public:
    class LookAndFeelMethods
    {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void drawCustomCallOutBoxBackground(CustomCallOutBox& box, juce::Graphics& g,
                                                    const juce::Path& outline, juce::Image& cachedBackground) = 0;
        virtual int getCustomCallOutBoxBorderSize(const CustomCallOutBox& box) = 0;
    };

    // The box's fill, outer and inner stroke.
    enum ColourIds
    {
        backgroundColourId = 0x299300,
        outerOutlineColourId = 0x299301,
        innerOutlineColourId = 0x299302
    };

    // `area` is the opening component's bounds in the parent's coordinates
    // (in screen coordinates without a parent, when the box goes on the
    // desktop as a window of its own).
    CustomCallOutBox(juce::Component& content, juce::Rectangle<int> area, juce::Component* parent);
    ~CustomCallOutBox() override;

    void updatePosition(const juce::Rectangle<int>& newTargetArea,
                        const juce::Rectangle<int>& newAvailableArea) override;

    // max (the look-and-feel's border, the arrow size); the arrow size alone
    // under a look-and-feel that does not draw the box.
    int getBorderSize() const;
    // The square root of the content transform's determinant: 1 without one.
    float getContentScale() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    const float contentMargin = 4.0f;

private:
    LookAndFeelMethods* getDrawing() const;
    void refreshOutline() override;

    juce::Image cachedBackground;

    JUCE_DECLARE_NON_COPYABLE(CustomCallOutBox)
};

// Owns a box and its content while the box is modal (its `popup`).
using CustomCallOutBoxCallback = ModalPopupCallback<CustomCallOutBox>;
} // namespace linqora::widgets
