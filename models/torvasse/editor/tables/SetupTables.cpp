/*
 * Shows a scene or performance setup as table rows whose cells are live controls, and writes edits
 * back to it. refreshRows copies the setup into rows, and updateContent then has the table refresh
 * its cells through refreshComponentForCell, which stores the row number in each box and knob as
 * its component ID. An edit finds its row by that ID and uses the row's index, track and parameter
 * as the key to the entry in the setup. Box and knob edits change the entry under the setup's
 * lock, send the setup and copy it again; a deletion leaves the copying to the change message.
 */
#include "models/torvasse/editor/tables/SetupTables.h"

#include "foundation/VostrelLogger.h"
#include "models/torvasse/editor/tables/ParameterCategories.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::torvasse
{
namespace
{
// Stored values count in 1/256 of a knob step, so reading one back drops its low eight bits.
constexpr int kValueShift = 8;
constexpr int kLastIndex = AssignmentIndexComponent::kSquares - 1;
constexpr int kNoValueLabel = juce::Justification::right;

struct Column
{
    int id;
    int width;
};
// The widths add up to 288 pixels. The constructor passes each one as minimum and maximum too,
// which keeps the columns fixed.
constexpr Column kColumns[] = {{AssignmentTable::indexColumn, 38},
                               {AssignmentTable::trackColumn, 74},
                               {AssignmentTable::parameterColumn, 132},
                               {AssignmentTable::valueColumn, 44}};

// Thirteen names, tracks 0 to 12, with the FX track last. The position in the array is the track
// number.
const juce::StringArray& trackItemTexts()
{
    static const juce::StringArray texts = [] {
        juce::StringArray built;
        for (int track = 0; track <= AssignmentTable::kFxTrack; ++track)
            built.add(Torvasse::getTrackName(track));
        return built;
    }();
    return texts;
}

// The id a box holds, whether or not its menu has that item now.
int heldId(juce::ComboBox& box) { return static_cast<int>(box.getSelectedIdAsValue().getValue()); }
} // namespace

// addAndMakeVisible takes no ownership, so the shared pointer is what keeps the child alive as
// long as its frame. A null content leaves an empty frame.
ConstrainedComponent::ConstrainedComponent(std::shared_ptr<juce::Component> c) : content(std::move(c))
{
    if (content != nullptr)
        addAndMakeVisible(*content);
}

void ConstrainedComponent::resized()
{
    // A frame of 74 x 32 gives the content 66 x 24 at (4, 4). Below 8 pixels the size stops at 0
    // instead of going negative.
    if (content != nullptr)
        content->setBounds(margin, margin, std::max(0, getWidth() - 2 * margin), std::max(0, getHeight() - 2 * margin));
}

// Not opaque, so the row's background shows between the squares.
AssignmentIndexComponent::AssignmentIndexComponent(juce::Colour h) : highlight(h) { setOpaque(false); }

std::array<juce::Rectangle<float>, AssignmentIndexComponent::kSquares>
AssignmentIndexComponent::squareBounds(float width, float height)
{
    // The smaller pitch wins, which keeps the squares square. A cell of 38 x 32 gives min(9.6,
    // 9.5) = 9.5, and a side of 5.5 once a 2 pixel margin is taken off all round.
    const float s = std::min(0.3f * height, 0.25f * width);
    const float side = s - 4.0f;
    juce::Rectangle<float> grid((width - 4.0f * s) / 2.0f, (height - 3.0f * s) / 2.0f, 4.0f * s, 3.0f * s);
    std::array<juce::Rectangle<float>, kSquares> squares;
    int square = 0;
    for (int row = 0; row < 3; ++row)
    {
        // Lines are cut from the bottom, which puts square 0 at the lower left. In the 38 x 32
        // cell the grid is 28.5 high and two lines take 9.6 each; the min lets the top line take
        // the 9.3 that is left.
        auto line = grid.removeFromBottom(std::min(grid.getHeight(), 0.3f * height));
        for (int column = 0; column < 4; ++column)
        {
            const auto cell = line.removeFromLeft(std::min(line.getWidth(), 0.25f * width));
            // Centres the square within its cell's margin; in the 38 x 32 cell square 0 lands at x
            // 2, y 22.7.
            const float x = cell.getX() + 2.0f + (std::max(cell.getWidth() - 4.0f, 0.0f) - side) / 2.0f;
            const float y = cell.getY() + 2.0f + (std::max(cell.getHeight() - 4.0f, 0.0f) - side) / 2.0f;
            squares[static_cast<size_t>(square++)] = {x, y, side, side};
        }
    }
    return squares;
}

void AssignmentIndexComponent::paint(juce::Graphics& g)
{
    const auto squares = squareBounds(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    for (int square = 0; square < kSquares; ++square)
    {
        const auto& bounds = squares[static_cast<size_t>(square)];
        if (square == selectedIndex)
        {
            g.setColour(highlight);
            g.fillRoundedRectangle(bounds, 1.5f);
        }
        else
        {
            g.setColour(juce::Colour(kOutlineColour));
            g.drawRoundedRectangle(bounds, 1.0f, 1.0f);
        }
    }
}

AssignmentTable::AssignmentTable(TorvasseAudioProcessor& p, const Flavour& f)
    : juce::TableListBox({}, nullptr), flavour(f), processor(p)
{
    // The base was given no model because this object's TableListBoxModel part did not exist yet
    // when the base was constructed.
    setModel(this);
    for (const auto& column : kColumns)
    {
        const juce::String title = column.id == indexColumn   ? juce::String(flavour.indexTitle)
                                   : column.id == trackColumn ? juce::String("Track")
                                   : column.id == parameterColumn ? juce::String("Param")
                                                                  : juce::String(flavour.valueTitle);
        getHeader().addColumn(title, column.id, column.width, column.width, column.width,
                              juce::TableHeaderComponent::visible);
    }
    setOutlineThickness(0);
    setRowHeight(kRowHeight);
    updateContent();
    // Needs flavour and processor, which are already initialised here. filterIndex is still -1, so
    // the table starts with every assignment.
    refreshRows();
    updateContent();
    setup().addChangeListener(this);
}

AssignmentTable::~AssignmentTable()
{
    // Unregistered first, so that no change message reaches a table being taken apart.
    setup().removeChangeListener(this);
    // The cells go before this model does.
    rows.clear();
    setModel(nullptr);
}

// The choice goes by flavour and not by a virtual function, so it already works in the base
// constructor and still works in the destructor.
Torvasse::AssignmentSetup& AssignmentTable::setup() const
{
    auto& kit = processor.getKit();
    if (flavour.performance)
        return kit.getPerformanceSetup();
    return kit.getSceneSetup();
}

bool AssignmentTable::transmit() const
{
    auto& kit = processor.getKit();
    return flavour.performance ? kit.transmitPerformanceSetup() : kit.transmitSceneSetup();
}

void AssignmentTable::transmitOrLog() const
{
    if (! transmit())
        foundation::getGlobalLogger()->error(flavour.sendFailure);
}

void AssignmentTable::refreshRows()
{
    rows.clear();
    std::vector<Torvasse::Assignment> all;
    {
        // The lock is held only for the copy; filtering works on the local list.
        const juce::ScopedLock lock(setup().getLock());
        all = setup().getAssignments();
    }
    // With a filter the row number is a position in the filtered list, not in the setup, which is
    // why edits look entries up by key. Callers follow up with updateContent, since the number of
    // rows may have changed.
    for (const auto& assignment : all)
        if (filterIndex == -1 || assignment.index == filterIndex)
            rows.push_back(assignment);
}

// For a scene, 13824 >> 8 is 54, less 64 gives -10. The shift keeps the sign, so a stored depth of
// -32768 shows as -128.
int AssignmentTable::knobValueOf(int storedValue) const { return (storedValue >> kValueShift) - flavour.knobOffset; }

int AssignmentTable::storedValueOf(double knobValue) const
{
    // Fractions are cut towards zero, so 5.9 counts as 5 and -5.9 as -5. A scene's -10 becomes 54
    // x 256 = 13824. It multiplies because a depth may be negative, and shifting a negative number
    // left is undefined before C++20.
    return (static_cast<int>(std::trunc(knobValue)) + flavour.knobOffset) * (1 << kValueShift);
}

int AssignmentTable::getNumRows() { return static_cast<int>(rows.size()); }

void AssignmentTable::paintRowBackground(juce::Graphics& g, int, int width, int height, bool selected)
{
    // With true the lookup climbs to the parent components if the table has no such colour of its
    // own.
    g.setColour(selected ? juce::Colour(kSelectedRowColour) : findColour(kRowBackgroundColourId, true));
    g.fillRect(0, 0, width, height);
}

void AssignmentTable::paintCell(juce::Graphics&, int, int, int, int, bool)
{
    // Every column has a component of its own.
}

// Text without digits reads as 0, so a control must be given its ID before it can report a change.
int AssignmentTable::rowOf(const juce::Component& control) { return control.getComponentID().getIntValue(); }

std::unique_ptr<AssignmentIndexComponent> AssignmentTable::makeIndexComponent() const
{
    if (flavour.performance)
        return std::make_unique<PerformanceIdxComponent>();
    return std::make_unique<SceneIdxComponent>();
}

std::shared_ptr<juce::ComboBox> AssignmentTable::makeTrackBox()
{
    auto box = std::make_shared<juce::ComboBox>();
    const auto& texts = trackItemTexts();
    // Item ids are track + 1, because a ComboBox takes id 0 to mean that nothing is selected. The
    // FX track is therefore item 13.
    for (int k = 0; k < texts.size(); ++k)
        box->getRootMenu()->addItem(k + 1, texts[k], true, false);
    box->setWantsKeyboardFocus(false);
    box->addListener(this);
    return box;
}

bool AssignmentTable::noneIsTicked(int parameter) const
{
    // A stored 0 means no parameter in both tables; the performance table accepts 9999 for it as
    // well.
    return parameter == 0 || (flavour.performance && parameter == kNoneItem);
}

void AssignmentTable::fillParameterMenu(juce::PopupMenu& menu, const Torvasse::Assignment& row) const
{
    auto& kit = processor.getKit();
    const bool fx = row.track == kFxTrack;
    // A track number that is neither a sound's nor the FX track's is clamped to the nearest sound,
    // so the lookup stays in range.
    editor_core::MachineDataObject& data =
        fx ? static_cast<editor_core::MachineDataObject&>(kit.getFx())
           : kit.getSound(std::clamp(row.track, 0, Torvasse::Kit::kTracks - 1));
    menu.clear();
    menu.addItem(kNoneItem, "None", true, noneIsTicked(row.parameter));
    int machine = 0;
    // A sound whose machine cannot be read gets the menu of machine 0. The FX lists do not depend
    // on the machine.
    if (! fx && ! data.getValue(Sound_MachineType, machine))
        machine = 0;
    for (const int category : getParameterCategories(fx ? 3 : 1))
    {
        if (category == ParameterCategory::Empty)
            continue;
        const auto ids = getParameterCategoryIdentifiers(category, fx, machine);
        if (ids.empty() && ! flavour.keepsEmptyCategories)
            continue;
        juce::PopupMenu items;
        bool ticked = false;
        for (const auto& id : ids)
        {
            // Every listed identifier is declared on its track's object; one
            // that is not has no number to store and is left out.
            const auto info = data.getParameterInfo(id);
            if (! info)
                continue;
            // The item id is the destination number, the same number an assignment stores, so
            // comboBoxChanged can store a chosen id unchanged.
            const bool isRows = info->destinationNumber == row.parameter;
            ticked = ticked || isRows;
            items.addItem(info->destinationNumber, data.getParameterName(id), true, isRows);
        }
        const bool hasItems = items.getNumItems() > 0;
        // The tick is passed up to the sub-menu's title, so the chosen parameter can be traced
        // from the top level. The items are counted again because identifiers may have been left
        // out above.
        menu.addSubMenu(getParameterCategoryTitle(category, machine), items, hasItems, nullptr, ticked);
    }
}

// A component that comes back in existing is updated and returned, not replaced: a new box would
// report its selection and send the setup again. The table owns what is returned. The row ID is
// set on every pass because the table may reuse a component for another row.
juce::Component* AssignmentTable::refreshComponentForCell(int row, int columnId, bool, juce::Component* existing)
{
    if (! rowExists(row))
        return existing;
    const auto& assignment = rows[static_cast<size_t>(row)];
    const juce::String rowId(row);
    switch (columnId)
    {
    case indexColumn:
    {
        auto* grid = dynamic_cast<AssignmentIndexComponent*>(existing);
        if (grid == nullptr)
            grid = makeIndexComponent().release();
        grid->selectedIndex = std::clamp(static_cast<int>(assignment.index), 0, kLastIndex);
        grid->repaint();
        return grid;
    }
    case trackColumn:
    {
        if (auto* frame = dynamic_cast<ConstrainedComponent*>(existing))
        {
            // A box that was made before reports only what the user changes.
            auto* box = dynamic_cast<juce::ComboBox*>(frame->content.get());
            box->setComponentID(rowId);
            box->setSelectedId(assignment.track + 1, juce::dontSendNotification);
            return frame;
        }
        // A new box reports its first selection: the setup goes to the unit
        // once a table shows it.
        auto box = makeTrackBox();
        box->setName("Track");
        box->setComponentID(rowId);
        // Asynchronous, so comboBoxChanged with its own refreshRows and updateContent runs after
        // this refresh and not inside it.
        box->setSelectedId(assignment.track + 1, juce::sendNotificationAsync);
        return new ConstrainedComponent(box);
    }
    case parameterColumn:
    {
        if (auto* frame = dynamic_cast<ConstrainedComponent*>(existing))
        {
            auto* box = dynamic_cast<juce::ComboBox*>(frame->content.get());
            box->setComponentID(rowId);
            // Rebuilt on every refresh, since the row may now have another track, or its sound
            // another machine, and with it other items.
            fillParameterMenu(*box->getRootMenu(), assignment);
            // A parameter of 0 selects nothing, and the box then shows its "None" text.
            box->setSelectedId(assignment.parameter, juce::dontSendNotification);
            return frame;
        }
        auto box = std::make_shared<juce::ComboBox>("Parameter");
        box->setTextWhenNothingSelected("None");
        box->setComponentID(rowId);
        box->addListener(this);
        // Filled before the id is chosen, so the box shows its item at once.
        fillParameterMenu(*box->getRootMenu(), assignment);
        box->setSelectedId(assignment.parameter, juce::sendNotificationAsync);
        return new ConstrainedComponent(box);
    }
    case valueColumn:
    {
        auto* knob = dynamic_cast<widgets::DuodirectionalKnob*>(existing);
        if (knob == nullptr)
        {
            knob = new widgets::DuodirectionalKnob(juce::String());
            if (flavour.performance)
                knob->setRange(flavour.knobMinimum, flavour.knobMaximum, 1.0);
            knob->setValueLabelPosition(juce::Justification(kNoValueLabel));
            knob->setHue(flavour.hue);
            knob->addListener(this);
        }
        // Set without notification, or a refresh would come back through knobValueChanged as if
        // the user had turned the knob.
        knob->setValueFromModel(knobValueOf(assignment.value), juce::dontSendNotification);
        knob->setComponentID(rowId);
        knob->updateChangeHighlight(1.0f);
        return knob;
    }
    default:
        return existing;
    }
}

void AssignmentTable::comboBoxChanged(juce::ComboBox* box)
{
    const int row = rowOf(*box);
    const bool isTrack = box->getName() == "Track";
    // The names given when the boxes were made tell the two apart. The row is checked because an
    // asynchronous report can arrive after the rows have become fewer.
    if ((! isTrack && box->getName() != "Parameter") || ! rowExists(row))
        return;
    // A copy of the row as it was before the edit: the track or parameter about to change is
    // itself part of the key that finds the entry.
    const auto key = rows[static_cast<size_t>(row)];
    int shown = 0;
    {
        const juce::ScopedLock lock(setup().getLock());
        if (auto* entry = setup().findAssignment(key.index, key.track, key.parameter))
        {
            // For the track box, item 13 stores track 12. Choosing None stores 0, unless the entry
            // already counts as none; a performance entry holding 9999 keeps it.
            const int held = heldId(*box);
            if (isTrack)
                entry->track = held - 1;
            else if (held != kNoneItem)
                entry->parameter = held;
            else if (! noneIsTicked(entry->parameter))
                entry->parameter = 0;
            shown = isTrack ? entry->track + 1 : entry->parameter;
            setup().sendChangeMessage({});
        }
        else
        {
            // The entry has gone from the setup meanwhile, so the box returns to what its row last
            // held.
            shown = isTrack ? key.track + 1 : key.parameter;
        }
    }
    // The box shows at once what its row now holds, so that the refresh
    // below changes nothing in it and it reports no second time.
    box->setSelectedId(shown, juce::dontSendNotification);
    // The block above has released its lock by now, so it is not held for the length of the send.
    transmitOrLog();
    refreshRows();
    updateContent();
}

void AssignmentTable::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    const int row = rowOf(knob);
    if (! rowExists(row))
        return;
    const auto key = rows[static_cast<size_t>(row)];
    {
        const juce::ScopedLock lock(setup().getLock());
        // A value is no part of the key, so the row's key still fits after the edit. If the entry
        // is gone nothing is written, but the setup is still sent and the rows are taken again.
        if (auto* entry = setup().findAssignment(key.index, key.track, key.parameter))
        {
            entry->value = storedValueOf(value);
            setup().sendChangeMessage({});
        }
    }
    transmitOrLog();
    refreshRows();
    updateContent();
}

void AssignmentTable::deleteKeyPressed(int)
{
    // The rows are taken again only when the change message arrives, so each
    // removal goes by the key its row had when the key was pressed.
    const auto selected = getSelectedRows();
    // The selection holds row numbers, and selected[k] is the k-th of them. Rows that no longer
    // exist are skipped.
    for (int k = 0; k < selected.size(); ++k)
        if (const int row = selected[k]; rowExists(row))
        {
            const auto& key = rows[static_cast<size_t>(row)];
            setup().removeAssignment(key.index, key.track, key.parameter);
        }
    // One send covers all the removals; it also goes out when no row was selected.
    transmitOrLog();
}

// Runs for edits made in this table too, as they send the change message themselves.
// deleteKeyPressed relies on it to bring the rows up to date.
void AssignmentTable::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    refreshRows();
    updateContent();
    repaint();
}

// The offset of 64 moves -64..63 to 0..127, so the knob's values are stored as 0 to 32512 and
// never negative.
SceneTable::SceneTable(TorvasseAudioProcessor& processor)
    : AssignmentTable(processor,
                      {false, "Scene", "Value", -64, 63, 64, 14, true, "Could not transmit scene setup to machine"})
{
}

// Without an offset the sign is stored as it is: -128 becomes -32768 and 127 becomes 32512.
PerformanceTable::PerformanceTable(TorvasseAudioProcessor& processor)
    : AssignmentTable(processor,
                      {true, "Macro", "Depth", -128, 127, 0, 12, false,
                       "Could not transmit performance setup to machine"})
{
}
} // namespace linqora::torvasse
