// linqora-headless-pembrak: the headless editor (editor/core/tools) with the
// Pembrak's own processor: the model read, edited and followed through the
// engine, and the Pembrak editor's pages and pop-ups used as a user uses
// them.

#include "editor/components/header/TotalRecallComponent.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/tools/HeadlessEditor.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/tabs/ProcessingTab.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/editor/track/SynthPanel.h"
#include "models/pembrak/editor/track/TrackTab.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// What the Pembrak's processor adds to the run: once the open's reads have
// all been applied ("full read: done", the job pool empty again after the
// open), the --set edits go in through their host parameters as a host sets
// them ("set: Sound_FilterFrequency@2 12345 through 60@2"), once the unit's
// values of the read are out of their echo suppression; every move of a
// host parameter the model makes is printed ("host parameter: 60@2 0.3797").
struct TotalRecallSteps
{
    bool enable = false;
    bool sync = false;
    bool disable = false;
    std::optional<int64_t> clock;
};

class PembrakRun : private juce::AudioProcessorListener, private foundation::SafeChangeListener
{
public:
    PembrakRun(WembelAudioProcessor& p, const editor_core::HeadlessCounts& c,
               std::shared_ptr<editor_core::SynthPluginState> st, std::vector<std::string> s,
               std::vector<std::pair<int, std::string>> n, bool d, TotalRecallSteps steps)
        : processor(p), counts(c), state(std::move(st)), sets(std::move(s)), names(std::move(n)), dump(d),
          totalRecall(steps)
    {
        processor.addListener(this);
        if (state)
            state->addChangeListener(this);
    }
    ~PembrakRun() override
    {
        totalRecallView.reset();
        layersPage.reset();
        trackTab.reset();
        fxTab.reset();
        processingTab.reset();
        if (state)
            state->removeChangeListener(this);
        processor.removeListener(this);
    }

    // Message thread.
    void poll()
    {
        if (counts.opened.load() == 0)
            return;
        followTotalRecall();
        followLayersPage();
        followTrackTab();
        followFxPages();
        // Printed again whenever a value has changed since (a change on the
        // unit, an edit): a test sees what the model holds after a later job.
        if (readDone && dump)
            if (auto lines = modelLines(); lines != dumped)
                printDump(std::move(lines));
        if (setsMade)
            return;
        if (! readDone)
        {
            if (processor.getJobCount() > 0)
            {
                sawJobs = true;
                return;
            }
            if (! sawJobs)
                return;
            readDone = true;
            readDoneAt = std::chrono::steady_clock::now();
            printLine("full read: done");
            if (dump)
                printDump(modelLines());
        }
        // A host's value within the echo suppression of the unit's values
        // that the read just set would be taken for the host's echo.
        if (std::chrono::steady_clock::now() - readDoneAt < kSetDelay)
            return;
        setsMade = true;
        for (const auto& set : sets)
            applySet(set);
        for (const auto& [track, text] : names)
            applyName(track, text);
        if (totalRecall.enable)
            startTotalRecallSession();
        if (layersClicks)
            clickLayersPage();
        if (trackTabActions)
            useTrackTab();
        if (fxPages)
            clickFxPages();
    }

    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    bool fxPages = false;

private:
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
        followFxPages();
        auto& delay = fxTab->delayGlobalButton;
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
    struct ChoosingRunner : MenuRunner
    {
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
        auto* namePanel = dynamic_cast<SoundNamePanel*>(trackTab->soundSettingsTabs.pages.front().get());
        // The page shows what the model holds before the first action, as
        // the editor's next update would.
        processor.getMachineDataUpdateTimer().timerCallback();
        followTrackTab();
        for (const auto& action : trackTabActions->second)
        {
            const auto colon = action.find(':');
            const auto verb = action.substr(0, colon);
            if (verb == "turn")
            {
                // turn:CAPTION=VALUE: the shown machine panel's control of that caption, turned to that value.
                const auto equals = action.find('=', colon);
                turnMachineControl(action.substr(colon + 1, equals - colon - 1), std::stoi(action.substr(equals + 1)));
                printLine(fmt::format("track tab: track {} {}", track, action));
                continue;
            }
            const int number = colon == std::string::npos ? 0 : std::stoi(action.substr(colon + 1));
            if (verb == "clear" && namePanel != nullptr)
                namePanel->buttonClicked(&namePanel->clearButton);
            else if (verb == "load" && namePanel != nullptr)
            {
                ChoosingRunner runner;
                runner.choice = number + 1;
                ScopedMenuRunner scoped(runner);
                namePanel->buttonClicked(&namePanel->loadButton);
            }
            else if (verb == "machine")
                trackTab->machineSelector.setSelectedId(number + 1, juce::sendNotificationSync);
            printLine(fmt::format("track tab: track {} {}", track, action));
        }
        followTrackTab();
    }

