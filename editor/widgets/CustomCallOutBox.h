#pragma once

// The editors' speech-bubble pop-up: another component shown beside the area
// that opened it, with an arrow pointing at that area. It places itself and
// closes as juce::CallOutBox does (a click elsewhere hides it at once; a click
// on the opening area or Escape closes it asynchronously, so the click that
// would open it again is consumed), keeps a margin of 4 around the content,
// follows a scale transform on the content and is drawn through its own
// look-and-feel interface.
//
// A box is opened by creating a CustomCallOutBoxCallback on the heap; the
// modal manager owns the callback from then on and deletes it, the box and
// then the content when the box leaves its modal state.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets
{
class CustomCallOutBox : public juce::Component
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

    // What the box posts to itself to close asynchronously.
    static constexpr int kDismissCommandId = 0x4F83A04B;

    // `area` is the opening component's bounds in the parent's coordinates
    // (in screen coordinates without a parent, when the box goes on the
    // desktop as a window of its own).
    CustomCallOutBox(juce::Component& content, juce::Rectangle<int> area, juce::Component* parent);
    ~CustomCallOutBox() override;

    void updatePosition(const juce::Rectangle<int>& newTargetArea, const juce::Rectangle<int>& newAvailableArea);
    // Closes the box asynchronously.
    void dismiss();
    void setDismissalMouseClicksAreAlwaysConsumed(bool shouldAlwaysBeConsumed) noexcept;

    // max (the look-and-feel's border, the arrow size); the arrow size alone
    // under a look-and-feel that does not draw the box.
    int getBorderSize() const;
    // The square root of the content transform's determinant: 1 without one.
    float getContentScale() const;

    const juce::Path& getOutline() const noexcept { return outline; }
    juce::Point<float> getTargetPoint() const noexcept { return targetPoint; }
    juce::Rectangle<int> getTargetArea() const noexcept { return targetArea; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void childBoundsChanged(juce::Component* child) override;
    bool hitTest(int x, int y) override;
    void inputAttemptWhenModal() override;
    void handleCommandMessage(int commandId) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void lookAndFeelChanged() override;

    const float arrowSize = 16.0f;
    const float contentMargin = 4.0f;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    LookAndFeelMethods* getDrawing() const;
    void refreshPath();

    juce::Component& content;
    juce::Path outline;
    juce::Point<float> targetPoint;
    juce::Rectangle<int> targetArea;
    juce::Rectangle<int> availableArea;
    juce::Image cachedBackground;
    bool dismissalMouseClicksAreAlwaysConsumed = false;

    JUCE_DECLARE_NON_COPYABLE(CustomCallOutBox)
};

// Owns a box and its content while the box is modal, and closes the box when
// a window of another program comes to the front. Its timer is public so
// that tests can give its ticks.
class CustomCallOutBoxCallback : public juce::ModalComponentManager::Callback, public juce::Timer
{
public:
    static constexpr int kForegroundCheckMs = 200;

    CustomCallOutBoxCallback(std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                             juce::Component* parent);

    void modalStateFinished(int) override {}
    // Asks desktop::getForegroundWindowOwner: another process's window
    // dismisses the box; this process's, or none at all, keeps it.
    void timerCallback() override;

    // The content first: it is deleted after the box that shows it.
    std::unique_ptr<juce::Component> content;
    CustomCallOutBox callout;

    JUCE_DECLARE_NON_COPYABLE(CustomCallOutBoxCallback)
};
} // namespace linqora::widgets
