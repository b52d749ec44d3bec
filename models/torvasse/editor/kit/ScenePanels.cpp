/*
 * Lets the user trigger scenes, set performance macros and edit the parameter assignments behind
 * both. AssignmentPanel holds the common part: edit buttons that choose which setup the table
 * shows, and two commands that change the setup object and then call transmit, which each derived
 * panel directs to its own kind of setup. The derived panels add the grid of main buttons and
 * exchange their values with the kit through the listener base. At most one edit button and one
 * scene button stay on after a click, and -1 stands for none in both cases.
 */
#include "models/torvasse/editor/kit/ScenePanels.h"

#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
constexpr juce::uint32 kOutline = 0xff656565;
constexpr juce::uint32 kSliderBar = 0xff787878;
constexpr juce::uint32 kThumbShadow = 0xff1f1f1f;
constexpr int kNoScene = -1;
} // namespace

// --- shared -----------------------------------------------------------------

AssignmentPanel::AssignmentPanel(TorvasseAudioProcessor& processor, Torvasse::AssignmentSetup& assignments,
                                 AssignmentTable& assignmentTable, const juce::String& clearTip,
                                 const juce::String& addTip, const juce::String& editTip)
    : Listener(processor, &processor.getKit(), {}), clearAllButton("Clear All", clearTip),
      addEmptyButton("Add Empty", addTip), kit(&processor.getKit()), setup(assignments), table(assignmentTable)
{
    // table refers to a member of the derived panel that is not constructed yet while this
    // constructor runs, so it may be stored here but not used.
    clearAllButton.onClick = [this] { clearAll(); };
    addAndMakeVisible(clearAllButton);
    addEmptyButton.onClick = [this] { addEmpty(); };
    addAndMakeVisible(addEmptyButton);
    for (int i = 0; i < kSetups; ++i)
    {
        // Buttons are numbered from 1 on screen, while the handlers and the assignments count from
        // 0.
        auto button = std::make_unique<EditButton>(i + 1);
        button->setOpaque(false);
        button->setTooltip(editTip);
        button->onClick = [this, i] { editClicked(i); };
        editButtons.push_back(std::move(button));
    }
    // Nothing is being edited at first, so an empty assignment would have no setup to belong to.
    addEmptyButton.setEnabled(false);
    setup.addChangeListener(this);
}

AssignmentPanel::~AssignmentPanel() { setup.removeChangeListener(this); }

// The derived constructors call this after adding the main button of the same index, so that the
// edit button lies on top of it and receives the clicks in its corner.
void AssignmentPanel::showEditButton(int index) { addAndMakeVisible(*editButtons[static_cast<size_t>(index)]); }

// Returns the index of the setup being edited, or -1. The toggle states are the only record of it,
// and editClicked keeps at most one of them on.
int AssignmentPanel::editedIndex() const
{
    for (int i = kSetups - 1; i >= 0; --i)
        if (editButtons[static_cast<size_t>(i)]->getToggleState())
            return i;
    return -1;
}

void AssignmentPanel::updateAddEmpty()
{
    // The limit counts the assignments of all setups together, not just those of the edited one.
    const bool room = static_cast<int>(setup.getAssignments().size()) < kMaxAssignments;
    addEmptyButton.setEnabled(editedIndex() >= 0 && room);
}

void AssignmentPanel::changeListenerCallback(foundation::SafeChangeBroadcaster*) { updateAddEmpty(); }

void AssignmentPanel::editClicked(int index)
{
    // The clicked button's state is read before the loop clears them all, then put back. A click
    // that switched it off therefore leaves none on and ends editing.
    const bool editing = editButtons[static_cast<size_t>(index)]->getToggleState();
    for (auto& button : editButtons)
        button->setToggleState(false, juce::dontSendNotification);
    editButtons[static_cast<size_t>(index)]->setToggleState(editing, juce::dontSendNotification);
    updateAddEmpty();
    // The filter is set before the two refresh calls so that they work with the new choice; -1
    // selects no single setup.
    table.filterIndex = editing ? index : -1;
    table.refreshRows();
    table.updateContent();
}

void AssignmentPanel::clearAll()
{
    // Removes the assignments of all setups, whichever one is being edited, and then sends the
    // emptied setup.
    setup.clearAssignments();
    transmit();
}

void AssignmentPanel::addEmpty()
{
    const int index = editedIndex();
    // Repeats the conditions of updateAddEmpty, so the limit holds even if the button's state lags
    // behind the setup.
    if (index < 0 || static_cast<int>(setup.getAssignments().size()) >= kMaxAssignments)
        return;
    // The new entry carries the edited index in its first field and zeros in the rest.
    setup.addAssignment({index, 0, 0, 0});
    transmit();
    updateAddEmpty();
}

