// The Pembrak's part of the models' shared headless run (HeadlessPembrak.h)
// and the Pembrak editor's pages it opens.

#include "models/pembrak/tools/HeadlessPembrak.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/tools/HeadlessEditor.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/tabs/ProcessingTab.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/editor/track/SynthPanel.h"
#include "models/pembrak/editor/track/TrackTab.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
namespace
{
void printLine(const std::string& line)
{
    editor_core::printHeadlessLine(line);
}

std::optional<uint32_t> parseNumber(const std::string& text, uint32_t maximum)
{
    return editor_core::parseHeadlessNumber(text, maximum);
}
} // namespace

// The Pembrak editor's pages, opened with the run's edits and followed at
// every poll after: a track's layers page (--layers-click), a track tab
// (--track-tab) and the two FX-track pages (--fx-pages).
class HeadlessPembrak::Pages
{
public:
    explicit Pages(WembelAudioProcessor& p) : processor(p) {}

    // Each part compares what its page shows with what it printed last, and returns at once while
    // its page is not open. Calling this often therefore prints changes only, not the same state
    // again.
    void follow()
    {
        followLayersPage();
        followTrackTab();
        followFxPages();
    }

    // The order matters for the run's output and for the model: the layer clicks are written
    // before the track tab is built, and the effects pages come last. The pages stay open
    // afterwards, because members own them and follow() goes on reading them.
    void makeEdits()
    {
        if (layersClicks)
            clickLayersPage();
        if (trackTabActions)
            useTrackTab();
        if (fxPages)
            clickFxPages();
    }

    // These three are filled in by processorMade() after construction; an empty optional or false
    // leaves that page closed. In both pairs the first value is the track index and the second the
    // clicks or actions in command line order. The follow methods read the track index again
    // later, so the pairs must stay set while their pages are open.
    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    bool fxPages = false;

    // As a user on the effects tab: the delay's Global Mode writes the mask.
    void clickFxPages()
    {
        auto& fx = processor.getWembelInterface().getKit().getFx();
        fxTab = std::make_unique<FxTab>(processor);
        fxTab->setSize(1280, 640);
        processingTab = std::make_unique<ProcessingTab>(processor, fx);
        processingTab->setSize(1200, 500);
        // The toggles show the stored mask before the click, as the editor's
        // next update would.
        processor.getMachineDataUpdateTimer().timerCallback();
        // Prints the toggles as they stand before the click, so the output holds a line to compare
        // the next poll's line with.
        followFxPages();
        auto& delay = fxTab->delayGlobalButton;
        // The synchronous notification runs the toggle's listeners before this call returns, so
        // the mask is read after they have handled the click. An asynchronous one could let the
        // old mask be printed.
        delay.setToggleState(! delay.getToggleState(), juce::sendNotificationSync);
        int mask = -1;
        processor.getWembelInterface().getSettings().getValue("Settings_GlobalModeMask", mask);
        printLine(fmt::format("fx pages: delay clicked mask {}", mask));
    }

    void followFxPages()
    {
        if (! fxTab || ! processingTab)
            return;
        const auto states = [](std::initializer_list<juce::Button*> buttons) {
            std::string text;
            for (auto* button : buttons)
                text += button->getToggleState() ? '1' : '0';
            return text;
        };
        // One digit for each toggle in a fixed order: with only the delay on, the text is "effects
        // 0010 processing 0000". It is never empty, so the first call differs from the empty
        // fxPagesShown and prints.
        const auto shown = "effects " + states({&fxTab->mixerGlobalButton, &fxTab->externalInputGlobalButton,
                                                &fxTab->delayGlobalButton, &fxTab->reverbGlobalButton})
                           + " processing "
                           + states({&processingTab->driveGlobalButton, &processingTab->filterGlobalButton,
                                     &processingTab->ampGlobalButton, &processingTab->lfoGlobalButton});
        if (shown != fxPagesShown)
            printLine("fx pages: " + shown);
        fxPagesShown = shown;
    }

