#pragma once

// A row or grid of buttons of which exactly one is on, as its adapter sees
// it: the index of the button that is on, set without telling anyone (the
// parameter's value shown), and listeners told when the user picks a button.
// Message thread only.

namespace linqora::marrowin2
{
class SingleSelectionButtonGroupIfc
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The user picked a button (the one already on, too).
        virtual void selectionChanged(SingleSelectionButtonGroupIfc& group) = 0;
    };

    virtual ~SingleSelectionButtonGroupIfc() = default;

    virtual int getSelectedIndex() const = 0;
    // Clamped to the buttons; the listeners are not told.
    virtual void setSelectedIndex(int index) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};
} // namespace linqora::marrowin2
