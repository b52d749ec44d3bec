#pragma once

// The editor's copy of one block of a unit's parameters (a kit, a sound, the
// FX track, the settings), base of every model's data classes.
//
// Three flows cross here. A widget's value (setValueFromGui) either goes to
// the host parameter, whose answer comes back as setValueFromHost, or is
// queued directly; a host's value (setValueFromHost, possibly on the audio
// thread) is queued; the object's own worker thread "MachineDataObject"
// sends each queued value through the model's transmit operations unless the
// unit is known to hold it already. A value read from the unit
// (setValueFromMachine) is stored, shown to the host, and for about a second
// the host's echo of it is kept from going back to the unit.
//
// Locks: `mutex` guards the tables and is never held while the model's
// transmit operations or a rate-limited call run (they read the object's
// values). The gestures' read-write lock is never held together with it.
// `values` holds atomics and no table grows after registration, so the host's
// writes and the listeners' reads of one value never tear.

#include "editor/core/HostParameterIfc.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/link/InternalThread.h"
#include "editor/core/link/ThreadStop.h"
#include "foundation/HookableTimer.h"

#include <juce_core/juce_core.h>

#include <concurrentqueue/concurrentqueue.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
struct IdentifierHash
{
    size_t operator()(const juce::Identifier& id) const noexcept
    {
        return std::hash<const void*>{}(id.getCharPointer().getAddress());
    }
};

// The echo suppression of each parameter: a value from the unit starts a
// countdown of ten ticks (100 ms each), during which the host's answers to it
// are not sent back.
class ParameterGestures
{
public:
    static constexpr int suppressionMs = 1000;
    static constexpr int tickRateHz = 10;

    // Starts ticking at once; empty hooks make it a juce::Timer.
    explicit ParameterGestures(foundation::TimerHooks hooks = {});
    virtual ~ParameterGestures();

    // The id's countdown, 0 when it has none.
    int countdown(const juce::Identifier& id) const;
    void startSuppression(const juce::Identifier& id);
    // Ends the id's countdown: what the host answers next is not an echo.
    void endSuppression(const juce::Identifier& id);

    // One tick; the timer calls it, and so may a test.
    virtual void timerCallback();

private:
    juce::HashMap<juce::String, int> countdowns{101};
    juce::ReadWriteLock lock;
    foundation::HookableTimer timer;
};

// One modulation source as a parameter's modulation menu lists it: the
// source's name and, slot by slot, the slot's destination parameter with the
// name of the parameter that slot targets now (empty when none).
struct ModulationSlotGroup
{
    std::string sourceName;
    std::vector<std::pair<juce::Identifier, std::string>> slots;
};

// The display name of a parameter-table row: "T<track + 1> " when a track is
// given, then the row's section and a blank when it has one, then its name.
// Null texts count as empty.
juce::String makeParameterName(const char* section, const char* name, std::optional<int> track);

class MachineDataObject
{
public:
    template <typename Value, typename ParameterId = juce::Identifier>
    class Listener;

    using Range = std::pair<int, int>; // min and max, both inclusive
    using ValueToText = std::function<std::string(int)>;

    struct ParameterInfo
    {
        juce::String name;
        int logicalNumber = -1; // -1: the model sends the whole record
        int destinationNumber = -1;
        int deviceParameterId = 0;
        int trackIndex = -1;
        bool exposedToHost = false;
        int availabilityMask = 0;
        std::optional<juce::String> displayName;
        std::optional<juce::String> helpText;
        std::optional<int> hostGroup; // absent counts as group 0
        std::optional<ValueToText> valueToText;
        std::optional<std::string> widgetBinding;
    };

    struct ParameterUpdate
    {
        juce::Identifier id;
        int value = 0;
        bool fromHost = false;
    };

    struct ParameterGroup
    {
        juce::String title;
        std::vector<juce::Identifier> ids;
        bool prefixTitle = false;
    };

