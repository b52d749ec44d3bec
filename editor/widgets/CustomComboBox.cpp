/*
 * Runs a combo box whose items live in a PopupMenu and whose shown text lives in a child label.
 * Choices made by key, wheel or menu end in setSelectedId, which updates the label, lastCurrentId
 * and the currentId Value and queues the notification that handleAsyncUpdate delivers. An item
 * counts as selected only while the label still shows its text, so typed text that differs reads
 * as no selection. The mouse, key and wheel handlers share menuActive with the popup methods,
 * which keeps a second menu from opening over the first.
 */
#include "editor/widgets/CustomComboBox.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SmallIndicators.h"

#include <cmath>

namespace juce
{
CustomComboBox::CustomComboBox(const String& componentName)
    : Component(componentName), noChoicesMessage(TRANS("(no choices)"))
{
    setRepaintsOnMouseActivity(true);
    // Builds the first label, which has to exist before the other methods run, as they use it
    // without a null check.
    lookAndFeelChanged();
    currentId.addListener(this);
}

CustomComboBox::~CustomComboBox()
{
    currentId.removeListener(this);
    // The menu's callback holds a SafePointer, so a result that arrives after the box is gone does
    // nothing.
    hidePopup();
    label.reset();
}

CustomComboBox::LookAndFeelMethods* CustomComboBox::getMethods()
{
    return dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel());
}

void CustomComboBox::setEditableText(bool isEditable)
{
    if (label->isEditableOnSingleClick() != isEditable || label->isEditableOnDoubleClick() != isEditable)
    {
        label->setEditable(isEditable, isEditable, false);
        labelEditableState = isEditable ? EditableState::editable : EditableState::notEditable;
        // While the text is not editable the box itself takes the focus, so that the arrow and
        // return keys reach keyPressed.
        setWantsKeyboardFocus(!isEditable);
        resized();
    }
}

bool CustomComboBox::isTextEditable() const noexcept
{
    return label->isEditable();
}

void CustomComboBox::setJustificationType(Justification justification)
{
    label->setJustificationType(justification);
}

Justification CustomComboBox::getJustificationType() const noexcept
{
    return label->getJustificationType();
}

void CustomComboBox::setTooltip(const String& newTooltip)
{
    SettableTooltipClient::setTooltip(newTooltip);
    label->setTooltip(newTooltip);
}

void CustomComboBox::addItem(const String& newItemText, int newItemId)
{
    // Id 0 stands for "nothing selected" and cannot belong to an item. The assertion acts in debug
    // builds only; the test below drops an empty text or id 0, but not a duplicate id, of which
    // getItemForId finds the first.
    jassert(newItemText.isNotEmpty() && newItemId != 0 && getItemForId(newItemId) == nullptr);
    if (newItemText.isNotEmpty() && newItemId != 0)
        currentMenu.addItem(newItemId, newItemText, true, false);
}

void CustomComboBox::addItemList(const StringArray& items, int firstItemId)
{
    // Ids run upward from firstItemId: three items from 10 get 10, 11 and 12. The range must be
    // free of 0 and of ids already in use.
    for (auto& item : items)
        currentMenu.addItem(firstItemId++, item);
}

void CustomComboBox::addSeparator()
{
    currentMenu.addSeparator();
}

void CustomComboBox::addSectionHeading(const String& headingName)
{
    jassert(headingName.isNotEmpty());
    if (headingName.isNotEmpty())
        currentMenu.addSectionHeader(headingName);
}

void CustomComboBox::setItemEnabled(int itemId, bool shouldBeEnabled)
{
    if (auto* item = getItemForId(itemId))
        item->isEnabled = shouldBeEnabled;
}

bool CustomComboBox::isItemEnabled(int itemId) const noexcept
{
    if (auto* item = getItemForId(itemId))
        return item->isEnabled;
    return false;
}

void CustomComboBox::changeItemText(int itemId, const String& newText)
{
    if (auto* item = getItemForId(itemId))
        item->text = newText;
    else
        jassertfalse;
}

void CustomComboBox::clear(NotificationType notification)
{
    currentMenu.clear();
    // Index -1 resolves to id 0, which empties the label. Editable text is left as it stands.
    if (!label->isEditable())
        setSelectedItemIndex(-1, notification);
}