    void turnMachineControl(const std::string& caption, int value)
    {
        auto* synth = trackTab->getSynthPanel();
        auto* panel = synth != nullptr ? dynamic_cast<MachinePanel*>(synth->getPanel(synth->getCurrentMachine()))
                                       : nullptr;
        if (panel == nullptr)
            return;
        const auto& columns = panel->getTable().columns;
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
    int trackTabPanel = -2;

    void applySet(const std::string& text)
    {
        const auto equals = text.find('=');
        std::string name = text.substr(0, equals);
        int track = -1;
        if (const auto at = name.find('@'); at != std::string::npos)
        {
            track = std::atoi(name.c_str() + at + 1);
            name.resize(at);
        }
        const int value = std::atoi(text.c_str() + equals + 1);
        auto& wembel = processor.getWembelInterface();
        const juce::Identifier id(name);
        editor_core::MachineDataObject* object = nullptr;
        if (name.rfind("Sound_", 0) == 0)
            object = &wembel.getKit().getSound(std::clamp(track, 0, 11));
        else if (name.rfind("Settings_", 0) == 0)
            object = &wembel.getSettings();
        else if (name.rfind("FX_", 0) == 0)
            object = &wembel.getKit().getFx();
        else
            object = &wembel.getKit();
        int minimum = 0;
        int maximum = 0;
        if (! object->getRange(id, minimum, maximum) || maximum <= minimum)
        {
            printLine(fmt::format("set: {} refused: no such value", text));
            return;
        }
        const auto hostId = editor_core::MachineParameter::makeHostId(*object, id, std::max(track, 0));
        for (auto* parameter : processor.getParameters())
            if (auto* machine = dynamic_cast<editor_core::MachineParameter*>(parameter);
                machine != nullptr && machine->getIdentifier() == id && machine->getParameterID() == hostId)
            {
                const float normalised = static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum);
                machine->setValue(std::clamp(normalised, 0.0f, 1.0f));
                printLine(fmt::format("set: {}{} {} through {}", name, track >= 0 ? "@" + std::to_string(track) : "",
                                      value, hostId.toStdString()));
                return;
            }
        printLine(fmt::format("set: {} refused: no host parameter {}", text, hostId.toStdString()));
    }

    // A new session whose image comes from the unit, started as the user
    // does: the total recall pop-up's ENABLE NOW.
    void startTotalRecallSession()
    {
        if (! processor.getTotalRecallManager() || ! state)
        {
            printLine("total recall enable: refused, no total recall");
            return;
        }
        editor_components::WallClock clock;
        if (totalRecall.clock)
            clock = [ms = *totalRecall.clock] { return ms; };
        totalRecallView = std::make_unique<editor_components::TotalRecallComponent>(processor, std::move(clock));
        totalRecallView->setSize(editor_components::TotalRecallComponent::kWidth,
                                 editor_components::TotalRecallComponent::kHeight);
        printTotalRecallView();
        totalRecallView->syncButton.triggerClick();
        enablePressed = true;
    }

