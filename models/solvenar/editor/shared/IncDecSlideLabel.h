#pragma once

// A number shown as centred text that the user changes by dragging up and
// down, by the mouse wheel or by typing into it (a double click opens the
// editor): tempo, voltage levels and similar settings of the configuration
// panels. A plain drag is absolute (1/5000 of the range per pixel once the
// pointer has left a 10 px dead zone); Ctrl or Alt gives the velocity law,
// with the pointer hidden and free to travel, and put back over the label at
// the release. Owners hear of changes through IncDecSlideLabel::Listener.
//
// Threads: message thread only.

#include "editor/widgets/Labels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::solvenar
{
class IncDecSlideLabel : public juce::Component,
                         public juce::Value::Listener,
                         public juce::AsyncUpdater,
                         public juce::Label::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void incDecLabelValueChanged(IncDecSlideLabel* label) = 0;
        virtual void incDecLabelDragStarted(IncDecSlideLabel*) {}
        virtual void incDecLabelDragEnded(IncDecSlideLabel*) {}
    };

    // What a velocity drag does to the pointer: it lets the dragging source
    // travel unbounded (hidden, past the screen's edges), and the release
    // switches every such source back and puts its pointer at a screen
    // position. The desktop's sources unless a test puts in its own.
    class PointerControl
    {
    public:
        virtual ~PointerControl() = default;
        virtual void beginUnboundedMovement(const juce::MouseInputSource& source) = 0;
        virtual void endUnboundedMovement(juce::Point<float> screenPosition) = 0;
    };

    static constexpr int kDragThresholdPixels = 10;
    static constexpr int kMenuItemVelocityMode = 1;

    IncDecSlideLabel();
    ~IncDecSlideLabel() override;

    void setRange(double newMinimum, double newMaximum, double newInterval);
    void setValue(double newValue, juce::NotificationType notification = juce::sendNotificationAsync);
    double getValue() const;
    juce::Value& getValueObject() { return currentValue; }

    juce::String getTextFromValue(double value) const;
    void updateText();
    void setTextValueSuffix(const juce::String& suffix);

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    // Null puts the desktop's sources back in force (not owned).
    void setPointerControl(PointerControl* control);

    double getMinimum() const { return minimum; }
    double getMaximum() const { return maximum; }
    double getInterval() const { return interval; }
    int getDecimalPlaces() const { return decimalPlaces; }
    bool isVelocityBased() const { return velocityBased; }
    juce::Label& getTextLabel() { return textLabel; }

    // The right-click mode menu; off until an owner enables it.
    bool menuEnabled = false;

    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent&) override {}
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    void valueChanged(juce::Value& value) override;
    void handleAsyncUpdate() override;
    void labelTextChanged(juce::Label* label) override;

private:
    // Listeners hear of a gesture's start at construction and of its end at
    // destruction.
    class DragNotification
    {
    public:
        explicit DragNotification(IncDecSlideLabel& owner);
        ~DragNotification();

    private:
        IncDecSlideLabel& owner;
    };

    double constrainValue(double value) const;
    void sendChangeMessage(juce::NotificationType notification);
    void showModeMenu();
    double proportionOfRange() const;

    // The drag law's constants: one pixel is 1/5000 of the range in the
    // absolute mode; the velocity law ignores the first pixel of a move; the
    // drag region is one pixel from 0.
    static constexpr int kPixelsForFullDrag = 5000;
    static constexpr int kVelocityThreshold = 1;
    static constexpr double kVelocitySensitivity = 0.5;
    static constexpr double kVelocityOffset = 0.0;
    static constexpr int kRegionStart = 0;
    static constexpr int kRegionSize = 1;

    juce::Value currentValue{juce::var(0.0)};
    double lastCurrentValue = 0.0;
    double minimum = 0.0;
    double maximum = 10.0;
    double interval = 0.0;
    double valueWhenLastDragged = 0.0;
    double valueOnMouseDown = 0.0;
    bool useDragEvents = true;
    bool dragThresholdPassed = false;
    bool velocityBased = false;
    int decimalPlaces = 7;
    int thumbBeingDragged = -1;
    juce::Point<float> dragStartPosition;
    juce::Point<float> lastDragPosition;
    std::unique_ptr<DragNotification> dragNotification;
    juce::Time lastWheelEventTime;
    juce::String textSuffix;
    widgets::SmallLabel textLabel{"0"};
    juce::ListenerList<Listener> listeners;
    PointerControl* pointerControl = nullptr;
};
} // namespace linqora::solvenar