    using GroupItems = std::vector<std::pair<int, juce::String>>;
    using GroupList = std::vector<std::pair<juce::String, GroupItems>>;
    using ModulationSources = std::vector<std::pair<int, juce::String>>;

    // What a test replaces so that it never waits on real time.
    struct Hooks
    {
        // Milliseconds of a monotonic clock, for the rate limiter; the steady
        // clock when empty.
        std::function<int64_t()> nowMs;
        // The echo-suppression countdown's timer.
        foundation::TimerHooks gestureTimer;
    };

    static constexpr int maxStringLength = 16;

    // How the object keeps a text it is given: at most maxCharacters
    // characters, upper-cased or as given. Most units show their names in
    // 16 capitals.
    struct TextRule
    {
        int maxCharacters = maxStringLength;
        bool upperCase = true;
    };
    // How long a stop waits for the worker (unless a teardown's deadline is
    // in scope); the worker is never killed.
    static constexpr int kStopTimeoutMs = 5000;

    explicit MachineDataObject(Hooks hooks = {});
    // The worker runs the derived class's transmit operations on its members,
    // so it has to end before any derived part goes: an object is made as a
    // StoppedFirst<Model> (below), which stops it first. Here it is only
    // waited for as a last resort, and named in the log, when it still runs.
    virtual ~MachineDataObject();

    virtual juce::String getParameterName(const juce::Identifier& id) const;
    virtual void handleStringValueChanged(const juce::Identifier& id, const juce::String& text);
    virtual void handleValueChanged(const juce::Identifier& id, int value);
    virtual bool getDefaultValue(const juce::Identifier& id, int& out) const;
    virtual std::optional<int> getTrackIndex() const;
    virtual juce::String getDestinationName(const juce::Identifier& id) const;
    virtual bool transmitValueToMachine(const juce::Identifier& id, int value) = 0;
    virtual bool transmitToMachine(const juce::Identifier& id) = 0;
    virtual const ModulationSources& getModulationSources() const;
    virtual int getParameterGroupMask(const juce::Identifier& id) const;
    virtual std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const;
    // The destination-slot parameters of one modulation source (a key of
    // getModulationSources), in slot order; none in the base.
    virtual std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const;

    // The worker thread: started when the unit opens, stopped when it closes.
    void startThread();
    // Tells the worker to end after the transmission under way and wakes it;
    // returns at once. A worker blocked in a send to a peer that stopped
    // reading ends once that connection is closed.
    void askThreadToStop();
    // Waits for the worker to end until the deadline; never kills it. False
    // (logged) when it still runs then: it ends on its own once released.
    bool waitForThreadToStop(const editor_link::StopDeadline& deadline);
    // Both, against the deadline of a teardown in scope on this thread
    // (ScopedStopDeadline), else against kStopTimeoutMs.
    bool stopThreadGracefully();
    bool isThreadRunning() const;
    // Stops only a running worker.
    void stopThreadIfRunning();
    // For the owner about to destroy the object: tells the worker to end and
    // waits until it has ended, however long. The deadline (a teardown's in
    // scope, else kStopTimeoutMs) only decides when a late worker is named in
    // the log. Not from the worker itself.
    void stopThreadBeforeFreeing();

    // Registration (the model's constructors, before other threads look).
    void addParameter(const juce::Identifier& id, int initialValue, Range range, bool flag,
                      std::optional<juce::String> displayName = {}, std::optional<ValueToText> valueToText = {});
    void addStringParameter(const juce::Identifier& id, const juce::String& initialText);
    // A value without a range or a default, never a host parameter. Values
    // from the unit pass it by (a model keeps one it reads with
    // storeUnrangedValue); a widget's value is stored and sent as it is,
    // unless the model refuses it (refuseGuiValuesWithoutRange).
    void addUnrangedParameter(const juce::Identifier& id, int initialValue = 0);
    // The host parameter of an exposed id (not owned; null removes it).
    void setHostParameter(const juce::Identifier& id, HostParameterIfc* parameter);