    // The view's lines as a person reads them, printed when they change;
    // then the next step once the view allows it.
    void followTotalRecall()
    {
        if (totalRecallView == nullptr)
            return;
        printTotalRecallView();
        const int id = state->getIntProperty(foundation::ids::TotalRecallSessionId, 0);
        if (enablePressed && ! enableReported && id != 0)
        {
            enableReported = true;
            printLine(fmt::format("total recall enable: id {} (property {})", static_cast<uint32_t>(id), id));
        }
        const bool active = totalRecallView->isSessionActiveInDevice() && state->hasTotalRecallSession();
        if (totalRecall.sync && ! syncPressed && active && totalRecallView->syncButton.isEnabled())
        {
            syncPressed = true;
            imagesBeforeSync = imagesStored;
            printLine("total recall: SYNC NOW");
            totalRecallView->syncButton.triggerClick();
        }
        const bool synced = ! totalRecall.sync || (syncPressed && imagesStored > imagesBeforeSync);
        if (totalRecall.disable && ! disablePressed && active && synced)
        {
            disablePressed = true;
            printLine("total recall: DISABLE");
            totalRecallView->disableButton.triggerClick();
        }
    }

    void printTotalRecallView()
    {
        const auto& view = *totalRecallView;
        const auto line = fmt::format("total recall view: {} {}, lamp {}, \"{}\", \"{}\"",
                                      view.syncButton.getButtonText().toStdString(),
                                      view.syncButton.isEnabled() ? "enabled" : "disabled", view.statusLed.state,
                                      view.statusLabel.getText().toStdString(), view.infoLabel.getText().toStdString());
        if (line != lastView)
            printLine(line);
        lastView = line;
    }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source->getCurrentMessage() != foundation::ids::TotalRecallDataCompressed)
            return;
        juce::MemoryBlock image;
        const bool held = state->getTotalRecallData(image);
        if (held)
            ++imagesStored;
        printLine(fmt::format("total recall image: {} bytes, timestamp {}", held ? image.getSize() : 0,
                              state->getInt64Property(foundation::ids::TotalRecallTimestamp, -1)));
    }

    // As the editor's name field: the sound sends its setup record.
    void applyName(int track, const std::string& text)
    {
        auto& sound = processor.getWembelInterface().getKit().getSound(track);
        if (! sound.setValueFromGui2(juce::Identifier("Sound_Name"), juce::String(text)))
        {
            printLine(fmt::format("set-name: {}={} refused", track, text));
            return;
        }
        juce::String stored;
        sound.getStringValue(juce::Identifier("Sound_Name"), stored);
        printLine(fmt::format("set-name: {} \"{}\"", track, stored.toStdString()));
    }

    // Every value of the model: "dump: Kit_Name SIMULATED KIT",
    // "dump: Sound_FilterFrequency@2 32512" (a sound's with its track index).
    std::vector<std::string> modelLines()
    {
        std::vector<std::string> lines;
        auto printLine = [&lines](std::string line) { lines.push_back(std::move(line)); };
        auto& wembel = processor.getWembelInterface();
        auto dumpObject = [&printLine](const editor_core::MachineDataObject& object, int track) {
            for (const auto& id : object.getAllParameterIds())
            {
                const std::string name = id.toString().toStdString() + (track >= 0 ? "@" + std::to_string(track) : "");
                int value = 0;
                juce::String text;
                if (object.getValue(id, value))
                    printLine(fmt::format("dump: {} {}", name, value));
                else if (object.getStringValue(id, text))
                    printLine(fmt::format("dump: {} {}", name, text.toStdString()));
            }
        };
        dumpObject(wembel.getKit(), -1);
        for (int track = 0; track < 12; ++track)
            dumpObject(wembel.getKit().getSound(track), track);
        dumpObject(wembel.getKit().getFx(), -1);
        dumpObject(wembel.getSettings(), -1);
        for (const auto& entry : wembel.getSoundPool().getEntries())
            if (entry.occupied)
                printLine(fmt::format("dump: pool {}", entry.name.toStdString()));
        for (const auto& entry : wembel.getSoundLibrary().getEntries())
            if (entry.occupied)
                printLine(fmt::format("dump: library {} {}", entry.position, entry.name.toStdString()));
        printLine("dump: end");
        return lines;
    }

    void printDump(std::vector<std::string> lines)
    {
        for (const auto& line : lines)
            printLine(line);
        dumped = std::move(lines);
    }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        const auto& parameters = processor.getParameters();
        if (index < 0 || index >= parameters.size())
            return;
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(parameters[index]))
            printLine(fmt::format("host parameter: {} {:.4f}", withId->getParameterID().toStdString(), value));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    static constexpr auto kSetDelay = std::chrono::milliseconds(editor_core::ParameterGestures::suppressionMs + 500);

    WembelAudioProcessor& processor;
    const editor_core::HeadlessCounts& counts;
    const std::shared_ptr<editor_core::SynthPluginState> state;
    std::vector<std::string> sets;
    std::vector<std::pair<int, std::string>> names;
    const bool dump;
    const TotalRecallSteps totalRecall;
    std::unique_ptr<editor_components::TotalRecallComponent> totalRecallView;
    std::string lastView;
    bool enablePressed = false;
    bool enableReported = false;
    bool syncPressed = false;
    bool disablePressed = false;
    int imagesStored = 0;
    int imagesBeforeSync = 0;
    std::vector<std::string> dumped;
    bool sawJobs = false;
    bool readDone = false;
    bool setsMade = false;
    std::chrono::steady_clock::time_point readDoneAt;
};

