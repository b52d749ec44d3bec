#pragma once

// A row of independently toggled buttons whose states make one bit mask
// (button i is bit i), as an adapter binds it to a parameter. Message thread
// only.

namespace linqora::editor_components
{
class MultiSelectionButtonGroupIfc
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // After the user clicked any button of the group.
        virtual void buttonGroupChanged(MultiSelectionButtonGroupIfc& group) = 0;
    };

    virtual ~MultiSelectionButtonGroupIfc() = default;

    virtual int getNumButtons() const = 0;
    virtual bool getButtonState(int index) const = 0;
    // Without telling the listeners.
    virtual void setButtonState(int index, bool selected) = 0;
    virtual void setButtonEnabled(int index, bool enabled) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};
} // namespace linqora::editor_components