    std::unique_ptr<FxTab> fxTab;
    std::unique_ptr<ProcessingTab> processingTab;
    std::string fxPagesShown;

    // As a user on the track's layers page: each click writes the mask.
    void clickLayersPage()
    {
        const int track = layersClicks->first;
        layersPage = makeTrackLayersPage(track, processor).second;
        auto& group = layersPage->group;
        for (const int index : layersClicks->second)
        {
            auto& button = group.getButton(index);
            // The state is flipped without a notification because the group's handler is called
            // directly on the next line. Notifying as well could handle the same click twice, and
            // the handler needs the new state in place when it runs.
            button.setToggleState(! button.getToggleState(), juce::dontSendNotification);
            group.buttonClicked(&button);
            int mask = -1;
            processor.getWembelInterface().getKit().getValue(getLayerMaskIdentifier(static_cast<unsigned>(track)),
                                                             mask);
            printLine(fmt::format("layers: track {} clicked {} mask 0x{:04X}", track, index, mask));
        }
        followLayersPage();
    }

    void followLayersPage()
    {
        if (! layersPage)
            return;
        auto& group = layersPage->group;
        // Collects the indices of the disabled buttons, so buttons 2 and 5 give "2,5". The
        // remembered text starts empty: a page with every button enabled prints nothing at first,
        // and enabling the last disabled button later prints an empty list.
        std::string disabled;
        for (int i = 0; i < group.getNumButtons(); ++i)
            if (! group.getButton(i).isEnabled())
                disabled += (disabled.empty() ? "" : ",") + std::to_string(i);
        if (disabled != layersDisabled)
            printLine(fmt::format("layers: track {} disabled {}", layersClicks->first, disabled));
        layersDisabled = disabled;
    }

    std::unique_ptr<TrackRelationsSetupPanel> layersPage;
    std::string layersDisabled;

    // Answers the Load menu with one library position, as a user's choice.
    struct ChoosingRunner : editor_components::MenuRunner
    {
        // Ignores the menu and reports the choice before returning, so nothing waits for a window.
        // JUCE menus use 0 for a menu closed without a pick, which is what the default choice
        // amounts to.
        void show(juce::PopupMenu, std::function<void(int)> done) override { done(choice); }
        int choice = 0;
    };

    // As a user on the track's tab: each action goes through its control.
    void useTrackTab()
    {
        const int track = trackTabActions->first;
        auto& sound = processor.getWembelInterface().getKit().getSound(track);
        trackTab = std::make_unique<TrackTab>(processor, track, sound);
        trackTab->setSize(1206, 500);
        // Null if the first settings page is of another type; clear and load then do nothing, and
        // the followed name is empty.
        auto* namePanel = dynamic_cast<SoundNamePanel*>(trackTab->soundSettingsTabs.pages.front().get());
        // The page shows what the model holds before the first action, as
        // the editor's next update would.
        processor.getMachineDataUpdateTimer().timerCallback();
        followTrackTab();
        for (const auto& action : trackTabActions->second)
        {
            // An action without a colon, such as clear, is all verb, since substr with npos takes
            // the whole text.
            const auto colon = action.find(':');
            const auto verb = action.substr(0, colon);
            // Handled before the common number parsing below, because the text after the colon
            // starts with a caption and std::stoi would throw on one such as TUNE.
            if (verb == "turn")
            {
                // turn:CAPTION=VALUE: the shown machine panel's control of that caption, turned to that value.
                const auto equals = action.find('=', colon);
                // For "turn:TUNE=64" the colon is at 4 and the equals sign at 9, so the caption is
                // the 4 characters from 5, "TUNE", and the value is 64.
                turnMachineControl(action.substr(colon + 1, equals - colon - 1), std::stoi(action.substr(equals + 1)));
                printLine(fmt::format("track tab: track {} {}", track, action));
                continue;
            }
            // Positions and types count from 0 on the command line, but load and machine both pass
            // the number on plus one, since id 0 means no selection in JUCE's menus and combo
            // boxes. So load:0 picks id 1.
            const int number = colon == std::string::npos ? 0 : std::stoi(action.substr(colon + 1));
            if (verb == "clear" && namePanel != nullptr)
                namePanel->buttonClicked(&namePanel->clearButton);
            else if (verb == "load" && namePanel != nullptr)
            {
                ChoosingRunner runner;
                runner.choice = number + 1;
                // Declared after the runner it is given, so it is destroyed first and does not
                // outlast it.
                editor_components::ScopedMenuRunner scoped(runner);
                namePanel->buttonClicked(&namePanel->loadButton);
            }
            else if (verb == "machine")
                trackTab->machineSelector.setSelectedId(number + 1, juce::sendNotificationSync);
            printLine(fmt::format("track tab: track {} {}", track, action));
        }
        followTrackTab();
    }

