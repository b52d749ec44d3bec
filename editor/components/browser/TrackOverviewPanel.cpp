/*
 * Shows one key per track with the track's short name and its sound's name, accepts sounds dropped
 * on a key, and lets a key be dragged away or its sound saved to the library. A press writes the
 * active edit track to the settings, and each row draws its outline when the settings report the
 * value back, so the outline follows the settings and not the click. The panel builds the rows in
 * track order, supplies their drop verdict, lays them out as one line or a grid, and highlights
 * keys as the selection in a library or pool table changes.
 */
#include "editor/components/browser/TrackOverviewPanel.h"

#include "editor/components/ComponentClock.h"
#include "editor/components/ComponentsModel.h"
#include "editor/components/browser/SoundExplorerTable.h"
#include "editor/components/browser/SoundSlotsTable.h"
#include "editor/components/browser/TrackFilters.h"
#include "foundation/Notification.h"
#include "foundation/NotificationManager.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr juce::uint32 kActiveOutline = 0xffeb9f6au;
constexpr int kMaxLibraryPosition = editor_core::SoundLibrary::kMaxPosition;
constexpr int kBankEntries = editor_core::SoundLibrary::kBankEntries;
constexpr int64_t kInfoShownMs = 3000;

bool isItemList(const juce::var& description)
{
    // Table drags carry an array of item arrays. A key's own drag is a flat array that starts with
    // a string, so it does not pass.
    return description.isArray() && description.size() > 0 && description[0].isArray();
}

juce::String libraryPositionText(int position)
{
    // Position 0 reads A:001 and position kBankEntries, the first of the next bank, reads B:001.
    return juce::String::charToString(static_cast<juce::juce_wchar>('A' + position / kBankEntries)) + ":" +
           juce::String(position % kBankEntries + 1).paddedLeft('0', 3);
}
} // namespace

// --- key ---------------------------------------------------------------------------

TrackComponent::TrackAndNameComponent::TrackAndNameComponent(juce::Label& name, juce::Label& track)
    : nameLabel(name), trackLabel(track)
{
    addAndMakeVisible(trackLabel);
    addAndMakeVisible(nameLabel);
    trackLabel.setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain));
    trackLabel.setJustificationType(juce::Justification::topLeft);
    nameLabel.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain));
    nameLabel.setJustificationType(juce::Justification::bottomLeft);
    nameLabel.addListener(this);
    trackLabel.addListener(this);
    setRepaintsOnMouseActivity(true);
}

TrackComponent::TrackAndNameComponent::~TrackAndNameComponent()
{
    // The labels are held by reference and belong to the row, so they must still exist when the
    // key is destroyed.
    nameLabel.removeListener(this);
    trackLabel.removeListener(this);
}

juce::Colour TrackComponent::TrackAndNameComponent::fillColour() const
{
    // The highlight wins over the drop verdict: a highlighted key keeps its colour while a sound
    // is dragged over it.
    if (highlighted)
        return findColour(0x2001033);
    switch (dropState)
    {
        // 1 and 2 are the values of dropFits and dropRefused in DropState.
        case 1: return juce::Colour(0xff32b432u);
        case 2: return juce::Colour(0xffb43232u);
        default: return juce::Colour(0xff285765u);
    }
}

void TrackComponent::TrackAndNameComponent::paint(juce::Graphics& g)
{
    g.fillAll(fillColour());
}

void TrackComponent::TrackAndNameComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The 6 is a margin of 3 above and below. At a height of 40 the track label gets 20 and the
    // name the remaining 14; at a height of 10 the cap gives the track label 4 and the name
    // nothing.
    const int a = std::max(std::min(h - 6, juce::roundToInt(h / 2.0)), 0);
    trackLabel.setBounds(3, 3, std::max(w - 6, 0), a);
    nameLabel.setBounds(3, 3 + a, std::max(w - 6, 0), std::max(h - 6 - a, 0));
}

// --- sound name ----------------------------------------------------------------------