    bool getValue(const juce::Identifier& id, int& out) const;
    bool getStringValue(const juce::Identifier& id, juce::String& out) const;
    bool getRange(const juce::Identifier& id, int& min, int& max) const;
    bool getFlag(const juce::Identifier& id) const;
    bool getNormalisedValue(const juce::Identifier& id, float& out) const;
    std::optional<ValueToText> getStringFunction(const juce::Identifier& id) const;
    std::optional<ParameterInfo> getParameterInfo(const juce::Identifier& id) const;
    std::vector<juce::Identifier> getParameterIds(int group) const;
    // The parameters added to a group (addToGroup), in the order they were added.
    std::vector<juce::Identifier> getGroupIds(int group) const;
    std::vector<juce::Identifier> getAllParameterIds() const;
    std::vector<juce::Identifier> getIdsForNumber(int logicalNumber) const;
    GroupList buildParameterGroupList(const juce::Identifier& id, int n) const;
    juce::Identifier getIdentifierForParamId(int number, int track) const;
    // The value the unit is known to hold; none before the first send or read.
    std::optional<int> getLastKnownValue(const juce::Identifier& id) const;
    // A host restored its saved state, which holds none of the unit's values:
    // where the value shown is one the unit has not answered yet (a host's or
    // a widget's, still on its way), the value the unit last reported is shown
    // again. What is on its way still goes, and the unit's answer to it is
    // shown when it comes. True when the value shown changed.
    bool showReportedValue(const juce::Identifier& id);
    // Whether a declared parameter moves in steps of 1 (true) or of 256; none
    // for an id that was never declared.
    std::optional<bool> getHighResolutionFlag(const juce::Identifier& id) const;
    // The sources that may modulate the parameter (a source qualifies when
    // the parameter's availability mask holds every bit of the source's group
    // mask), in source order, each with its slots and their current targets;
    // empty for an id that was never declared.
    std::vector<ModulationSlotGroup> getModulationTargets(const juce::Identifier& id) const;

    // An edit from the editor (a widget, a menu, a binder). Each one that
    // names a parameter of the object counts as an edit of that id (below),
    // whatever becomes of the value.
    bool setValueFromGui(const juce::Identifier& id, int value);
    bool setValueFromGui2(const juce::Identifier& id, const juce::String& text);
    // How many edits the editor has made to the object so far, and that count
    // as it stood after the id's last edit (0: never edited). A listener that
    // sees an edit since its last poll reports the id's value at the next
    // one, even when the unit has sent its own value back by then.
    std::uint64_t getEditCount() const noexcept { return edits.load(); }
    std::uint64_t getLastEdit(const juce::Identifier& id) const;
    bool setValueFromHost(const juce::Identifier& id, float normalisedValue);
    void setValueFromMachine(const juce::Identifier& id, int value, bool notifyHost);
    void setStringValueFromMachine(const juce::Identifier& id, const std::string& deviceBytes);

    // Runs call at once the first time for a key, afterwards on the worker at
    // most once per interval, with the newest call given.
    void callRateLimited(const std::string& key, std::function<void()> call, int64_t minIntervalMs);

    // One pass of the worker's loop without its wait: sends what is queued and
    // runs the rate-limited calls that are due. Answers how long until the
    // next pending call falls due (none when nothing is pending). A test may
    // call it while the thread is not started.
    std::optional<int64_t> processPendingUpdates();