void AssignmentPanel::resized()
{
    const int a = std::max(getWidth() - 16, 0);
    const int b = std::max(getHeight() - 16, 0);
    // The right column with the table and commands gets its width first; the grid has to manage
    // with what is left.
    const int r = std::min(a, kRightColumn);
    const int l = a - r;
    const int bottom = std::min(b, 24);
    juce::Rectangle<int> commands(8 + l, 8 + b - bottom, r, bottom);
    // Cells are cut from the right, so Add Empty sits at the edge with Clear All to its left.
    addEmptyButton.setBounds(commands.removeFromRight(std::min(commands.getWidth(), kCommandWidth)).reduced(2));
    clearAllButton.setBounds(commands.removeFromRight(std::min(commands.getWidth(), kCommandWidth)).reduced(2));
    table.setBounds(8 + l, 8, r, b - bottom);

    const auto grid = gridArea(l, b);
    auto rows = grid;
    const int rowHeight = grid.getHeight() / 3;
    const int columnWidth = grid.getWidth() / 4;
    for (int row = 0; row < 3; ++row)
    {
        // Rows are cut from the bottom, so index 0 is at the bottom left and 11 at the top right;
        // index 5 is the second button of the middle row. Both button lists must hold at least 12
        // entries.
        auto cells = rows.removeFromBottom(std::min(rowHeight, rows.getHeight()));
        for (int column = 0; column < 4; ++column)
        {
            const int index = row * 4 + column;
            const auto button = cells.removeFromLeft(std::min(columnWidth, cells.getWidth())).reduced(2);
            gridButton(index).setBounds(button);
            const int size = std::min(kEditSize, button.getWidth());
            const int height = std::min(kEditSize, button.getHeight());
            // The edit button covers the top right corner of its main button and shrinks with it.
            editButtons[static_cast<size_t>(index)]->setBounds(button.getRight() - size, button.getY(), size,
                                                              height);
        }
    }
}

// --- scenes -----------------------------------------------------------------

ScenePanel::ScenePanel(TorvasseAudioProcessor& processor)
    : AssignmentPanel(processor, processor.getKit().getSceneSetup(), sceneTable,
                      "Click here to clear all Scenes.", "Click here to add a parameter to the Scene.",
                      "Click to edit the parameters this Scene macro is composed of."),
      sceneTable(processor)
{
    addAndMakeVisible(sceneTable);
    for (int i = 0; i < kSetups; ++i)
    {
        auto button = std::make_unique<SceneButton>(i + 1);
        button->setTooltip(juce::translate("Click to activate/deactivate Scene. A Scene enables instant activation "
                                           "of a number of pre-set parameter values. No more than one Scene may be "
                                           "activated at a time."));
        button->onClick = [this, i] { sceneClicked(i); };
        addAndMakeVisible(*button);
        sceneButtons.push_back(std::move(button));
        showEditButton(i);
    }
    bindParameters();
    addEmptyButton.setEnabled(false);
}

ScenePanel::~ScenePanel() = default;

void ScenePanel::bindParameters()
{
    activeSceneId = Kit_ActiveScene;
    addParameterIds({activeSceneId});
}

void ScenePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (! id.isValid() || id != activeSceneId)
        return;
    // The value is a plain index, not shifted by 8. One that matches no button, such as -1,
    // switches them all off.
    for (int i = 0; i < kSetups; ++i)
        sceneButtons[static_cast<size_t>(i)]->setToggleState(i == value, juce::dontSendNotification);
}

void ScenePanel::sceneClicked(int index)
{
    // If scene index 2 is on and index 4 is clicked on, all are cleared, 4 is set again and 4 is
    // sent. Clicking 4 once more leaves none on and sends -1.
    const bool on = sceneButtons[static_cast<size_t>(index)]->getToggleState();
    for (auto& button : sceneButtons)
        button->setToggleState(false, juce::dontSendNotification);
    sceneButtons[static_cast<size_t>(index)]->setToggleState(on, juce::dontSendNotification);
    setValueFromGui(activeSceneId, on ? index : kNoScene);
}

// Called by the base class after Clear All and Add Empty have changed the scene setup.
bool ScenePanel::transmit() { return kit->transmitSceneSetup(); }

// --- performance macros -------------------------------------------------------

PerformancePanel::PerformanceButton::PerformanceSlider::PerformanceSlider()
    : juce::Slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setRange(0.0, 127.0);
}