TrackComponent::SoundNameHandler::SoundNameHandler(editor_core::SynthAudioProcessor& processor,
                                                   editor_core::MachineDataObject& s, juce::Label& name,
                                                   juce::Label& track, int number)
    : NameListener(processor, &s, {componentsModelOf(processor).getIdentifiers().soundName}),
      model(componentsModelOf(processor)), sound(s), nameLabel(name), trackLabel(track), trackNumber(number)
{
    nameLabel.addListener(this);
}

TrackComponent::SoundNameHandler::~SoundNameHandler()
{
    // The label is a reference to the row's member, so the handler has to go before the label
    // does.
    nameLabel.removeListener(this);
}

void TrackComponent::SoundNameHandler::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&,
                                                    juce::String name)
{
    // "TRK 3 - name" gives "TRK 3 " above and " name" below; a name holding
    // "-" comes back whole on the lower line.
    const juce::String label = model.getTrackShortName(trackNumber - 1) + " - " + name;
    juce::StringArray tokens;
    tokens.addTokens(label, "-", "\\\"");
    trackLabel.setText(tokens.isEmpty() ? juce::String() : tokens[0], juce::dontSendNotification);
    // The first token is the track part. What is left is joined with the same dash it was split
    // at, so "A-B" survives.
    tokens.remove(0);
    // With a notification, labelTextChanged would run and write the text just received back to the
    // sound.
    nameLabel.setText(tokens.joinIntoString("-"), juce::dontSendNotification);
}

void TrackComponent::SoundNameHandler::labelTextChanged(juce::Label* label)
{
    if (label == &nameLabel)
        sound.setValueFromGui2(model.getIdentifiers().soundName, nameLabel.getText());
}

// --- row -------------------------------------------------------------------------------

TrackComponent::TrackComponent(editor_core::SynthAudioProcessor& p, const juce::String& name,
                               editor_core::MachineDataObject& s, const juce::String& n)
    : SettingsListener(p, &componentsModelOf(p).getSettings(), {componentsModelOf(p).getIdentifiers().activeEditTrack}),
      processor(p), model(componentsModelOf(p)), sound(s), noun(n), trackIndex(s.getTrackIndex().value_or(0)),
      nameLabel(name), trackLabel({}), saveButton("Save", {})
{
    saveButton.setButtonText("Save");
    // The handler counts tracks from 1 and takes the 1 off again when it asks the model for the
    // short name.
    soundNameHandler = std::make_unique<SoundNameHandler>(p, s, nameLabel, trackLabel, trackIndex + 1);
    const auto l = noun.toLowerCase();
    nameLabel.setTooltip("The name of the " + l + ".");
    trackAndName = std::make_unique<TrackAndNameComponent>(nameLabel, trackLabel);
    trackAndName->setTooltip("Drop a " + l + " on this key to make it the track " + l +
                             ". Drag the key and drop it in a Orvalt slot to save it.");
    saveButton.setTooltip("Save this " + l + " to the first available position in your Orvalt Library.");
    addAndMakeVisible(*trackAndName);
    addChildComponent(saveButton);
    saveButton.addListener(this);
    saveButton.setVisible(false);
    // The key covers the whole row, so presses and drags land on children. Listening to nested
    // components as well is what brings them to the row's own mouse methods.
    addMouseListener(this, true);
    // A default for rows used without an overview: it looks at the item's shape alone, not at
    // whether the sound can run on the track. The overview panel replaces it.
    dropStateFunction = [](const juce::var& items, int index, TrackAndNameComponent& key, int) {
        const auto& item = items[index];
        key.dropState = item.isArray() && item.size() >= 2 ? 1 : 2;
        key.repaint();
    };
}

TrackComponent::~TrackComponent()
{
    removeMouseListener(this);
    saveButton.removeListener(this);
}

void TrackComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1e1e1eu));
}

// Drawn over the children because the key fills the row and would hide an outline drawn in
// paint().
void TrackComponent::paintOverChildren(juce::Graphics& g)
{
    if (! isActiveEditTrack)
        return;
    g.setColour(juce::Colour(kActiveOutline));
    g.drawRect(trackAndName->getBounds(), 1);
}