    ParameterGestures& getGestures() noexcept { return gestures; }

protected:
    // The model's registration fills the fields the base leaves at their
    // defaults; a changed logical number is filed under it.
    void describeParameter(const juce::Identifier& id, const std::function<void(ParameterInfo&)>& describe);
    void addToGroup(int group, const juce::Identifier& id);
    // Sets an unranged parameter's value as it is and announces it
    // (handleValueChanged); nothing is queued for the unit. False for an id
    // that has a range or was never declared.
    bool storeUnrangedValue(const juce::Identifier& id, int value);
    // For a model whose unranged values are the unit's alone (kept from its
    // records, never edited): setValueFromGui then refuses them. Set in the
    // model's constructor.
    void refuseGuiValuesWithoutRange() noexcept { guiValuesNeedRange = true; }
    // Set in the model's constructor, before any text arrives.
    void setTextRule(TextRule rule) noexcept { textRule = rule; }

private:
    juce::String applyTextRule(const juce::String& text) const;

    TextRule textRule;
    bool guiValuesNeedRange = false;
    struct RateLimitedCall
    {
        std::function<void()> call;
        int64_t minIntervalMs = 0;
        int64_t lastRunMs = 0;
        bool done = true;
    };

    struct QueueTraits : moodycamel::ConcurrentQueueDefaultTraits
    {
        static constexpr size_t BLOCK_SIZE = 32;
    };

    int64_t now() const;
    void processUpdates();
    bool enqueue(const juce::Identifier& id, int value, bool fromHost);
    HostParameterIfc* hostParameterOf(const juce::Identifier& id) const;

    const Hooks hooks;
    mutable std::mutex mutex;
    std::vector<juce::Identifier> parameterIds;
    std::unordered_map<juce::Identifier, ParameterInfo, IdentifierHash> infos;
    std::unordered_map<juce::Identifier, Range, IdentifierHash> ranges;
    std::unordered_map<juce::Identifier, bool, IdentifierHash> flags;
    std::unordered_map<juce::Identifier, std::atomic<int>, IdentifierHash> values;
    std::unordered_map<juce::Identifier, juce::String, IdentifierHash> stringValues;
    std::unordered_map<juce::Identifier, int, IdentifierHash> defaultValues;
    std::unordered_multimap<int, juce::Identifier> idsByNumber;
    std::unordered_map<int, std::vector<juce::Identifier>> idsByGroup;
    std::unordered_map<std::string, RateLimitedCall> rateLimitedCalls;
    editor_link::InternalThread::EvenMoreInternalThread workerThread;
    std::unordered_map<juce::Identifier, HostParameterIfc*, IdentifierHash> hostParameters;
    // Absent: the unit's value is not known (never sent, never read), so any
    // value is sent.
    std::unordered_map<juce::Identifier, int, IdentifierHash> lastKnownValues;
    // What the unit itself last reported of each value (never what was sent).
    std::unordered_map<juce::Identifier, int, IdentifierHash> reportedValues;
    std::unordered_map<juce::Identifier, juce::String, IdentifierHash> lastKnownStrings;
    // The edit count after each id's last edit from the editor (noteEdit).
    void noteEdit(const juce::Identifier& id);
    std::unordered_map<juce::Identifier, std::uint64_t, IdentifierHash> lastEdits;
    std::atomic<std::uint64_t> edits{0};
    ParameterGestures gestures;
    moodycamel::ConcurrentQueue<ParameterUpdate, QueueTraits> updates{389 * QueueTraits::BLOCK_SIZE};

    MachineDataObject(const MachineDataObject&) = delete;
    MachineDataObject& operator=(const MachineDataObject&) = delete;
};

// How every data object is made (a model's, a test's): the object whose
// worker is stopped and waited for before any part of Model is destroyed, so
// that no model's destructor has to remember it. Held by value or through a
// pointer to Model; made with the Model's own constructors.
template <typename Model>
class StoppedFirst final : public Model
{
public:
    using Model::Model;
    ~StoppedFirst() override { this->stopThreadBeforeFreeing(); }
};

// A StoppedFirst<Model> on the heap, held as a Model.
template <typename Model, typename... Args>
std::unique_ptr<Model> makeDataObject(Args&&... args)
{
    return std::make_unique<StoppedFirst<Model>>(std::forward<Args>(args)...);
}