PopupMenu::Item* CustomComboBox::getItemForId(int itemId) const noexcept
{
    // The search goes into submenus too. The pointer refers to the item inside currentMenu, so it
    // must not be kept across a change to the menu.
    if (itemId != 0)
        for (PopupMenu::MenuItemIterator iterator(currentMenu, true); iterator.next();)
            if (iterator.getItem().itemID == itemId)
                return &iterator.getItem();
    return nullptr;
}

PopupMenu::Item* CustomComboBox::getItemForIndex(int index) const noexcept
{
    int n = 0;
    // Separators and headings have id 0 and are not counted: with a heading, id 5, a separator and
    // id 7, index 1 is the item with id 7. indexOfItemId and getNumItems count the same way, so
    // their results fit together.
    for (PopupMenu::MenuItemIterator iterator(currentMenu, true); iterator.next();)
        if (iterator.getItem().itemID != 0 && n++ == index)
            return &iterator.getItem();
    return nullptr;
}

String CustomComboBox::shownTextOf(const PopupMenu::Item& item)
{
    // An item with no text of its own may carry a component that supplies it. The label then shows
    // that text, so comparisons with the label have to go through here and not through item.text.
    if (item.text.isEmpty())
        if (auto* source = dynamic_cast<const ItemTextSource*>(item.customComponent.get()))
            return source->getShownText();
    return item.text;
}

int CustomComboBox::getNumItems() const noexcept
{
    int n = 0;
    for (PopupMenu::MenuItemIterator iterator(currentMenu, true); iterator.next();)
        if (iterator.getItem().itemID != 0)
            ++n;
    return n;
}

String CustomComboBox::getItemText(int index) const
{
    if (auto* item = getItemForIndex(index))
        return item->text;
    return {};
}

int CustomComboBox::getItemId(int index) const noexcept
{
    if (auto* item = getItemForIndex(index))
        return item->itemID;
    return 0;
}

int CustomComboBox::indexOfItemId(int itemId) const noexcept
{
    if (itemId != 0)
    {
        int n = 0;
        for (PopupMenu::MenuItemIterator iterator(currentMenu, true); iterator.next();)
        {
            const auto id = iterator.getItem().itemID;
            if (id == itemId)
                return n;
            if (id != 0)
                ++n;
        }
    }
    return -1;
}

int CustomComboBox::getSelectedItemIndex() const
{
    auto index = indexOfItemId(currentId.getValue());
    const auto* item = getItemForIndex(index);
    // The id alone is not enough: the user may have typed over the label while currentId still
    // names the old item.
    if (item == nullptr || getText() != shownTextOf(*item))
        index = -1;
    return index;
}

void CustomComboBox::setSelectedItemIndex(int index, NotificationType notification)
{
    setSelectedId(getItemId(index), notification);
}

int CustomComboBox::getSelectedId() const noexcept
{
    if (auto* item = getItemForId(currentId.getValue()))
        if (getText() == shownTextOf(*item))
            return item->itemID;
    return 0;
}

void CustomComboBox::setSelectedId(int newItemId, NotificationType notification)
{
    auto* item = getItemForId(newItemId);
    String newItemText;
    // Reset ahead of the change test below, so that an item without a secondary text does not keep
    // the previous item's.
    secondaryText = {};
    if (item != nullptr)
    {
        newItemText = item->text;
        if (newItemText.isEmpty())
            if (auto* source = dynamic_cast<const ItemTextSource*>(item->customComponent.get()))
            {
                newItemText = source->getShownText();
                secondaryText = source->getSecondaryText();
            }
    }

    // The text is compared as well as the id, so choosing the same item again after its text was
    // typed over restores the label and notifies.
    if (lastCurrentId != newItemId || label->getText() != newItemText)
    {
        label->setText(newItemText, dontSendNotification);
        // valueChanged compares this with currentId; setting both keeps a change made here from
        // being handled a second time.
        lastCurrentId = newItemId;
        currentId = newItemId;
        repaint();
        sendChange(notification);
    }
}

bool CustomComboBox::selectIfEnabled(int index)
{
    if (auto* item = getItemForIndex(index))
        if (item->isEnabled)
        {
            setSelectedItemIndex(index);
            return true;
        }
    return false;
}

bool CustomComboBox::nudgeSelectedItem(int delta)
{
    // Moves in strides of delta past disabled items: from index 1 with delta 1 and item 2
    // disabled, it selects 3. With nothing selected the index is -1, so delta 1 starts at item 0
    // and delta -1 ends at once. Delta must not be 0, or the loop would stay on a disabled item.
    for (int i = getSelectedItemIndex() + delta; isPositiveAndBelow(i, getNumItems()); i += delta)
        if (selectIfEnabled(i))
            return true;
    return false;
}