void TrackComponent::resized()
{
    trackAndName->setBounds(getLocalBounds());
    const int w = std::min(getWidth(), 40);
    // Sits in the top right corner on top of the key, at most 40 x 20 and never larger than the
    // row.
    saveButton.setBounds(getWidth() - w, 0, w, std::min(getHeight(), 20));
}

void TrackComponent::lookAndFeelChanged()
{
    repaint();
    trackAndName->repaint();
}

void TrackComponent::mouseDown(const juce::MouseEvent&)
{
    // The outline is left alone here; valueChanged sets it when the settings report the new track.
    model.getSettings().setValueFromGui(model.getIdentifiers().activeEditTrack, trackIndex);
}

void TrackComponent::mouseDrag(const juce::MouseEvent&)
{
    dragging = true;
    // Drag events keep arriving while the mouse moves, so a drag already under way must not be
    // started again.
    if (isDragAndDropActive())
        return;
    // The leading string marks the drag as coming from a key, which makes isInterestedInDragSource
    // refuse it on the keys themselves.
    const juce::var description = juce::Array<juce::var>{juce::var("FromTrack"), juce::var(juce::String(trackIndex))};
    startDragging(description, this, juce::ScaledImage(), true);
}

void TrackComponent::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void TrackComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    // The rows all watch the same setting, so one report switches the old row's outline off and
    // the new one's on.
    isActiveEditTrack = value == trackIndex;
    repaint();
}

bool TrackComponent::isInterestedInDragSource(const SourceDetails& details)
{
    const auto& d = details.description;
    // An array whose first element is not a string is accepted, which lets the tables' item lists
    // in and keeps key drags out.
    return d.isArray() && d.size() > 0 && ! d[0].isString();
}

void TrackComponent::itemDragEnter(const SourceDetails& details)
{
    const auto& d = details.description;
    // Each call sets dropState anew, so with several items the key ends up showing the verdict for
    // the last one.
    if (isItemList(d) && dropStateFunction)
        for (int i = 0; i < d.size(); ++i)
            dropStateFunction(d, i, *trackAndName, trackIndex);
    trackAndName->dragOver = true;
    trackAndName->repaint();
    repaint();
}

void TrackComponent::itemDragExit(const SourceDetails&)
{
    trackAndName->dropState = 0;
    trackAndName->dragOver = false;
    trackAndName->repaint();
    repaint();
}

void TrackComponent::itemDropped(const SourceDetails& details)
{
    const auto& d = details.description;
    if (isItemList(d))
    {
        auto* pool = model.getSoundPool().getMachine();
        auto* library = model.getSoundLibrary().getMachine();
        for (int i = 0; i < d.size(); ++i)
        {
            const auto& item = d[i];
            // The source name is read from index 0 and the number from index 1, so shorter items
            // are skipped and the rest still load.
            if (! item.isArray() || item.size() <= 1)
                continue;
            // Going through text accepts an index given as a number or as a string; text that is
            // no number reads as 0.
            const int index = item[1].toString().getIntValue();
            // The pool test inside has its own braces, so a pool item without a pool machine is
            // ignored and does not slip into the library branch, where its number would mean
            // another sound.
            if (item[0].toString().equalsIgnoreCase("SoundPool"))
            {
                if (pool != nullptr)
                    pool->loadSoundToTrack(trackIndex, index);
            }
            else if (library != nullptr)
            {
                // Library indices are forced into range: -5 loads position 0, and one past the end
                // loads kMaxLibraryPosition.
                library->loadSoundToTrack(trackIndex, std::clamp(index, 0, kMaxLibraryPosition));
            }
        }
    }
    // JUCE may not call itemDragExit after a drop, so the verdict colour is cleared here too.
    trackAndName->dropState = 0;
    trackAndName->repaint();
}

void TrackComponent::setHighlighted(bool shouldBeHighlighted)
{
    trackAndName->highlighted = shouldBeHighlighted;
    trackAndName->repaint();
    repaint();
}