    // Looks the caption up in the table of the machine panel now shown, so a machine action
    // earlier in the list decides which captions can be found. The match is exact, and a caption
    // that matches no column turns nothing.
    void turnMachineControl(const std::string& caption, int value)
    {
        auto* synth = trackTab->getSynthPanel();
        auto* panel = synth != nullptr ? dynamic_cast<MachinePanel*>(synth->getPanel(synth->getCurrentMachine()))
                                       : nullptr;
        if (panel == nullptr)
            return;
        const auto& columns = panel->getTable().columns;
        // A table column and its control share an index. The null test must come first, as
        // comparing a std::string with a null pointer is undefined. The loop does not stop at a
        // match, so every column with that caption is turned.
        for (size_t column = 0; column < columns.size(); ++column)
            if (columns[column].caption != nullptr && caption == columns[column].caption)
                if (auto* control = panel->getControl(column))
                    control->setValue(value, juce::sendNotificationSync);
    }

    void followTrackTab()
    {
        if (! trackTab)
            return;
        const int track = trackTabActions->first;
        auto* namePanel = dynamic_cast<SoundNamePanel*>(trackTab->soundSettingsTabs.pages.front().get());
        const auto name = namePanel != nullptr ? namePanel->nameEditor.getText().toStdString() : std::string();
        if (name != trackTabName)
            printLine(fmt::format("track tab: track {} name {}", track, name));
        trackTabName = name;
        // The selector's text and the panel's machine are read separately and printed together, so
        // a selector that has moved while the panel has not shows up in the output.
        const auto machine = trackTab->machineSelector.getText().toStdString();
        const int shown = trackTab->getSynthPanel() != nullptr ? trackTab->getSynthPanel()->getCurrentMachine() : -1;
        if (machine != trackTabMachine || shown != trackTabPanel)
            printLine(fmt::format("track tab: track {} machine {} panel {}", track, machine, shown));
        trackTabMachine = machine;
        trackTabPanel = shown;
    }

    std::unique_ptr<TrackTab> trackTab;
    std::string trackTabName;
    std::string trackTabMachine;
    // Starts at -2 because -1 already stands for a tab without a synth panel; the first
    // followTrackTab() therefore prints the machine line in either case.
    int trackTabPanel = -2;

    // Only a reference, and the pages are built on the same object, so the processor must outlive
    // this class; stop() is where the pages are let go.
    WembelAudioProcessor& processor;
};

HeadlessPembrak::HeadlessPembrak()
    : HeadlessModelBase("linqora-headless-pembrak", "Pembrak", getCompatibleProductTypes())
{
}

// Defined here and not in the header because Pages is complete only in this source, and destroying
// its owner needs the complete type.
HeadlessPembrak::~HeadlessPembrak() = default;

