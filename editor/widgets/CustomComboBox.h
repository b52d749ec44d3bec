#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The editors' drop-down selector. It lives in JUCE's namespace, next to the
// box it stands in for, so that code written against juce::ComboBox reads the
// same against it: the same items, keys, mouse and pop-up menu. It adds a hue
// for its text colour, paints the nothing-selected text and a right-aligned
// secondary text itself, draws through its own look-and-feel interface (which
// the family's look-and-feel implements) and reports changes to its listeners
// only, always on the message loop.
namespace juce
{
class CustomComboBox : public Component,
                       public SettableTooltipClient,
                       public Label::Listener,
                       public Value::Listener,
                       public AsyncUpdater,
                       public linqora::widgets::HasHue
{
public:
    explicit CustomComboBox(const String& componentName = {});
    ~CustomComboBox() override;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void comboBoxChanged(CustomComboBox* box) = 0;
    };

    // What a custom item without text of its own shows in the box: the
    // component of such an item implements this, and the box asks it for the
    // label text and the secondary text.
    class ItemTextSource
    {
    public:
        virtual ~ItemTextSource() = default;
        virtual String getShownText() const = 0;
        virtual String getSecondaryText() const = 0;
    };

    // Implemented by the family's look-and-feel; under any other one the box
    // draws nothing and makes a plain label.
    class LookAndFeelMethods
    {
    public:
        virtual ~LookAndFeelMethods() = default;
        virtual void drawComboBox(Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                                  int buttonW, int buttonH, CustomComboBox& box) = 0;
        virtual Font getComboBoxFont(CustomComboBox& box) = 0;
        virtual Label* createComboBoxTextBox(CustomComboBox& box) = 0;
        virtual void positionComboBoxText(CustomComboBox& box, Label& label) = 0;
    };

    void setEditableText(bool isEditable);
    bool isTextEditable() const noexcept;
    void setJustificationType(Justification justification);
    Justification getJustificationType() const noexcept;

    void addItem(const String& newItemText, int newItemId);
    void addItemList(const StringArray& items, int firstItemId);
    void addSeparator();
    void addSectionHeading(const String& headingName);
    void setItemEnabled(int itemId, bool shouldBeEnabled);
    bool isItemEnabled(int itemId) const noexcept;
    void changeItemText(int itemId, const String& newText);
    void clear(NotificationType notification = sendNotificationAsync);

    int getNumItems() const noexcept;
    String getItemText(int index) const;
    int getItemId(int index) const noexcept;
    int indexOfItemId(int itemId) const noexcept;

    int getSelectedId() const noexcept;
    Value& getSelectedIdAsValue() { return currentId; }
    void setSelectedId(int newItemId, NotificationType notification = sendNotificationAsync);
    int getSelectedItemIndex() const;
    void setSelectedItemIndex(int index, NotificationType notification = sendNotificationAsync);

    String getText() const;
    void setText(const String& newText, NotificationType notification = sendNotificationAsync);
    void showEditor();

    void setTextWhenNothingSelected(const String& newMessage);
    String getTextWhenNothingSelected() const { return textWhenNothingSelected; }
    void setTextWhenNoChoicesAvailable(const String& newMessage);
    String getTextWhenNoChoicesAvailable() const { return noChoicesMessage; }
    void setScrollWheelEnabled(bool enabled) noexcept { scrollWheelEnabled = enabled; }

    PopupMenu* getRootMenu() noexcept { return &currentMenu; }
    virtual void showPopup();
    void hidePopup();
    bool isPopupActive() const noexcept { return menuActive; }

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    void setTooltip(const String& newTooltip) override;

    // Moves the selection from the selected index by delta in steps of delta
    // to the first enabled choice; false when there is none.
    bool nudgeSelectedItem(int delta);

    Label* getLabel() const noexcept { return label.get(); }
    bool isDown() const noexcept { return isButtonDown; }

    void paint(Graphics& g) override;
    void resized() override;
    bool keyPressed(const KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void mouseDown(const MouseEvent& e) override;
    void mouseDrag(const MouseEvent& e) override;
    void mouseUp(const MouseEvent& e) override;
    void mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel) override;
    void lookAndFeelChanged() override;
    void colourChanged() override;
    void parentHierarchyChanged() override { lookAndFeelChanged(); }
    void enablementChanged() override { repaint(); }
    void focusGained(FocusChangeType) override { repaint(); }
    void focusLost(FocusChangeType) override { repaint(); }
    void handleAsyncUpdate() override;
    void valueChanged(Value&) override;
    void labelTextChanged(Label*) override {}

    String secondaryText;

private:
    enum class EditableState
    {
        unknown,
        notEditable,
        editable
    };

    PopupMenu::Item* getItemForId(int itemId) const noexcept;
    PopupMenu::Item* getItemForIndex(int index) const noexcept;
    // The text an item puts into the label (its own, or its component's).
    static String shownTextOf(const PopupMenu::Item& item);
    bool selectIfEnabled(int index);
    void showPopupIfNotActive();
    void sendChange(NotificationType notification);
    LookAndFeelMethods* getMethods();

    PopupMenu currentMenu;
    Value currentId;
    int lastCurrentId = 0;
    bool isButtonDown = false;
    bool menuActive = false;
    bool scrollWheelEnabled = false;
    float mouseWheelAccumulator = 0.0f;
    ListenerList<Listener> listeners;
    std::unique_ptr<Label> label;
    String textWhenNothingSelected;
    String noChoicesMessage;
    EditableState labelEditableState = EditableState::unknown;
    // Set while paint gives the box its hue's text colour: that change only
    // recolours the label, where any other colour change makes a new one.
    bool applyingHue = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomComboBox)
};
} // namespace juce