void TrackComponent::buttonClicked(juce::Button*)
{
    const auto entries = model.getSoundLibrary().getEntries();
    const auto free = std::find_if(entries.begin(), entries.end(), [](const editor_core::SoundLibraryEntry& e) {
        // The same test as isFree in the tag panel, so both saves pick the same library position
        // for the same listing.
        return ! e.occupied && ! e.flag && e.name.isEmpty();
    });
    auto& notifications = processor.getNotificationManager();
    if (free == entries.end())
    {
        // Shown as long as the processor lives: it owns the manager.
        notifications.addNotification(
            std::make_shared<foundation::Notification>(
                "There is no space in the Orvalt to save your " + noun.toLowerCase() + "!",
                foundation::Notification::Warning,
                std::vector<foundation::Notification::Response>{foundation::Notification::Close}, false),
            true);
        return;
    }
    const int position = free->position;
    if (auto* library = model.getSoundLibrary().getMachine())
    {
        library->saveTrackSound(trackIndex, position);
        // Asks for the one bank that holds the position, once the save has been requested:
        // positions 0 to kBankEntries - 1 belong to bank 0.
        library->refreshBank(position / kBankEntries);
    }
    juce::String name;
    // The save has already been requested here, so an unreadable name costs no more than the
    // notification.
    if (! sound.getStringValue(model.getIdentifiers().soundName, name))
        return;
    const auto text = noun + " saved to library: " + libraryPositionText(position) + " - " + name;
    const int64_t posted = wallClockMs();
    // Both callbacks live on in the notification after this method returns, so text and posted are
    // captured by value. The notification stays active while less than 3000 ms have passed since
    // posted.
    notifications.addNotification(
        std::make_shared<foundation::Notification>(
            [text] { return text; }, foundation::Notification::Info,
            std::vector<foundation::Notification::Response>{foundation::Notification::Close}, false,
            [posted] {
                return wallClockMs() - posted < kInfoShownMs ? foundation::Notification::Activate
                                                             : foundation::Notification::Deactivate;
            }),
        true);
}

void updateTrackDropState(const editor_core::ComponentsModelInterface& model, const juce::var& items,
                          int itemIndex, TrackComponent::TrackAndNameComponent& key, int trackIndex)
{
    // The verdict is stored as a plain number, which fillColour turns into green for 1 and red for
    // 2.
    key.dropState = dropStateForItem(model, items[itemIndex], trackIndex);
    key.repaint();
}

// --- overview --------------------------------------------------------------------------

TrackOverviewPanel::TrackOverviewPanel(editor_core::SynthAudioProcessor& p, TrackOverviewLayout l,
                                       const std::function<juce::String(int track)>& name, const juce::String& noun)
    : SettingsListener(p, &componentsModelOf(p).getSettings(), {componentsModelOf(p).getIdentifiers().activeEditTrack}),
      model(componentsModelOf(p)), layout(l)
{
    for (int i = 0; i < model.getNumTracks(); ++i)
    {
        // An empty name function is allowed; the model's short name then stands in.
        auto row = std::make_unique<TrackComponent>(p, name ? name(i) : model.getTrackShortName(i),
                                                    model.getTrackSound(i), noun);
        // Capturing this works because the panel owns the rows, so the function does not outlive
        // it.
        row->dropStateFunction = [this](const juce::var& items, int index, TrackComponent::TrackAndNameComponent& key,
                                        int track) { updateTrackDropState(model, items, index, key, track); };
        addAndMakeVisible(*row);
        // Row i must stay track i, since changeListenerCallback uses the row index as the track
        // index.
        rows.push_back(std::move(row));
    }
}

TrackOverviewPanel::~TrackOverviewPanel() = default;

void TrackOverviewPanel::resized()
{
    if (layout == TrackOverviewLayout::singleRow)
        layOutSingleRow();
    else
        layOutGrid();
}