// Watches given ids of one data object for a panel: polled by the update
// timer on the message thread, it reports each value that differs from the
// one it last reported, every readable value once after it starts watching
// it, and the value of an id the editor edited since the last poll, whatever
// it is. A value the unit changes and changes back between two polls is not
// reported. valueChanged runs with the listener's mutex held, so it must not
// call addParameterIds or clearParameterIds of the same listener.
template <typename Value, typename ParameterId>
class MachineDataObject::Listener : public MachineDataUpdateTimer::Client
{
public:
    Listener(MachineDataUpdateTimer::Provider& timerProvider, MachineDataObject* dataObject,
             std::vector<ParameterId> parameterIds)
        : provider(timerProvider), object(dataObject), ids(std::move(parameterIds)), cache(ids.size()),
          dirty(ids.size(), true)
    {
        provider.getMachineDataUpdateTimer().addClient(this);
    }

    ~Listener() override { provider.getMachineDataUpdateTimer().removeClient(this); }

    void addParameterIds(const std::vector<ParameterId>& more)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const size_t before = ids.size();
        for (const auto& id : more)
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        if (ids.size() == before)
            return;
        cache.resize(ids.size());
        dirty.assign(ids.size(), true);
    }

    // Stops watching every id, for an owner that binds to other ones next:
    // nothing is reported until ids are added again, and those are reported
    // once at the next poll.
    void clearParameterIds()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ids.clear();
        cache.clear();
        dirty.clear();
    }

    void update() override
    {
        if (object == nullptr)
            return;
        const std::lock_guard<std::mutex> lock(mutex);
        markEditsDirty();
        for (size_t i = 0; i < ids.size(); ++i)
        {
            Value value{};
            if (! read(ids[i], value))
                continue;
            if (value == cache[i] && ! dirty[i])
                continue;
            valueChanged(object, ids[i], value);
            cache[i] = value;
            dirty[i] = false;
        }
    }

    virtual void valueChanged(MachineDataObject* /*source*/, const ParameterId& /*id*/, Value /*value*/) {}

    MachineDataObject* getDataObject() const noexcept { return object; }

    // A value the user set, for the data object to store and send; nothing
    // without an identifier or a data object. Like every edit the object
    // takes from the editor, it makes the next poll report the id whatever
    // its value: should the unit refuse the edit and send its own value back
    // before that poll, the object's value equals the last reported one, and
    // without the report the control would go on showing the user's value.
    void setValueFromGui(const ParameterId& id, int value)
    {
        if (id.isValid() && object != nullptr)
            object->setValueFromGui(id, value);
    }

    // A text the user typed, likewise.
    void setStringValue(const ParameterId& id, const juce::String& text)
    {
        if (id.isValid() && object != nullptr)
            object->setValueFromGui2(id, text);
    }

private:
    // Called with the listener's mutex held: the watched ids the editor has
    // edited since the last poll are reported at this one. An edit made while
    // this runs is seen here or at the next poll.
    void markEditsDirty()
    {
        const std::uint64_t now = object->getEditCount();
        if (now == editsSeen)
            return;
        for (size_t i = 0; i < ids.size(); ++i)
            if (object->getLastEdit(ids[i]) > editsSeen)
                dirty[i] = true;
        editsSeen = now;
    }

    bool read(const ParameterId& id, int& out) const { return object->getValue(id, out); }
    bool read(const ParameterId& id, juce::String& out) const { return object->getStringValue(id, out); }

    MachineDataUpdateTimer::Provider& provider;
    MachineDataObject* const object;
    std::vector<ParameterId> ids;
    std::vector<Value> cache;
    std::vector<bool> dirty;
    std::mutex mutex;
    // The object's edit count at the last poll.
    std::uint64_t editsSeen = 0;
};
} // namespace linqora::editor_core