void CustomComboBox::valueChanged(Value&)
{
    // Only a change made to currentId from elsewhere differs from lastCurrentId here, for instance
    // through another Value that refers to it.
    if (lastCurrentId != static_cast<int>(currentId.getValue()))
        setSelectedId(currentId.getValue());
}

String CustomComboBox::getText() const
{
    return label->getText();
}

void CustomComboBox::setText(const String& newText, NotificationType notification)
{
    for (PopupMenu::MenuItemIterator iterator(currentMenu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        if (item.itemID != 0 && item.text == newText)
        {
            setSelectedId(item.itemID, notification);
            return;
        }
    }

    // No item has this text, so it stands as free text with nothing selected. Listeners are told
    // only if the text differs.
    lastCurrentId = 0;
    currentId = 0;
    repaint();
    if (label->getText() != newText)
    {
        label->setText(newText, dontSendNotification);
        sendChange(notification);
    }
}

void CustomComboBox::showEditor()
{
    jassert(isTextEditable());
    label->showEditor();
}

void CustomComboBox::setTextWhenNothingSelected(const String& newMessage)
{
    if (textWhenNothingSelected != newMessage)
    {
        textWhenNothingSelected = newMessage;
        repaint();
    }
}

void CustomComboBox::setTextWhenNoChoicesAvailable(const String& newMessage)
{
    noChoicesMessage = newMessage;
}

void CustomComboBox::paint(Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<linqora::widgets::LookAndFeelVostrel*>(&getLookAndFeel());
    if (lookAndFeel == nullptr)
        return;

    const auto textColour = lookAndFeel->getHueColours(jmin(hue, 17)).bright;
    // setColour can call colourChanged, which normally rebuilds the label through
    // lookAndFeelChanged. The flag limits it to recolouring, so the label is not replaced in the
    // middle of painting.
    applyingHue = true;
    setColour(ComboBox::textColourId, textColour);
    applyingHue = false;
    label->setColour(linqora::widgets::smallLabelTextColourId, textColour);

    // The button takes the space right of the label: in a box 100 wide with a label ending at 80,
    // it starts at 80 and is 20 wide.
    lookAndFeel->drawComboBox(g, getWidth(), getHeight(), isButtonDown, label->getRight(), 0,
                              getWidth() - label->getRight(), getHeight(), *this);

    if (textWhenNothingSelected.isNotEmpty() && label->getText().isEmpty() && !label->isBeingEdited())
    {
        auto area = label->getBounds();
        // A label 60 wide leaves 51 for the message; one narrower than 10 leaves no room and the
        // width becomes 0.
        area = area.withTrimmedLeft(jmin(9, area.getWidth()));
        if (label->getWidth() < 10)
            area.setWidth(0);
        g.setColour(textColour);
        g.setFont(lookAndFeel->getPopupMenuFont().withPointHeight(lookAndFeel->fontPointHeight));
        g.drawText(textWhenNothingSelected, area, Justification::centredLeft, true);
    }

    if (secondaryText.isNotEmpty())
    {
        constexpr float kDim = 0.71428573f;
        // The colour channels are scaled and alpha is kept: a channel of 0.7 becomes 0.5.
        const auto dimmed = Colour::fromFloatRGBA(textColour.getFloatRed() * kDim, textColour.getFloatGreen() * kDim,
                                                  textColour.getFloatBlue() * kDim, textColour.getFloatAlpha());
        g.setColour(dimmed);
        g.setFont(Font("Grotesk Text 55", 10.0f, Font::plain).withPointHeight(lookAndFeel->fontPointHeight));
        const auto area = label->getBounds().reduced(2, 1);
        const auto lineHeight = label->getFont().getHeight();
        const auto labelHeight = static_cast<float>(label->getHeight());
        // A label 40 high with a line height of 16 allows 2 lines. At least one is allowed, and a
        // zero line height is not divided by.
        const int lines = lineHeight > 0.0f ? jmax(1, static_cast<int>(labelHeight / lineHeight)) : 1;
        g.drawFittedText(secondaryText, area, Justification::centredRight, lines);
    }
}

void CustomComboBox::resized()
{
    // The constructor gets here through lookAndFeelChanged while the size is still zero, and
    // nothing is laid out then.
    if (getHeight() > 0 && getWidth() > 0)
        if (auto* methods = getMethods())
            methods->positionComboBoxText(*this, *label);
}

void CustomComboBox::colourChanged()
{
    if (applyingHue)
    {
        label->setColour(Label::textColourId, findColour(ComboBox::textColourId));
        label->setColour(TextEditor::textColourId, findColour(ComboBox::textColourId));
        return;
    }
    lookAndFeelChanged();
}

void CustomComboBox::lookAndFeelChanged()
{
    repaint();
    {
        auto* methods = getMethods();
        std::unique_ptr<Label> newLabel(methods != nullptr ? methods->createComboBoxTextBox(*this) : new Label());
        if (label != nullptr)
        {
            // The new label takes over the state the old one held, since the text and its
            // editability are stored nowhere else in full.
            newLabel->setEditable(label->isEditable());
            newLabel->setJustificationType(label->getJustificationType());
            newLabel->setTooltip(label->getTooltip());
            newLabel->setText(label->getText(), dontSendNotification);
        }
        // After the swap newLabel owns the old label and deletes it at the end of this block,
        // before the new one becomes a child.
        std::swap(label, newLabel);
    }

    addAndMakeVisible(label.get());

    const auto newState = label->isEditable() ? EditableState::editable : EditableState::notEditable;
    // The focus setting is touched only when editability changed, so an owner's own choice
    // survives a mere change of look-and-feel.
    if (newState != labelEditableState)
    {
        labelEditableState = newState;
        setWantsKeyboardFocus(labelEditableState == EditableState::notEditable);
    }

    // Belongs to the label and so is set again for each new one. Typed text reaches the listeners
    // by the same queued update as a selection.
    label->onTextChange = [this] { triggerAsyncUpdate(); };
    // Clicks on the label also arrive at the box's mouse handlers, with the label as
    // eventComponent.
    label->addMouseListener(this, false);

    label->setColour(Label::backgroundColourId, Colours::transparentBlack);
    label->setColour(Label::textColourId, findColour(ComboBox::textColourId));
    label->setColour(TextEditor::textColourId, findColour(ComboBox::textColourId));
    label->setColour(TextEditor::backgroundColourId, Colours::transparentBlack);
    label->setColour(TextEditor::highlightColourId, findColour(TextEditor::highlightColourId));
    label->setColour(TextEditor::outlineColourId, Colours::transparentBlack);

    resized();
}

bool CustomComboBox::keyPressed(const KeyPress& key)
{
    if (key == KeyPress::upKey || key == KeyPress::leftKey)
    {
        // The key counts as handled even when no further item can be selected, so it does not
        // travel on to the parent.
        nudgeSelectedItem(-1);
        return true;
    }
    if (key == KeyPress::downKey || key == KeyPress::rightKey)
    {
        nudgeSelectedItem(1);
        return true;
    }
    if (key == KeyPress::returnKey)
    {
        showPopupIfNotActive();
        return true;
    }
    return false;
}

bool CustomComboBox::keyStateChanged(bool isKeyDown)
{
    // Claims presses while an arrow key is down, so the parent does not react to keys that
    // keyPressed uses.
    return isKeyDown
           && (KeyPress::isKeyCurrentlyDown(KeyPress::upKey) || KeyPress::isKeyCurrentlyDown(KeyPress::leftKey)
               || KeyPress::isKeyCurrentlyDown(KeyPress::downKey) || KeyPress::isKeyCurrentlyDown(KeyPress::rightKey));
}

void CustomComboBox::showPopupIfNotActive()
{
    if (!menuActive)
    {
        // Set now and not when the menu appears: the press, drag and release of one click can each
        // get here before the queued call runs, and only the first may queue it.
        menuActive = true;
        // The event that got here may be the one that closes another pop-up:
        // opening on the next turn of the loop lets that one go first.
        MessageManager::callAsync([safe = SafePointer<CustomComboBox>{this}]() mutable {
            if (safe != nullptr)
                safe->showPopup();
        });
        repaint();
    }
}

void CustomComboBox::hidePopup()
{
    if (menuActive)
    {
        menuActive = false;
        // Closes the open JUCE menus of the whole application, not just this box's; the menuActive
        // test keeps an idle box from doing so.
        PopupMenu::dismissAllActiveMenus();
        repaint();
    }
}

void CustomComboBox::showPopup()
{
    menuActive = true;

    // Ticks and the placeholder go into a copy, so currentMenu keeps just the items that were
    // added.
    auto menu = currentMenu;
    const auto selectedId = getSelectedId();
    if (menu.getNumItems() > 0)
    {
        for (PopupMenu::MenuItemIterator iterator(menu, true); iterator.next();)
        {
            auto& item = iterator.getItem();
            if (item.itemID != 0)
                item.isTicked = item.itemID == selectedId;
            if (auto* italic = dynamic_cast<linqora::widgets::ItalicComponent*>(item.customComponent.get()))
                italic->isCurrent = item.itemID != 0 && item.itemID == selectedId;
            if (auto* custom = item.customComponent.get())
            {
                // The copy shares its custom components with currentMenu, so a highlight left from
                // the last opening has to be cleared.
                custom->setHighlighted(false);
                custom->repaint();
            }
        }
    }
    else
    {
        // Disabled, so its id 1 cannot come back as a choice.
        menu.addItem(1, noChoicesMessage, false, false);
    }

    menu.setLookAndFeel(&getLookAndFeel());
    const auto options = PopupMenu::Options()
                             .withTargetComponent(this)
                             .withItemThatMustBeVisible(selectedId)
                             .withInitiallySelectedItem(selectedId)
                             .withMinimumWidth(getWidth())
                             .withMaximumNumColumns(1)
                             .withStandardItemHeight(label->getHeight());
    menu.showMenuAsync(options, [safe = SafePointer<CustomComboBox>{this}](int result) {
        if (safe == nullptr)
            return;
        // Clears menuActive whether or not something was chosen, so the box can open again. A
        // result of 0 means the menu closed without a choice, and the selection stays.
        safe->hidePopup();
        if (result != 0)
            safe->setSelectedId(result);
    });
}

void CustomComboBox::mouseDown(const MouseEvent& e)
{
    // Auto-repeat keeps mouseDrag coming while the button is held, first after 300 ms and then, as
    // set there, every 50 ms.
    beginDragAutoRepeat(300);
    isButtonDown = isEnabled() && !e.mods.isPopupMenu();
    // A press on editable text is left to the label for editing; a press elsewhere opens the menu.
    if (isButtonDown && (e.eventComponent == this || !label->isEditable()))
        showPopupIfNotActive();
}

void CustomComboBox::mouseDrag(const MouseEvent& e)
{
    beginDragAutoRepeat(50);
    if (isButtonDown && e.mouseWasDraggedSinceMouseDown())
        showPopupIfNotActive();
}

void CustomComboBox::mouseUp(const MouseEvent& e2)
{
    if (isButtonDown)
    {
        isButtonDown = false;
        repaint();
        // An event from the label is in the label's coordinates and must be converted before the
        // hit test on the box.
        const auto e = e2.getEventRelativeTo(this);
        if (reallyContains(e.getPosition(), true) && (e2.eventComponent == this || !label->isEditable()))
            showPopupIfNotActive();
    }
}

void CustomComboBox::mouseWheelMove(const MouseEvent& e, const MouseWheelDetails& wheel)
{
    if (!menuActive && scrollWheelEnabled && e.eventComponent == this && wheel.deltaY != 0.0f)
    {
        // Whole steps of the running sum, not a sum that must pass 1: a
        // quarter-step wheel moves on its fourth notch.
        const auto before = static_cast<int>(mouseWheelAccumulator);
        mouseWheelAccumulator += wheel.deltaY * 5.0f;
        // Turning up lowers the index: from a sum of 0, a deltaY of 0.3 gives 1.5, so steps is 0 -
        // 1 = -1 and the previous item is tried. The cast cuts toward zero, so going from 0.9 to
        // -0.9 makes no step.
        const auto steps = before - static_cast<int>(mouseWheelAccumulator);
        if (steps != 0)
            nudgeSelectedItem(steps);
        return;
    }
    Component::mouseWheelMove(e, wheel);
}

void CustomComboBox::handleAsyncUpdate()
{
    // A listener may delete the box; the checker then stops the calls to the rest.
    Component::BailOutChecker checker(this);
    listeners.callChecked(checker, [this](Listener& l) { l.comboBoxChanged(this); });
}

void CustomComboBox::sendChange(NotificationType notification)
{
    // Several changes before the message loop runs merge into one callback. The synchronous kind
    // also queues first, and handleUpdateNowIfNeeded then delivers it at once.
    if (notification != dontSendNotification)
        triggerAsyncUpdate();
    if (notification == sendNotificationSync)
        handleUpdateNowIfNeeded();
}
} // namespace juce
