/*
 * Runs a model without a window, from command-line options to printed lines. The options are
 * collected first, createProcessor and then start attach the run to the processor and the state,
 * and repeated calls of poll do the rest until stop. Each poll moves one small state machine: wait
 * for the unit to open, wait for the read jobs to finish, wait out the echo delay, then make the
 * edits once. Alongside it, poll follows the total recall popup and prints a new dump when values
 * differ. Options and work specific to a model are passed on to HeadlessModelInterface.
 */
#include "editor/components/headless/HeadlessModelRun.h"

#include "editor/components/header/TotalRecallComponent.h"
#include "editor/core/processor/MachineParameter.h"
#include "foundation/SharedStateIdentifiers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace linqora::editor_components
{
namespace
{
using Option = editor_core::HeadlessModel::Option;

void printLine(const std::string& line)
{
    editor_core::printHeadlessLine(line);
}

// A whole number, with a sign, within int.
std::optional<int> parseValue(const std::string& text)
{
    // The character test turns away leading blanks, which strtol would skip. Forms such as "+-5"
    // or "5-3" pass it but leave *end on a character that wasn't read, so they are refused below.
    if (text.empty() || text.find_first_not_of("+-0123456789") != std::string::npos)
        return std::nullopt;
    // strtol sets errno on overflow but doesn't clear it on success, so a stale error would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The comparison with int's limits matters where long is wider than int; elsewhere errno alone
    // reports the overflow.
    if (errno != 0 || end == nullptr || *end != '\0' || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// IDENTIFIER[@TRACK]=VALUE, the track an index below trackCount.
std::optional<HeadlessModelOptions::Set> parseSet(const std::string& text, int trackCount)
{
    // The first '=' separates the two halves. "Sound_FilterFrequency@2=32512" becomes that
    // identifier, track 2 and value 32512, while set.text keeps the whole argument for messages of
    // refusal.
    const auto equals = text.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    HeadlessModelOptions::Set set;
    set.text = text;
    set.identifier = text.substr(0, equals);
    if (const auto at = set.identifier.find('@'); at != std::string::npos)
    {
        // A model without tracks refuses '@' here, which also keeps trackCount - 1 below from
        // wrapping to a huge unsigned limit.
        if (trackCount == 0)
            return std::nullopt;
        const auto track = editor_core::parseHeadlessNumber(set.identifier.substr(at + 1),
                                                            static_cast<uint32_t>(trackCount - 1));
        if (! track)
            return std::nullopt;
        set.track = static_cast<int>(*track);
        // The identifier is cut only after the track has been read from its tail. "@2=5" leaves it
        // empty and is refused below.
        set.identifier.resize(at);
    }
    const auto value = parseValue(text.substr(equals + 1));
    if (set.identifier.empty() || ! value)
        return std::nullopt;
    set.value = *value;
    return set;
}
} // namespace

// Empty slots produce no line, so a sound that was removed shows up in a later dump as a missing
// line. Library lines carry the position as well, pool lines just the name.
std::vector<std::string> soundStorageDumpLines(const editor_core::SoundPool& pool,
                                               const editor_core::SoundLibrary& library)
{
    std::vector<std::string> lines;
    for (const auto& entry : pool.getEntries())
        if (entry.occupied)
            lines.push_back(fmt::format("dump: pool {}", entry.name.toStdString()));
    for (const auto& entry : library.getEntries())
        if (entry.occupied)
            lines.push_back(fmt::format("dump: library {} {}", entry.position, entry.name.toStdString()));
    return lines;
}

// A count of 0 means a model of one sound, whose usage leaves out the track and total recall forms
// that parseHeadlessModelOption won't take for it. Both texts have to follow that parser when an
// option changes.
void printHeadlessModelUsage(int trackCount)
{
    if (trackCount == 0)
    {
        std::printf("  --set IDENTIFIER=VALUE\n"
                    "                      once the open's reads are applied, set that value of the model\n"
                    "                      through its host parameter, as a host does; moves of host\n"
                    "                      parameters are printed\n"
                    "  --set-name TEXT     with the --set edits, name the sound TEXT as the editor's text\n"
                    "                      field does\n"
                    "  --dump              once the open's reads are applied, print every value of the model,\n"
                    "                      and all of them again whenever one has changed\n");
        return;
    }
    const int last = trackCount - 1;
    std::printf("  --set IDENTIFIER[@TRACK]=VALUE\n"
                "                      once the open's reads are applied, set that value of the model\n"
                "                      (a sound's with the track index 0..%d) through its host\n"
                "                      parameter, as a host does; moves of host parameters are printed\n"
                "  --set-name TRACK=TEXT\n"
                "                      with the --set edits, name the sound of track index TRACK (0..%d)\n"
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
                "                      and all of them again whenever one has changed\n",
                last, last);
}

// The index moves on only when an option uses the next argument, and it then rests on that value.
// With notMine, at, options and error are untouched, so another parser can try the same argument;
// error is written only along with refused.
Option parseHeadlessModelOption(const std::vector<std::string>& arguments, size_t& at, int trackCount,
                                HeadlessModelOptions& options, std::string& error)
{
    const auto& argument = arguments[at];
    // A model of one sound keeps its total recall in its own state: no
    // session pop-up to follow.
    if (trackCount == 0 && argument.rfind("--total-recall-", 0) == 0)
        return Option::notMine;
    if (argument == "--total-recall-sync" || argument == "--total-recall-disable")
    {
        (argument == "--total-recall-sync" ? options.totalRecall.sync : options.totalRecall.disable) = true;
        // Syncing and disabling both need a session first, so either option also asks for the
        // enabling step.
        options.totalRecall.enable = true;
        return Option::taken;
    }
    if (argument == "--total-recall-enable")
    {
        options.totalRecall.enable = true;
        return Option::taken;
    }
    if (argument == "--dump")
    {
        options.dump = true;
        return Option::taken;
    }
    if (argument != "--set" && argument != "--set-name" && argument != "--total-recall-clock")
        return Option::notMine;
    if (at + 1 >= arguments.size())
    {
        error = argument + " needs a value";
        return Option::refused;
    }
    const auto& value = arguments[++at];
    // This is -1 for a model without tracks, but the uses below are reached only when there are
    // tracks.
    const int last = trackCount - 1;
    if (argument == "--set")
    {
        auto set = parseSet(value, trackCount);
        if (! set && trackCount == 0)
        {
            error = fmt::format("--set needs IDENTIFIER=VALUE (a whole number), not \"{}\"", value);
            return Option::refused;
        }
        if (! set)
        {
            error = fmt::format("--set needs IDENTIFIER[@TRACK]=VALUE (track index 0..{}, a whole number), not \"{}\"",
                                last, value);
            return Option::refused;
        }
        options.sets.push_back(std::move(*set));
        return Option::taken;
    }
    if (argument == "--set-name" && trackCount == 0)
    {
        // Track -1 marks the name of the single sound, and applyName then prints no track. The
        // text is taken whole, so it may contain '='.
        options.names.emplace_back(-1, value);
        return Option::taken;
    }
    if (argument == "--set-name")
    {
        const auto equals = value.find('=');
        // Only the first '=' splits the argument: "2=A=B" names track 2 "A=B". Without any '=' the
        // track stays empty and takes the same path to refusal as a bad index.
        const auto track = equals == std::string::npos
                               ? std::nullopt
                               : editor_core::parseHeadlessNumber(value.substr(0, equals), static_cast<uint32_t>(last));
        if (! track)
        {
            error = fmt::format("--set-name needs TRACK=TEXT (track index 0..{}), not \"{}\"", last, value);
            return Option::refused;
        }
        options.names.emplace_back(static_cast<int>(*track), value.substr(equals + 1));
        return Option::taken;
    }
    // --total-recall-clock
    errno = 0;
    char* end = nullptr;
    const long long ms = std::strtoll(value.c_str(), &end, 10);
    // An empty text has to be tested by itself, because strtoll reads it as 0 with end already on
    // the terminator, which looks like a complete number.
    if (value.empty() || errno != 0 || end == nullptr || *end != '\0' || ms < 0)
    {
        error = "--total-recall-clock needs milliseconds since 1970, not \"" + value + "\"";
        return Option::refused;
    }
    options.totalRecall.clock = ms;
    return Option::taken;
}

// The name is read back after the write, so the caller reports what the sound holds and not merely
// what was asked for. An empty optional means the sound refused the text.
std::optional<juce::String> nameSound(editor_core::MachineDataObject& sound, const juce::String& text,
                                      const juce::Identifier& nameId)
{
    if (! sound.setValueFromGui2(nameId, text))
        return std::nullopt;
    juce::String stored;
    sound.getStringValue(nameId, stored);
    return stored;
}

// The default clock is steady, so a change of the system time can neither shorten nor stretch the
// wait before the edits.
HeadlessModelRun::HeadlessModelRun(HeadlessModelInterface& m, Clock clock)
    : model(m), now(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
{
}

HeadlessModelRun::~HeadlessModelRun()
{
    stop();
}

void HeadlessModelRun::printUsage() const
{
    printHeadlessModelUsage(model.getTrackCount());
    model.printUsage();
}

// The shared options are tried first, so a model can't give one of them another meaning.
Option HeadlessModelRun::parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error)
{
    const auto option = parseHeadlessModelOption(arguments, at, model.getTrackCount(), options, error);
    if (option != Option::notMine)
        return option;
    return model.parseOption(arguments, at, error);
}

std::unique_ptr<editor_core::CommonAudioProcessor> HeadlessModelRun::createProcessor(
    editor_core::HeadlessProcessorSetup setup, editor_core::HeadlessCounts& c)
{
    auto owned = model.createProcessor(std::move(setup), c);
    // The caller owns the processor and the counts; the run keeps plain pointers, so both must
    // live until stop has been called and no poll follows.
    processor = owned.get();
    counts = &c;
    return owned;
}

// Needs createProcessor to have run. A state of another type leaves the pointer empty: the run
// goes on without its messages, and enabling total recall is refused.
void HeadlessModelRun::start(const std::shared_ptr<editor_core::PluginState>& s)
{
    state = std::dynamic_pointer_cast<editor_core::SynthPluginState>(s);
    processor->addListener(this);
    if (state)
        state->addChangeListener(this);
    listening = true;
}

void HeadlessModelRun::stop()
{
    if (! listening)
        return;
    // Clearing the flag first makes a second call harmless, which the destructor relies on after
    // an explicit stop.
    listening = false;
    // The popup goes first because its destructor still detaches from the state and the manager,
    // and it holds a reference to the processor.
    totalRecallView.reset();
    model.stop();
    if (state)
        state->removeChangeListener(this);
    processor->removeListener(this);
}

void HeadlessModelRun::poll()
{
    // Nothing happens before a processor exists and the unit has been opened at least once.
    if (counts == nullptr || counts->opened.load() == 0)
        return;
    followTotalRecall();
    model.follow();
    // Printed again whenever a value has changed since (a change on the
    // unit, an edit): a test sees what the model holds after a later job.
    if (readDone && options.dump)
        if (auto lines = dumpLines(); lines != dumped)
            printDump(std::move(lines));
    if (editsMade)
        return;
    if (! readDone)
    {
        // An idle queue alone proves nothing, since the read may not have been queued yet. Job
        // counts of 0, 3, 1 and 0 over four polls therefore mean wait, jobs seen, wait, done.
        if (processor->getJobCount() > 0)
        {
            sawJobs = true;
            return;
        }
        if (! sawJobs)
            return;
        readDone = true;
        // The echo delay is counted from here, and the same poll goes on to test it below.
        readDoneAt = now();
        printLine("full read: done");
        if (options.dump)
            printDump(dumpLines());
    }
    // A host's value within the echo suppression of the unit's values that
    // the read just set would be taken for the host's echo.
    if (now() - readDoneAt < kEditDelay)
        return;
    // From here on the check above ends each poll early, so the edits are made once. The sets come
    // first, then the names, the total recall session and finally the model's own edits.
    editsMade = true;
    for (const auto& set : options.sets)
        printLine(applySet(set));
    for (const auto& [track, text] : options.names)
        printLine(applyName(track, text));
    if (options.totalRecall.enable)
        startTotalRecallSession();
    model.makeEdits();
}

// Finds the one host parameter for the value and moves it, returning the line to print whether it
// worked or not.
std::string HeadlessModelRun::applySet(const HeadlessModelOptions::Set& set)
{
    const juce::Identifier id(set.identifier);
    const auto target = model.findSetTarget(id, set.track);
    int minimum = 0;
    int maximum = 0;
    // An empty range is refused along with an unknown value, because the scaling below divides by
    // maximum - minimum.
    if (target.object == nullptr || ! target.object->getRange(id, minimum, maximum) || maximum <= minimum)
        return fmt::format("set: {} refused: no such value", set.text);
    const auto hostId = editor_core::MachineParameter::makeHostId(*target.object, id, target.hostTrack);
    for (auto* parameter : processor->getParameters())
        if (auto* machine = dynamic_cast<editor_core::MachineParameter*>(parameter);
            machine != nullptr && machine->getIdentifier() == id && machine->getParameterID() == hostId)
        {
            // Hosts work with 0..1. In a range of -50..50 the value 25 becomes 75 / 100 = 0.75,
            // and values outside the range are clamped to the nearer end, although the line
            // printed repeats the number asked for.
            const float normalised = static_cast<float>(set.value - minimum) / static_cast<float>(maximum - minimum);
            machine->setValue(std::clamp(normalised, 0.0f, 1.0f));
            return fmt::format("set: {}{} {} through {}", set.identifier,
                               set.track >= 0 ? "@" + std::to_string(set.track) : "", set.value, hostId.toStdString());
        }
    return fmt::format("set: {} refused: no host parameter {}", set.text, hostId.toStdString());
}

// A negative track stands for the single sound and is left out of the message. The quoted name is
// the stored one, as returned by the model.
std::string HeadlessModelRun::applyName(int track, const std::string& text)
{
    const auto stored = model.setSoundName(track, juce::String(text));
    const std::string named = track >= 0 ? std::to_string(track) + " " : "";
    if (! stored)
        return track >= 0 ? fmt::format("set-name: {}={} refused", track, text)
                          : fmt::format("set-name: {} refused", text);
    return fmt::format("set-name: {}\"{}\"", named, stored->toStdString());
}

// "dump: Kit_Name SIMULATED KIT", "dump: Sound_FilterFrequency@2 32512" (a
// sound's with its track index).
std::vector<std::string> HeadlessModelRun::dumpLines()
{
    std::vector<std::string> lines;
    for (const auto& [object, track] : model.getDumpedObjects())
        for (const auto& id : object->getAllParameterIds())
        {
            const std::string name = id.toString().toStdString() + (track >= 0 ? "@" + std::to_string(track) : "");
            int value = 0;
            juce::String text;
            // A whole number is tried first and text second; an id that yields neither gets no
            // line.
            if (object->getValue(id, value))
                lines.push_back(fmt::format("dump: {} {}", name, value));
            else if (object->getStringValue(id, text))
                lines.push_back(fmt::format("dump: {} {}", name, text.toStdString()));
        }
    for (auto& line : model.getExtraDumpLines())
        lines.push_back(std::move(line));
    // The closing line tells a reader of the output that the dump is complete.
    lines.push_back("dump: end");
    return lines;
}

void HeadlessModelRun::printDump(std::vector<std::string> lines)
{
    for (const auto& line : lines)
        printLine(line);
    // Kept for poll's comparison, and moved only after the printing because the move empties the
    // lines.
    dumped = std::move(lines);
}

// Parameters without an id are passed over, since the line would have nothing to name them by. The
// value is the host's normalised one, printed to four decimals.
void HeadlessModelRun::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    const auto& parameters = processor->getParameters();
    if (index < 0 || index >= parameters.size())
        return;
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(parameters[index]))
        printLine(fmt::format("host parameter: {} {:.4f}", withId->getParameterID().toStdString(), value));
}

// A new session whose image comes from the unit, started as the user does:
// the total recall pop-up's ENABLE NOW.
void HeadlessModelRun::startTotalRecallSession()
{
    auto* synth = dynamic_cast<editor_core::SynthAudioProcessor*>(processor);
    // The popup's constructor uses the manager and the state without testing them, so their
    // absence has to end the attempt here.
    if (synth == nullptr || ! synth->getTotalRecallManager() || ! state)
    {
        printLine("total recall enable: refused, no total recall");
        return;
    }
    WallClock clock;
    // A given clock always returns the same time, so the session id is the same from run to run;
    // otherwise the popup falls back on the system time.
    if (options.totalRecall.clock)
        clock = [ms = *options.totalRecall.clock] { return ms; };
    totalRecallView = std::make_unique<TotalRecallComponent>(*synth, std::move(clock));
    totalRecallView->setSize(TotalRecallComponent::kWidth, TotalRecallComponent::kHeight);
    // Printed before the click, so that the view with ENABLE NOW is on record.
    printTotalRecallView();
    // triggerClick posts the click and returns, so the session id isn't expected yet;
    // followTotalRecall looks for it in later polls.
    totalRecallView->syncButton.triggerClick();
    enablePressed = true;
}

// The view's lines as a person reads them, printed when they change; then
// the next step once the view allows it.
void HeadlessModelRun::followTotalRecall()
{
    if (totalRecallView == nullptr)
        return;
    printTotalRecallView();
    const auto& steps = options.totalRecall;
    const int id = state->getIntProperty(foundation::ids::TotalRecallSessionId, 0);
    // The id is reported once, as soon as the posted click has stored something other than 0.
    if (enablePressed && ! enableReported && id != 0)
    {
        enableReported = true;
        // Both forms are printed because the property is signed: the id 4000000000 is held as
        // -294967296.
        printLine(fmt::format("total recall enable: id {} (property {})", static_cast<uint32_t>(id), id));
    }
    // Active takes both sides: the unit reports the session and the plug-in state holds its image.
    const bool active = totalRecallView->isSessionActiveInDevice() && state->hasTotalRecallSession();
    if (steps.sync && ! syncPressed && active && totalRecallView->syncButton.isEnabled())
    {
        syncPressed = true;
        // Remembering the count lets the next step tell the image that answers this click from the
        // one stored on enabling.
        imagesBeforeSync = imagesStored;
        printLine("total recall: SYNC NOW");
        totalRecallView->syncButton.triggerClick();
    }
    // Without the sync step this is true at once. With it, if one image was stored before the
    // click, DISABLE waits until the count reaches 2, so it can't be pressed in the same poll as
    // SYNC NOW.
    const bool synced = ! steps.sync || (syncPressed && imagesStored > imagesBeforeSync);
    if (steps.disable && ! disablePressed && active && synced)
    {
        disablePressed = true;
        printLine("total recall: DISABLE");
        totalRecallView->disableButton.triggerClick();
    }
}

// Called on each poll while the popup exists; the comparison with the last line keeps an unchanged
// view from filling the output.
void HeadlessModelRun::printTotalRecallView()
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

void HeadlessModelRun::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The state broadcasts other properties too, and only a change of the image matters here.
    if (source->getCurrentMessage() != foundation::ids::TotalRecallDataCompressed)
        return;
    juce::MemoryBlock image;
    const bool held = state->getTotalRecallData(image);
    // A message without a stored image, as after clearing it, prints 0 bytes and isn't counted, so
    // it can't pass for the result of a sync.
    if (held)
        ++imagesStored;
    printLine(fmt::format("total recall image: {} bytes, timestamp {}", held ? image.getSize() : 0,
                          state->getInt64Property(foundation::ids::TotalRecallTimestamp, -1)));
}

// The run lives for this one call, and its destructor calls stop in case that hasn't happened by
// then.
int runHeadlessModel(int argc, char** argv, HeadlessModelInterface& model)
{
    HeadlessModelRun run(model);
    return editor_core::runHeadlessEditor(argc, argv, run);
}
} // namespace linqora::editor_components