// The command line has been read: the pages know what to do.
void HeadlessPembrak::processorMade(WembelAudioProcessor& processor)
{
    // The options are copied into the pages at this point, so one parsed afterwards would not
    // reach them.
    pages = std::make_unique<Pages>(processor);
    pages->layersClicks = layersClicks;
    pages->trackTabActions = trackTabActions;
    pages->fxPages = fxPages;
}

std::vector<HeadlessPembrak::DumpedObject> HeadlessPembrak::getDumpedObjects()
{
    auto& wembel = getProcessor()->getWembelInterface();
    auto& kit = wembel.getKit();
    // The second value is the track index, with -1 for objects that belong to no single track. The
    // order is the kit, the sounds by track, the effects and then the settings.
    std::vector<DumpedObject> objects{{&kit, -1}};
    for (int track = 0; track < WembelAudioProcessor::kTracks; ++track)
        objects.push_back({&kit.getSound(track), track});
    objects.push_back({&kit.getFx(), -1});
    objects.push_back({&wembel.getSettings(), -1});
    return objects;
}

std::vector<std::string> HeadlessPembrak::getExtraDumpLines()
{
    auto& wembel = getProcessor()->getWembelInterface();
    return editor_components::soundStorageDumpLines(wembel.getSoundPool(), wembel.getSoundLibrary());
}

HeadlessPembrak::SetTarget HeadlessPembrak::findSetTarget(const juce::Identifier& id, int track)
{
    // With the tracks the processor registers each object's host parameters
    // with.
    auto& wembel = getProcessor()->getWembelInterface();
    // The identifier's prefix picks the object, and a name with none of the three prefixes goes to
    // the kit. Only sounds use the given track, clamped into range: -1 becomes 0, and a number too
    // high becomes the last track. The effects get their own fixed track number here, not the -1
    // of the dump.
    const auto name = id.toString();
    if (name.startsWith("Sound_"))
    {
        const int sound = std::clamp(track, 0, WembelAudioProcessor::kTracks - 1);
        return {&wembel.getKit().getSound(sound), sound};
    }
    if (name.startsWith("Settings_"))
        return {&wembel.getSettings(), -1};
    if (name.startsWith("FX_"))
        return {&wembel.getKit().getFx(), Wembel::Fx::kTrack};
    return {&wembel.getKit(), -1};
}

std::optional<juce::String> HeadlessPembrak::setSoundName(int track, const juce::String& text)
{
    return editor_components::nameSound(getProcessor()->getWembelInterface().getKit().getSound(track), text);
}

void HeadlessPembrak::printUsage() const
{
    // The ranges in this text are written out again in parseOption(), in its checks and error
    // messages, so they have to be changed together.
    std::printf("  --layers-click TRACK=BUTTON[,BUTTON...]\n"
                "                      with the --set edits, click those buttons (0..12) of the layers page\n"
                "                      of track index TRACK (0..12); the page's disabled buttons are printed\n"
                "                      whenever they change\n"
                "  --track-tab TRACK=ACTION[,ACTION...]\n"
                "                      with the --set edits, on the track tab of track index TRACK (0..11):\n"
                "                      clear (the sound name row's Clear), load:POSITION (a library sound\n"
                "                      from the Load menu), machine:TYPE (the machine selector),\n"
                "                      turn:CAPTION=VALUE (the shown machine panel's control of that\n"
                "                      caption turned to VALUE); the tab's sound name and machine are\n"
                "                      printed whenever they change\n"
                "  --fx-pages          with the --set edits, open the effects and the analog FX block\n"
                "                      tabs and click the delay's Global Mode toggle; the eight Global\n"
                "                      Mode toggles are printed whenever they change\n");
}