// The Pembrak's part of the headless editor: its processor, its options and
// its run.
class HeadlessPembrak : public editor_core::HeadlessModel
{
public:
    const char* getProgramName() const override { return "linqora-headless-pembrak"; }
    const char* getModelName() const override { return "Pembrak"; }
    std::set<int> getProductTypes() const override { return getCompatibleProductTypes(); }

    void printUsage() const override
    {
        std::printf("  --set IDENTIFIER[@TRACK]=VALUE\n"
                    "                      once the open's reads are applied, set that value of the model\n"
                    "                      (a sound's with the track index 0..11) through its host\n"
                    "                      parameter, as a host does; moves of host parameters are printed\n"
                    "  --set-name TRACK=TEXT\n"
                    "                      with the --set edits, name the sound of track index TRACK (0..11)\n"
                    "                      TEXT as the editor's text field does\n"
                    "  --total-recall-enable\n"
                    "                      with the --set edits, start a new total recall session filled\n"
                    "                      from the unit through the total recall pop-up's ENABLE NOW;\n"
                    "                      the pop-up's view is printed whenever it changes\n"
                    "  --total-recall-clock MS\n"
                    "                      the pop-up's clock (milliseconds since 1970), which makes the id\n"
                    "  --total-recall-sync once the pop-up shows the session active, press SYNC NOW\n"
                    "  --total-recall-disable\n"
                    "                      once the session's image is stored (again, after SYNC NOW), press\n"
                    "                      DISABLE\n"
                    "  --dump              once the open's reads are applied, print every value of the model,\n"
                    "                      and all of them again whenever one has changed\n"
                    "  --layers-click TRACK=BUTTON[,BUTTON...]\n"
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

    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error) override
    {
        const auto& argument = arguments[at];
        if (argument == "--total-recall-sync" || argument == "--total-recall-disable")
        {
            (argument == "--total-recall-sync" ? totalRecall.sync : totalRecall.disable) = true;
            totalRecall.enable = true;
            return Option::taken;
        }
        if (argument == "--total-recall-enable")
        {
            totalRecall.enable = true;
            return Option::taken;
        }
        if (argument == "--fx-pages")
        {
            fxPages = true;
            return Option::taken;
        }
        if (argument == "--dump")
        {
            dump = true;
            return Option::taken;
        }
        if (argument != "--set" && argument != "--set-name" && argument != "--total-recall-clock"
            && argument != "--layers-click" && argument != "--track-tab")
            return Option::notMine;
        if (at + 1 >= arguments.size())
        {
            error = argument + " needs a value";
            return Option::refused;
        }
        const auto& value = arguments[++at];
        if (argument == "--set")
        {
            if (value.find('=') == std::string::npos)
            {
                error = "--set needs IDENTIFIER[@TRACK]=VALUE, not \"" + value + "\"";
                return Option::refused;
            }
            sets.push_back(value);
            return Option::taken;
        }
        if (argument == "--set-name")
        {
            const auto equals = value.find('=');
            const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 11);
            if (! track)
            {
                error = "--set-name needs TRACK=TEXT (track index 0..11), not \"" + value + "\"";
                return Option::refused;
            }
            names.emplace_back(static_cast<int>(*track), value.substr(equals + 1));
            return Option::taken;
        }
        if (argument == "--layers-click")
        {
            const auto equals = value.find('=');
            const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 12);
            std::vector<int> buttons;
            bool valid = track.has_value() && equals + 1 < value.size();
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
        if (argument == "--track-tab")
        {
            const auto equals = value.find('=');
            const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 11);
            std::vector<std::string> actions;
            bool valid = track.has_value() && equals + 1 < value.size();
            for (size_t start = equals + 1; valid && start <= value.size();)
            {
                const size_t comma = std::min(value.find(',', start), value.size());
                const auto action = value.substr(start, comma - start);
                const auto colon = action.find(':');
                const auto verb = action.substr(0, colon);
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
        // --total-recall-clock
        char* end = nullptr;
        const long long ms = std::strtoll(value.c_str(), &end, 10);
        if (value.empty() || end == nullptr || *end != '\0' || ms < 0)
        {
            error = "--total-recall-clock needs milliseconds since 1970, not \"" + value + "\"";
            return Option::refused;
        }
        totalRecall.clock = ms;
        return Option::taken;
    }

    // The Pembrak's processor brings its own model; its reads are its jobs'.
    std::unique_ptr<editor_core::SynthAudioProcessor> createProcessor(editor_core::HeadlessProcessorSetup setup,
                                                                      editor_core::HeadlessCounts& c) override
    {
        auto owned = std::make_unique<editor_core::CountingProcessor<WembelAudioProcessor>>(
            c, std::move(setup.config), std::move(setup.pluginState), std::move(setup.preferences),
            std::move(setup.deviceLink));
        processor = owned.get();
        counts = &c;
        return owned;
    }

    void start(const std::shared_ptr<editor_core::SynthPluginState>& state) override
    {
        run = std::make_unique<PembrakRun>(*processor, *counts, state, sets, names, dump, totalRecall);
        run->layersClicks = layersClicks;
        run->trackTabActions = trackTabActions;
        run->fxPages = fxPages;
    }

    void poll() override { run->poll(); }

    void stop() override { run.reset(); }

private:
    // --set IDENTIFIER[@TRACK]=VALUE.
    std::vector<std::string> sets;
    // --set-name TRACK=TEXT: a sound's name as the editor's text field sets it.
    std::vector<std::pair<int, std::string>> names;
    // --dump.
    bool dump = false;
    // --total-recall-enable, --total-recall-sync, --total-recall-disable, --total-recall-clock MS.
    TotalRecallSteps totalRecall;
    // --layers-click TRACK=BUTTON[,BUTTON...]: clicks on a track's layers page.
    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    // --track-tab TRACK=ACTION[,ACTION...]: clear, load:POSITION, machine:TYPE,
    // turn:CAPTION=VALUE.
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    // --fx-pages: the effects and analog FX block tabs, the delay's Global Mode clicked.
    bool fxPages = false;

    WembelAudioProcessor* processor = nullptr;
    const editor_core::HeadlessCounts* counts = nullptr;
    std::unique_ptr<PembrakRun> run;
};
} // namespace
} // namespace linqora::pembrak

int main(int argc, char** argv)
{
    linqora::pembrak::HeadlessPembrak model;
    return linqora::editor_core::runHeadlessEditor(argc, argv, model);
}
