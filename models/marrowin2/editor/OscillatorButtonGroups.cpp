/*
 * Keeps one button of a group lit and reports the user's picks. The base group builds the buttons
 * and holds the selected index; the subclasses supply the texts and place the buttons by that
 * index. The index moves in two ways: setSelectedIndex() changes it silently, while
 * buttonClicked() changes it and then calls the listeners, so a value set from outside does not
 * come back as a user's pick.
 */
#include "models/marrowin2/editor/OscillatorButtonGroups.h"

#include "editor/widgets/LineLayout.h"

#include <algorithm>
#include <array>

namespace linqora::marrowin2::gui_widgets
{
namespace
{
// One number serves every group, since a JUCE radio group reaches only buttons with the same
// parent.
constexpr int kRadioGroup = 1;
using vostrel::SliceItem;
using vostrel::internal::Orientation;
} // namespace

TextButtonGroup::TextButtonGroup(std::initializer_list<const char*> texts, juce::Justification justification)
{
    for (const char* text : texts)
    {
        auto& button = *buttons.emplace_back(std::make_unique<widgets::ColorfulActionButton>(text, juce::String()));
        button.justification = justification.getFlags();
        addAndMakeVisible(button);
        button.addListener(this);
        // Toggleable, not toggled by a click: the group's click handler sets
        // the states itself, so that a click reaches the listeners once.
        button.setRadioGroupId(kRadioGroup, juce::sendNotification);
    }
    // Matches the initial selectedIndex of 0. At least one text is needed, as front() of an empty
    // list is undefined.
    buttons.front()->setToggleState(true, juce::dontSendNotification);
}

void TextButtonGroup::setSelectedIndex(int index)
{
    // Off before on: if the index has not changed, the other order would leave the button off.
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    // An index out of range lands on the nearest button: with three buttons 7 gives 2 and -1 gives
    // 0.
    selectedIndex = std::clamp(index, 0, getNumButtons() - 1);
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(true, juce::dontSendNotification);
    repaint();
}

void TextButtonGroup::addListener(Listener* listener)
{
    // Listeners are not owned, and duplicates are not filtered: one added twice is called twice,
    // until removeListener() drops both entries.
    listeners.push_back(listener);
}

void TextButtonGroup::removeListener(Listener* listener)
{
    std::erase(listeners, listener);
}

void TextButtonGroup::buttonClicked(juce::Button* button)
{
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.get() == button; });
    if (found == buttons.end())
        return;
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    button->setToggleState(true, juce::dontSendNotification);
    selectedIndex = static_cast<int>(found - buttons.begin());
    // A copy is walked, so a listener may add or remove listeners in its callback. One removed
    // meanwhile is still called and has to live until the round ends.
    const auto current = listeners;
    for (auto* listener : current)
        listener->selectionChanged(*this);
}

NoiseTypeComponent::NoiseTypeComponent() : TextButtonGroup({"GRAIN", "TUNED", "S&H"}, juce::Justification::centred) {}

void NoiseTypeComponent::resized()
{
    const juce::Rectangle<int> band(0, (getHeight() - kBandHeight) / 2, getWidth(), kBandHeight);
    constexpr SliceItem row{1, SliceItem::proportional};
    std::array<juce::Rectangle<int>, 3> rows;
    vostrel::splitRectangle(band, std::array{row, row, row}, rows, Orientation::vertical, kGap);
    for (size_t i = 0; i < rows.size(); ++i)
        buttons[i]->setBounds(rows[i]);
}

OscillatorModComponent::OscillatorModComponent()
    : TextButtonGroup({"OFF", "Ring Mod", "Ring Mod (Fixed)", "Hard Sync"}, juce::Justification::left)
{
}

void OscillatorModComponent::resized()
{
    std::array<juce::Rectangle<int>, 2> columns;
    vostrel::layoutSlicesAlong(Orientation::horizontal, getLocalBounds(),
                               std::array{SliceItem{kLeftWeight, SliceItem::proportional},
                                          SliceItem{kRightWeight, SliceItem::proportional}},
                               columns);
    constexpr SliceItem half{1, SliceItem::proportional};
    std::array<juce::Rectangle<int>, 2> left;
    std::array<juce::Rectangle<int>, 2> right;
    vostrel::layoutSlicesAlong(Orientation::vertical, columns[0], std::array{half, half}, left);
    vostrel::layoutSlicesAlong(Orientation::vertical, columns[1], std::array{half, half}, right);
    // The index order is not the reading order: 3 stands below 0, while 1 and 2 fill the right
    // column.
    buttons[0]->setBounds(left[0]);
    buttons[3]->setBounds(left[1]);
    buttons[1]->setBounds(right[0]);
    buttons[2]->setBounds(right[1]);
}

OscillatorPhaseResetComponent::OscillatorPhaseResetComponent()
    : TextButtonGroup({"OFF", "ON", "RANDOM"}, juce::Justification::centred)
{
}

void OscillatorPhaseResetComponent::resized()
{
    const juce::Rectangle<int> area(kInset, 0, std::max(0, getWidth() - 2 * kInset), getHeight());
    std::array<juce::Rectangle<int>, 3> columns;
    vostrel::splitRectangle(area,
                            std::array{SliceItem{3, SliceItem::proportional}, SliceItem{2, SliceItem::proportional},
                                       SliceItem{6, SliceItem::proportional}},
                            columns, Orientation::horizontal, kGap);
    for (size_t i = 0; i < columns.size(); ++i)
        buttons[i]->setBounds(columns[i]);
}
} // namespace linqora::marrowin2::gui_widgets