// An option of another owner returns notMine with the position and error untouched. For an option
// with a value, the position is moved onto that value, so on return it stands on the last argument
// used. A refusal always sets the error text. Giving an option twice keeps the later value only.
HeadlessPembrak::Option HeadlessPembrak::parseOption(const std::vector<std::string>& arguments, size_t& at,
                                                     std::string& error)
{
    const auto& argument = arguments[at];
    if (argument == "--fx-pages")
    {
        fxPages = true;
        return Option::taken;
    }
    if (argument != "--layers-click" && argument != "--track-tab")
        return Option::notMine;
    if (at + 1 >= arguments.size())
    {
        error = argument + " needs a value";
        return Option::refused;
    }
    const auto& value = arguments[++at];
    if (argument == "--layers-click")
    {
        const auto equals = value.find('=');
        // Without an equals sign the track stays empty, which makes valid false below, so the
        // wrapped equals + 1 is never used as a position.
        const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 12);
        std::vector<int> buttons;
        bool valid = track.has_value() && equals + 1 < value.size();
        // For "3=0,12" start is 2 and the comma 3, giving "0"; then start is 4, no comma is found,
        // and min() stops at the size, 6, giving "12"; start becomes 7 and the loop ends. Running
        // while start equals the size means a trailing comma yields an empty last item for the
        // parser instead of being skipped.
        for (size_t start = equals + 1; valid && start <= value.size();)
        {
            const size_t comma = std::min(value.find(',', start), value.size());
            const auto button = parseNumber(value.substr(start, comma - start), 12);
            valid = button.has_value();
            if (valid)
                buttons.push_back(static_cast<int>(*button));
            start = comma + 1;
        }
        if (! valid)
        {
            error = "--layers-click needs TRACK=BUTTON[,BUTTON...] (each 0..12), not \"" + value + "\"";
            return Option::refused;
        }
        layersClicks = std::make_pair(static_cast<int>(*track), std::move(buttons));
        return Option::taken;
    }
    // --track-tab
    const auto equals = value.find('=');
    const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 11);
    std::vector<std::string> actions;
    bool valid = track.has_value() && equals + 1 < value.size();
    for (size_t start = equals + 1; valid && start <= value.size();)
    {
        // Commas split the list before an action is looked at, so a caption given to turn cannot
        // contain one.
        const size_t comma = std::min(value.find(',', start), value.size());
        const auto action = value.substr(start, comma - start);
        const auto colon = action.find(':');
        const auto verb = action.substr(0, colon);
        // Clear must stand alone, while the other verbs need a colon and a number within their
        // range; an unknown or empty verb matches no clause and refuses the whole option.
        // useTrackTab() does no checking of its own before it converts the numbers, so a new verb
        // needs its rule here as well as its handling there.
        valid = (verb == "clear" && colon == std::string::npos)
                || (verb == "load" && colon != std::string::npos
                    && parseNumber(action.substr(colon + 1), 4095).has_value())
                || (verb == "machine" && colon != std::string::npos
                    && parseNumber(action.substr(colon + 1), 44).has_value())
                || (verb == "turn" && colon != std::string::npos && action.find('=', colon) != std::string::npos
                    && parseNumber(action.substr(action.find('=', colon) + 1), 0xFFFF).has_value());
        if (valid)
            actions.push_back(action);
        start = comma + 1;
    }
    if (! valid)
    {
        error = "--track-tab needs TRACK=ACTION[,ACTION...] (clear, load:0..4095, machine:0..44, "
                "turn:CAPTION=VALUE), not \""
                + value + "\"";
        return Option::refused;
    }
    trackTabActions = std::make_pair(static_cast<int>(*track), std::move(actions));
    return Option::taken;
}

void HeadlessPembrak::follow()
{
    // Needs the pages, so this and makeEdits() may be called only after processorMade() and before
    // stop().
    pages->follow();
}

void HeadlessPembrak::makeEdits()
{
    pages->makeEdits();
}

void HeadlessPembrak::stop()
{
    // Destroys the open tabs along with their hold on the processor, without waiting for this
    // object's own destructor.
    pages.reset();
}
} // namespace linqora::pembrak