void PerformancePanel::PerformanceButton::PerformanceSlider::setMouseWheelChangesValue(bool enabled)
{
    setScrollWheelEnabled(enabled);
}

void PerformancePanel::PerformanceButton::PerformanceSlider::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The range starts at 0, so value over maximum is the fraction of the travel.
    const double p = getValue() / getMaximum();
    g.setColour(juce::Colour(kSliderBar));
    g.fillRect((w - 4) / 2, 0, 4, h);
    if (h < 8)
        return;
    // The thumb is 8 high, so its travel is h - 8. At a height of 108, value 0 puts it at y = 100,
    // 63.5 at 50 and 127 at 0.
    const int y = h - 8 - static_cast<int>((h - 8) * p);
    const int x = (w - 8) / 2;
    g.setColour(juce::Colour(kThumbShadow));
    g.fillRect(x - 2, y - 2, 12, 12);
    g.setColour(juce::Colour(kSliderBar));
    g.fillRect(x, y, 8, 8);
}

PerformancePanel::PerformanceButton::PerformanceButton(TorvasseAudioProcessor& processor)
    : Listener(processor, &processor.getKit(), {})
{
    slider.setTooltip(juce::translate("Change to edit the performance value."));
    // The fraction of a dragged value goes along in the low 8 bits.
    slider.onValueChange = [this] { setValueFromGui(valueId, static_cast<int>(slider.getValue() * 256.0)); };
    addAndMakeVisible(slider);
    setOpaque(true);
}

void PerformancePanel::PerformanceButton::bindParameters(const juce::Identifier& id)
{
    // The id has to be known before registration, since valueChanged drops reports for other ids.
    valueId = id;
    addParameterIds({valueId});
}

void PerformancePanel::PerformanceButton::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                                       int value)
{
    // A drag to 64.5 is sent as 16512, and that value shows as 64 when reported back. Not
    // notifying keeps the report from being sent out again.
    if (id.isValid() && id == valueId)
        slider.setValue(value >> 8, juce::dontSendNotification);
}

void PerformancePanel::PerformanceButton::paint(juce::Graphics& g)
{
    // The button is opaque, so the corners outside the rounded outline must be filled too.
    g.fillAll(findColour(kBackgroundColourId));
    g.setColour(juce::Colour(kOutline));
    g.drawRoundedRectangle(juce::Rectangle<float>(2.0f, 2.0f, static_cast<float>(std::max(getWidth() - 4, 0)),
                                                  static_cast<float>(std::max(getHeight() - 4, 0))),
                           4.0f, 2.0f);
}

void PerformancePanel::PerformanceButton::resized()
{
    slider.setBounds(8, 8, std::min(getWidth(), 20), std::max(getHeight() - 16, 0));
}

PerformancePanel::PerformancePanel(TorvasseAudioProcessor& processor)
    : AssignmentPanel(processor, processor.getKit().getPerformanceSetup(), performanceTable,
                      "Click here to clear all Performance macros.",
                      "Click here to add an assignable Performance parameter.",
                      "Click to edit the parameters this Performance macro is composed of."),
      performanceTable(processor)
{
    addAndMakeVisible(performanceTable);
    // All the sliders refer to this one preference value for their mouse wheel behaviour.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    std::vector<juce::Identifier> ids;
    for (int i = 0; i < kSetups; ++i)
    {
        auto button = std::make_unique<PerformanceButton>(processor);
        button->setComponentID(juce::String(i));
        button->setTooltip(juce::translate("Sets Performance macro depth."));
        button->slider.referToValue(wheel);
        const auto& id = Torvasse::Kit::getPerformanceValueIdentifier(i);
        button->bindParameters(id);
        ids.push_back(id);
        addAndMakeVisible(*button);
        performanceButtons.push_back(std::move(button));
        showEditButton(i);
    }
    // The panel also listens to the ids of all its buttons, registered together once the buttons
    // exist.
    addParameterIds(ids);
    addEmptyButton.setEnabled(false);
}

PerformancePanel::~PerformancePanel() = default;

void PerformancePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Finds the button by its id and sets the same shifted value as the button's own listener, so
    // the order of the two reports does not matter.
    for (auto& button : performanceButtons)
        if (id.isValid() && id == button->valueId)
            button->slider.setValue(value >> 8, juce::dontSendNotification);
}

// The counterpart of the scene panel's transmit, for the performance setup.
bool PerformancePanel::transmit() { return kit->transmitPerformanceSetup(); }
} // namespace linqora::torvasse