void TrackOverviewPanel::layOutSingleRow()
{
    const int w = std::max(getWidth() - 4, 0);
    const int h = std::max(getHeight() - 4, 0);
    // Rounding up can make the columns add up to more than w; the min below then narrows the last
    // one to what is left.
    const int columnW = juce::roundToInt(w / static_cast<double>(kColumns));
    int x = 2;
    int widthLeft = w;
    for (int i = 0; i < getNumRows(); ++i)
    {
        auto& row = *rows[static_cast<size_t>(i)];
        if (i >= kColumns)
        {
            // Tracks beyond the columns of the single line get empty bounds, so they take no space
            // but remain in rows.
            row.setBounds({});
            continue;
        }
        const int cw = std::min(widthLeft, columnW);
        // Each row is 4 narrower than its column and starts 2 in, which leaves 4 between
        // neighbours: a column of 50 holds a row of 46.
        row.setBounds(x + 2, 4, std::max(cw - 4, 0), std::max(h - 4, 0));
        x += cw;
        widthLeft -= cw;
    }
}

void TrackOverviewPanel::layOutGrid()
{
    const int count = getNumRows();
    // Rounds up, so one track more than a full line opens a second line.
    const int lines = (count + kColumns - 1) / kColumns;
    // Without tracks there are no lines, and the division for cellH would be by zero.
    if (lines == 0)
        return;
    // 12 is the margin of 8 at the start plus 4 at the end. Since every cell ends in a gap of 4,
    // the last key also stops 8 from the edge when the width divides evenly: at 412, w is 400, the
    // cells span 8 to 408 and the last key ends at 404.
    const int w = std::max(getWidth() - 12, 0);
    const int h = std::max(getHeight() - 12, 0);
    const int cellW = w / kColumns;
    const int cellH = h / lines;
    int y = 8;
    int heightLeft = h;
    for (int r = 0; r < lines; ++r)
    {
        const int rowH = std::min(heightLeft, cellH);
        int x = 8;
        int widthLeft = w;
        // The second condition ends a partly filled last line at the last track, so rows is not
        // read past its end.
        for (int c = 0; c < kColumns && r * kColumns + c < count; ++c)
        {
            const int cw = std::min(widthLeft, cellW);
            rows[static_cast<size_t>(r * kColumns + c)]->setBounds(x, y, std::max(cw - 4, 0),
                                                                   std::max(rowH - 4, 0));
            x += cw;
            widthLeft -= cw;
        }
        y += rowH;
        heightLeft -= rowH;
    }
}

void TrackOverviewPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (auto* library = dynamic_cast<SoundExplorerTable*>(source))
    {
        const int row = library->getSelectedRow(0);
        // No selection gives -1 and leaves the highlights as they were.
        if (row < 0)
            return;
        // For the library, a row that is unused or past the end clears the highlights, and a used
        // row leaves them unchanged. The range test has to come before the row is read.
        if (row >= library->getNumRows() || ! library->getRows()[static_cast<size_t>(row)].used)
            for (auto& r : rows)
                r->setHighlighted(false);
        return;
    }
    if (auto* pool = dynamic_cast<SoundSlotsTable*>(source))
    {
        const int row = pool->getSelectedRow(0);
        if (row < 0)
            return;
        const auto entries = model.getSoundPool().getEntries();
        // The listing can be shorter than the table, so a row past its end counts as unused and is
        // not read.
        const bool used = row < static_cast<int>(entries.size()) && entries[static_cast<size_t>(row)].occupied;
        const int kind = used ? entries[static_cast<size_t>(row)].kind : -1;
        // An unused slot makes used false for every key, which clears all highlights; otherwise
        // exactly the tracks that can run the slot's machine type light up.
        for (int i = 0; i < getNumRows(); ++i)
            rows[static_cast<size_t>(i)]->setHighlighted(used && soundFitsTrack(model, kind, i));
    }
}

void TrackOverviewPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    // Storing the number is enough, as the rows listen to the same setting and repaint themselves.
    activeEditTrack = value;
}
} // namespace linqora::editor_components
