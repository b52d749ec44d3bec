/*
 * Keeps parameters by identifier and moves their values between the editor's widgets, the host and
 * the unit. Registration fills the tables and must be over before other threads use the object,
 * since some lookups take no lock. Number edits are stored and queued, and the worker sends those
 * that differ from the last known value; texts are sent on the calling thread. Values from the
 * unit are stored at once and start a countdown that keeps the host's echo out of the queue. One
 * mutex guards the tables, and handlers and transmissions run with it released.
 */
#include "editor/core/MachineDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace linqora::editor_core
{
// Joins the parts that are present with blanks. Tracks count from 0 but are shown from 1: track 0,
// section "Filter" and name "Cutoff" give "T1 Filter Cutoff". A null section or name counts as
// empty.
juce::String makeParameterName(const char* section, const char* name, std::optional<int> track)
{
    juce::String text;
    if (track)
        text << "T" << (*track + 1) << " ";
    const juce::String sectionText(section != nullptr ? section : "");
    if (sectionText.isNotEmpty())
        text << sectionText << " ";
    text << (name != nullptr ? name : "");
    return text;
}

namespace
{
std::string textOf(const juce::Identifier& id)
{
    return id.toString().toStdString();
}

// The widest range whose every value a float host value holds exactly.
constexpr std::int64_t kHostExactSpan = std::int64_t{1} << 24;

// Whether the host's 0..1 points into min..max: a span above 0 that an int
// holds. A whole word's span (INT_MIN..INT_MAX, a routing mask) is more than
// an int holds: the host sees such a parameter at its start, as an empty
// range, and takes no value for it; its values are the unit's and the
// widgets' alone.
bool hostPositions(int min, int max)
{
    // Widened before subtracting, because the difference of two ints can overflow an int.
    const auto span = std::int64_t{max} - std::int64_t{min};
    return span > 0 && span <= std::numeric_limits<int>::max();
}

float normalise(int value, const MachineDataObject::Range& range)
{
    // An empty range has no position to show: the host sees its start.
    if (! hostPositions(range.first, range.second))
        return 0.0f;
    // The check above makes the int difference in the divisor fit and keeps it from being 0. In
    // 0..127 the value 64 becomes 64 / 127, about 0.504.
    return static_cast<float>(std::int64_t{value} - range.first) / static_cast<float>(range.second - range.first);
}
} // namespace

// ---------------------------------------------------------------------------

ParameterGestures::ParameterGestures(foundation::TimerHooks hooks) : timer(std::move(hooks), [this] { timerCallback(); })
{
    // The timer runs for the object's whole life, so starting a countdown only has to set a
    // number.
    timer.start(1000 / tickRateHz);
}

ParameterGestures::~ParameterGestures()
{
    const juce::ScopedWriteLock writeLock(lock);
    timer.stop();
}

int ParameterGestures::countdown(const juce::Identifier& id) const
{
    const juce::ScopedReadLock readLock(lock);
    // An id that was never suppressed reads as 0: the const lookup gives a default value and adds
    // no entry, which is why a read lock is enough.
    return countdowns[id.toString()];
}

void ParameterGestures::startSuppression(const juce::Identifier& id)
{
    const juce::ScopedWriteLock writeLock(lock);
    // Counted in timer ticks, not milliseconds: at 30 ticks a second, 500 ms would be 15 ticks. A
    // new value from the unit starts the full count again.
    countdowns.set(id.toString(), tickRateHz * suppressionMs / 1000);
}

void ParameterGestures::endSuppression(const juce::Identifier& id)
{
    const juce::ScopedWriteLock writeLock(lock);
    // Only an existing entry is reset; a missing one already reads as 0.
    if (countdowns.contains(id.toString()))
        countdowns.set(id.toString(), 0);
}

void ParameterGestures::timerCallback()
{
    const juce::ScopedWriteLock writeLock(lock);
    // Setting a key that is already there changes its value in place, so the iterator stays valid.
    // Adding or removing entries in this loop would not allow that.
    for (juce::HashMap<juce::String, int>::Iterator entry(countdowns); entry.next();)
        if (entry.getValue() > 0)
            countdowns.set(entry.getKey(), entry.getValue() - 1);
}

// ---------------------------------------------------------------------------

MachineDataObject::MachineDataObject(Hooks objectHooks)
    : hooks(std::move(objectHooks)), workerThread("MachineDataObject", [this] { processUpdates(); }),
      gestures(hooks.gestureTimer)
{
}

MachineDataObject::~MachineDataObject()
{
    // A worker still running here has outlived the derived parts it works on:
    // the object was not made as a StoppedFirst.
    if (workerThread.isThreadRunning())
        foundation::getGlobalLogger()->error("A data object is destroyed while its worker runs");
    // The tables go next: the worker ends first, however long that takes.
    stopThreadBeforeFreeing();
}

void MachineDataObject::stopThreadBeforeFreeing()
{
    editor_link::stopBeforeFreeing(workerThread, editor_link::sharedOr(kStopTimeoutMs));
}

int64_t MachineDataObject::now() const
{
    if (hooks.nowMs)
        return hooks.nowMs();
    // A steady clock, because only differences between two readings are used and a change of the
    // system time must not stretch or cut an interval.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

juce::String MachineDataObject::getParameterName(const juce::Identifier& id) const
{
    // The mutex is not recursive, so this must not be called with it held; buildParameterGroupList
    // releases it first. An unknown id and a parameter without a display name both give the id's
    // own text.
    const std::lock_guard<std::mutex> lock(mutex);
    const auto info = infos.find(id);
    if (info != infos.end() && info->second.displayName)
        return *info->second.displayName;
    return id.toString();
}

// Both handlers are called after the new value is stored and with the mutex released, so they may
// read the object through its getters. They run on whichever thread made the change.
void MachineDataObject::handleStringValueChanged(const juce::Identifier&, const juce::String&) {}

void MachineDataObject::handleValueChanged(const juce::Identifier&, int) {}

// Only addParameter records a default, so text and unranged parameters give false here and leave
// out unchanged.
bool MachineDataObject::getDefaultValue(const juce::Identifier& id, int& out) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = defaultValues.find(id);
    if (found == defaultValues.end())
        return false;
    out = found->second;
    return true;
}

std::optional<int> MachineDataObject::getTrackIndex() const
{
    return std::nullopt;
}

juce::String MachineDataObject::getDestinationName(const juce::Identifier& id) const
{
    int value = 0;
    if (! getValue(id, value))
        return {};
    // The destination number sits above the low 8 bits: 0x1203 gives 0x12, which is 18. The value
    // is read before the lock is taken because getValue locks the same mutex.
    const int destination = value >> 8;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& parameter : parameterIds)
    {
        const auto info = infos.find(parameter);
        // The first match in registration order wins. This is the identifier text, not the display
        // name, so that getModulationTargets can make an identifier of it again.
        if (info != infos.end() && info->second.destinationNumber == destination)
            return info->second.name;
    }
    return {};
}

const MachineDataObject::ModulationSources& MachineDataObject::getModulationSources() const
{
    // Static, so the returned reference stays valid after the call.
    static const ModulationSources none;
    return none;
}

int MachineDataObject::getParameterGroupMask(const juce::Identifier&) const
{
    // An empty mask asks for nothing, so it passes the availability tests in getModulationTargets
    // and buildParameterGroupList.
    return 0;
}

std::vector<juce::Identifier> MachineDataObject::getModulationSlotIds(int) const
{
    return {};
}

// Tells an id without a flag (no value) from one whose flag is false; getFlag gives false for
// both.
std::optional<bool> MachineDataObject::getHighResolutionFlag(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = flags.find(id);
    if (found == flags.end())
        return std::nullopt;
    return found->second;
}

std::vector<ModulationSlotGroup> MachineDataObject::getModulationTargets(const juce::Identifier& id) const
{
    int availability = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto info = infos.find(id);
        if (info == infos.end())
            return {};
        // Copied out so that the mutex is free again below, where getDestinationName and
        // getParameterName lock it.
        availability = info->second.availabilityMask;
    }
    std::vector<ModulationSlotGroup> result;
    for (const auto& [key, name] : getModulationSources())
    {
        const auto slots = getModulationSlotIds(key);
        // The first slot stands for its whole source. A source without slots gets mask 0, passes
        // the test and appears as a group with no slots.
        const int sourceMask = slots.empty() ? 0 : getParameterGroupMask(slots.front());
        // Each bit of the source's mask must be available: mask 6 with availability 2 leaves 2,
        // not 6, and is skipped, while availability 7 passes.
        if ((sourceMask & availability) != sourceMask)
            continue;
        ModulationSlotGroup group{name.toStdString(), {}};
        for (const auto& slot : slots)
        {
            const auto target = getDestinationName(slot);
            // The empty case is kept apart because a juce::Identifier must not be made from an
            // empty string; such a slot is listed with an empty target.
            group.slots.emplace_back(
                slot, target.isEmpty() ? std::string{} : getParameterName(juce::Identifier(target)).toStdString());
        }
        result.push_back(std::move(group));
    }
    return result;
}

std::vector<MachineDataObject::ParameterGroup> MachineDataObject::getParameterGroups(const juce::Identifier&,
                                                                                     int) const
{
    return {};
}

// ---------------------------------------------------------------------------

void MachineDataObject::startThread()
{
    workerThread.startThread();
}

// Asking does not wait, so an owner of several objects can ask them all before it waits for the
// first.
void MachineDataObject::askThreadToStop()
{
    editor_link::askToStop(workerThread);
}

bool MachineDataObject::waitForThreadToStop(const editor_link::StopDeadline& deadline)
{
    return editor_link::waitUntilStopped(workerThread, deadline);
}

bool MachineDataObject::stopThreadGracefully()
{
    askThreadToStop();
    return waitForThreadToStop(editor_link::sharedOr(kStopTimeoutMs));
}

bool MachineDataObject::isThreadRunning() const
{
    return workerThread.isThreadRunning();
}

void MachineDataObject::stopThreadIfRunning()
{
    if (isThreadRunning())
        stopThreadGracefully();
}

// ---------------------------------------------------------------------------

void MachineDataObject::addParameter(const juce::Identifier& id, int initialValue, Range range, bool flag,
                                     std::optional<juce::String> displayName, std::optional<ValueToText> valueToText)
{
    ParameterInfo info;
    info.name = id.toString();
    info.displayName = std::move(displayName);
    info.valueToText = std::move(valueToText);

    const std::lock_guard<std::mutex> lock(mutex);
    // This order matters later: searches by destination or by number take the first match, and the
    // id lists come out in it.
    parameterIds.push_back(id);
    // Registering an id again keeps its current value, while the default, range, flag and info
    // below are replaced.
    values.try_emplace(id, initialValue);
    defaultValues[id] = initialValue;
    ranges[id] = range;
    flags[id] = flag;
    infos[id] = std::move(info);
    // Filed under -1, which must agree with the logicalNumber a new ParameterInfo starts with:
    // describeParameter looks for the old entry under that number.
    idsByNumber.emplace(-1, id);
}

// A text parameter gets no entry among the number values or ranges, so getValue gives false for it
// and getParameterIds leaves it out.
void MachineDataObject::addStringParameter(const juce::Identifier& id, const juce::String& initialText)
{
    ParameterInfo info;
    info.name = id.toString();
    const std::lock_guard<std::mutex> lock(mutex);
    parameterIds.push_back(id);
    stringValues[id] = initialText;
    infos[id] = std::move(info);
}

// Without a range, setValueFromMachine ignores the parameter; storeUnrangedValue is the way to
// store a value for it without queuing one.
void MachineDataObject::addUnrangedParameter(const juce::Identifier& id, int initialValue)
{
    ParameterInfo info;
    info.name = id.toString();
    const std::lock_guard<std::mutex> lock(mutex);
    parameterIds.push_back(id);
    values.try_emplace(id, initialValue);
    infos[id] = std::move(info);
}

void MachineDataObject::describeParameter(const juce::Identifier& id,
                                          const std::function<void(ParameterInfo&)>& describe)
{
    // The callback runs with the mutex held, so it may change the info it is given but must not
    // call the object's locking getters, which would deadlock.
    const std::lock_guard<std::mutex> lock(mutex);
    auto& info = infos[id];
    const int before = info.logicalNumber;
    describe(info);
    if (info.logicalNumber == before)
        return;
    // A multimap key cannot be changed in place, so the entry is taken out and added again.
    // Several ids can share a number, hence the comparison by id, and the loop must end after the
    // erase because the iterator is then invalid.
    const auto [first, last] = idsByNumber.equal_range(before);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == id)
        {
            idsByNumber.erase(entry);
            break;
        }
    idsByNumber.emplace(info.logicalNumber, id);
}

void MachineDataObject::addToGroup(int group, const juce::Identifier& id)
{
    const std::lock_guard<std::mutex> lock(mutex);
    idsByGroup[group].push_back(id);
}

bool MachineDataObject::storeUnrangedValue(const juce::Identifier& id, int value)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // A ranged parameter is refused, since this path does not clamp.
        if (ranges.count(id) != 0)
            return false;
        const auto found = values.find(id);
        if (found == values.end())
            return false;
        found->second.store(value);
    }
    // Only the handler hears of the value: nothing is queued for the unit and the host is not
    // told.
    handleValueChanged(id, value);
    return true;
}

// The pointer is not owned, and setValueFromGui and setValueFromMachine use it after releasing the
// mutex. Pass nullptr to withdraw a parameter, and let calls in progress end, before destroying
// it.
void MachineDataObject::setHostParameter(const juce::Identifier& id, HostParameterIfc* parameter)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (parameter == nullptr)
        hostParameters.erase(id);
    else
        hostParameters[id] = parameter;
}

HostParameterIfc* MachineDataObject::hostParameterOf(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = hostParameters.find(id);
    return found == hostParameters.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------

bool MachineDataObject::getValue(const juce::Identifier& id, int& out) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = values.find(id);
    if (found == values.end())
        return false;
    out = found->second.load();
    return true;
}

bool MachineDataObject::getStringValue(const juce::Identifier& id, juce::String& out) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = stringValues.find(id);
    if (found == stringValues.end())
        return false;
    out = found->second;
    return true;
}

// Leaves min and max alone when the id has no range; setValueFromGui counts on the zeros it put
// there.
bool MachineDataObject::getRange(const juce::Identifier& id, int& min, int& max) const
{
    // Ranges are fixed after registration.
    const auto found = ranges.find(id);
    if (found == ranges.end())
        return false;
    min = found->second.first;
    max = found->second.second;
    return true;
}

bool MachineDataObject::getFlag(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = flags.find(id);
    return found != flags.end() && found->second;
}

bool MachineDataObject::getNormalisedValue(const juce::Identifier& id, float& out) const
{
    int value = 0, min = 0, max = 0;
    // A range the host cannot show gives false here, so a caller does not mistake normalise's 0
    // for a real position.
    if (! getValue(id, value) || ! getRange(id, min, max) || ! hostPositions(min, max))
        return false;
    out = normalise(value, {min, max});
    return true;
}

std::optional<MachineDataObject::ValueToText> MachineDataObject::getStringFunction(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto info = infos.find(id);
    if (info == infos.end() || ! info->second.valueToText)
        return std::nullopt;
    // A copy, so that the caller can run it after the mutex is released.
    return ValueToText(*info->second.valueToText);
}

std::optional<MachineDataObject::ParameterInfo> MachineDataObject::getParameterInfo(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto info = infos.find(id);
    if (info == infos.end())
        return std::nullopt;
    return info->second;
}

std::vector<juce::Identifier> MachineDataObject::getGroupIds(int group) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = idsByGroup.find(group);
    return found == idsByGroup.end() ? std::vector<juce::Identifier>{} : found->second;
}

std::vector<juce::Identifier> MachineDataObject::getParameterIds(int group) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<juce::Identifier> result;
    for (const auto& id : parameterIds)
    {
        const auto info = infos.find(id);
        // Only number parameters with a range can go to the host; text and unranged ones drop out
        // here.
        if (values.count(id) == 0 || ranges.count(id) == 0 || info == infos.end())
            continue;
        // A parameter without a host group counts as group 0.
        if (info->second.exposedToHost && info->second.hostGroup.value_or(0) == group)
            result.push_back(id);
    }
    return result;
}

std::vector<juce::Identifier> MachineDataObject::getAllParameterIds() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return parameterIds;
}

std::vector<juce::Identifier> MachineDataObject::getIdsForNumber(int logicalNumber) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<juce::Identifier> result;
    // Registration order, whatever order the multimap keeps.
    for (const auto& id : parameterIds)
    {
        const auto [first, last] = idsByNumber.equal_range(logicalNumber);
        if (std::any_of(first, last, [&](const auto& entry) { return entry.second == id; }))
            result.push_back(id);
    }
    return result;
}

MachineDataObject::GroupList MachineDataObject::buildParameterGroupList(const juce::Identifier& id, int n) const
{
    const auto groups = getParameterGroups(id, n);
    const int mask = getParameterGroupMask(id);
    GroupList result;
    for (const auto& group : groups)
    {
        GroupItems items;
        for (const auto& member : group.ids)
        {
            int destination = 0;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                const auto info = infos.find(member);
                // Kept only when its availability covers the whole mask: with mask 3, availability
                // 1 leaves 1 and the member is left out. The lock ends with this scope because
                // getParameterName below takes it again.
                if (info == infos.end() || (info->second.availabilityMask & mask) != mask)
                    continue;
                destination = info->second.destinationNumber;
            }
            juce::String text = getParameterName(member);
            if (group.prefixTitle)
            {
                // The name's first word gives way to the title.
                const int blank = text.indexOfChar(1, ' ');
                // With title "LFO", the name "Filter Cutoff" has its blank at 6 and becomes "LFO
                // Cutoff"; the substring keeps the blank.
                text = group.title + (blank > 0 ? text.substring(blank) : text);
            }
            items.emplace_back(destination, text);
        }
        // A group whose members were all left out is dropped, title included.
        if (! items.empty())
            result.emplace_back(group.title, std::move(items));
    }
    return result;
}

// An exact track match wins over an earlier parameter that only shares the number. With A (number
// 5, track 0) and B (number 5, track 2), asking for 5 on track 2 gives B, and on track 7 gives A.
// An unknown number gives a null identifier.
juce::Identifier MachineDataObject::getIdentifierForParamId(int number, int track) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    juce::Identifier byNumber;
    for (const auto& id : parameterIds)
    {
        const auto info = infos.find(id);
        if (info == infos.end() || info->second.logicalNumber != number)
            continue;
        if (info->second.trackIndex == track)
            return id;
        if (byNumber.isNull())
            byNumber = id;
    }
    return byNumber;
}

// The value last sent with success or last reported by the unit, whichever came later; the worker
// compares queued values with it.
std::optional<int> MachineDataObject::getLastKnownValue(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = lastKnownValues.find(id);
    if (found == lastKnownValues.end())
        return std::nullopt;
    return found->second;
}

// Puts the unit's last reported value back in place of a differing stored one, without queuing it
// or telling the host. Sending does not change reportedValues, unlike lastKnownValues, so it holds
// what the unit itself said. False means that nothing had to change or nothing is known.
bool MachineDataObject::showReportedValue(const juce::Identifier& id)
{
    int value = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto reported = reportedValues.find(id);
        const auto found = values.find(id);
        if (reported == reportedValues.end() || found == values.end() || found->second.load() == reported->second)
            return false;
        value = reported->second;
        found->second.store(value);
    }
    handleValueChanged(id, value);
    return true;
}

// ---------------------------------------------------------------------------

bool MachineDataObject::enqueue(const juce::Identifier& id, int value, bool fromHost)
{
    // The origin goes along because the worker sends a host's value as queued, but for a widget's
    // edit it passes on only the id.
    return updates.enqueue(ParameterUpdate{id, value, fromHost});
}

// Takes one of two routes. With a host parameter the value goes to the host, whose answer in
// setValueFromHost stores and queues it; otherwise it is stored and queued here. Refused edits of
// known parameters are still noted, so a poll can see that the control needs refreshing.
bool MachineDataObject::setValueFromGui(const juce::Identifier& id, int value)
{
    int min = 0, max = 0;
    const bool ranged = getRange(id, min, max);
    const auto span = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    // A host's value is a float: a wider range (a whole 32-bit word such as a
    // routing mask) would come back from it rounded, so such a value is
    // stored and queued here as if it had no host parameter.
    const bool hostCarriesIt = ! ranged || span <= kHostExactSpan;
    if (auto* parameter = hostParameterOf(id); parameter != nullptr && hostCarriesIt)
    {
        // Refused like the others below: the control that sent it shows the
        // object's value again.
        if (! ranged)
        {
            foundation::getGlobalLogger()->error("Could not get range for id {}.", textOf(id));
            noteEdit(id);
            return false;
        }
        if (span <= 0)
        {
            noteEdit(id);
            return false;
        }
        value = std::clamp(value, min, max);
        // The host answers with setValueFromHost, which stores and queues it.
        // That answer is the user's edit, never an echo of the unit's last
        // value, however recent: a countdown left running would drop it.
        gestures.endSuppression(id);
        // The rounding in setValueFromHost brings the same integer back: 64 in 0..127 goes out as
        // 64 / 127 and returns as 64.
        parameter->setValueNotifyingHostWithGesture(normalise(value, {min, max}));
        noteEdit(id);
        handleValueChanged(id, value);
        return true;
    }

    if (! ranged && guiValuesNeedRange)
    {
        // Refused: the control that sent it shows the object's value again.
        noteEdit(id);
        return false;
    }
    // A widget may hand over more than the parameter holds; the unit is only
    // ever sent values of its range.
    if (ranged && max >= min)
        value = std::clamp(value, min, max);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = values.find(id);
        if (found == values.end())
            return false;
        // Stored before it is queued, because the worker's transmitToMachine gets only the id and
        // not the value.
        found->second.store(value);
    }
    noteEdit(id);
    const bool queued = enqueue(id, value, false);
    // The worker may be waiting without a time limit, so a queued value would stay there without
    // this call.
    workerThread.notify();
    handleValueChanged(id, value);
    return queued;
}

void MachineDataObject::noteEdit(const juce::Identifier& id)
{
    // After the value is stored: a poll that sees the edit reads that value
    // or a later one.
    const std::lock_guard<std::mutex> lock(mutex);
    // One counter serves all ids, so a later edit has a higher number than an earlier one,
    // whichever parameters they touch.
    lastEdits[id] = ++edits;
}

std::uint64_t MachineDataObject::getLastEdit(const juce::Identifier& id) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = lastEdits.find(id);
    // 0 stands for an id with no noted edit.
    return found == lastEdits.end() ? 0 : found->second;
}

juce::String MachineDataObject::applyTextRule(const juce::String& text) const
{
    // Cut first, then raised: with a limit of 4 and upper case on, "kick 1" becomes "kick" and
    // then "KICK".
    const juce::String kept = text.substring(0, textRule.maxCharacters);
    return textRule.upperCase ? kept.toUpperCase() : kept;
}

// Stores the text, then sends it on the calling thread instead of queuing it, so the result tells
// whether the transmission worked. The text is stored first because transmitToMachine gets only
// the id; after a failure the new text therefore stays in the object.
bool MachineDataObject::setValueFromGui2(const juce::Identifier& id, const juce::String& text)
{
    foundation::getGlobalLogger()->debug("MachineDataObject::setValueFromGui2: ID={}, stringValue={}", textOf(id),
                                         text.toStdString());
    const juce::String stored = applyTextRule(text);

    std::optional<juce::String> known;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = stringValues.find(id);
        if (found == stringValues.end())
            return false;
        found->second = stored;
        const auto last = lastKnownStrings.find(id);
        if (last != lastKnownStrings.end())
            known = last->second;
    }
    // The field that sent it shows the stored text next, as the rule keeps it.
    noteEdit(id);
    // The unit already has this text, so nothing is sent and the handler is not called.
    if (known && *known == stored)
        return true;

    if (! transmitToMachine(id))
    {
        // lastKnownStrings stays as it was, so the next set sends it again.
        foundation::getGlobalLogger()->error("transmitToMachine failed!");
        return false;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        lastKnownStrings[id] = stored;
    }
    handleStringValueChanged(id, stored);
    return true;
}

bool MachineDataObject::setValueFromHost(const juce::Identifier& id, float normalisedValue)
{
    int value = 0, min = 0, max = 0;
    if (getRange(id, min, max))
    {
        // A whole word's host value points nowhere (its float would round
        // the word): the word stays as it is, and nothing goes to the unit.
        if (max > min && ! hostPositions(min, max))
            return false;
        // In 64 bits and within the range: the float's product can round
        // past max.
        const auto offset = std::llround(normalisedValue * static_cast<float>(max - min));
        // In 0..127, 0.5 gives 63.5, rounded to 64, and 1.5 gives 191, held at 127. The inner max
        // keeps the clamp's bounds in order for a range whose max lies below its min.
        value = static_cast<int>(std::clamp<std::int64_t>(min + offset, min, std::max(min, max)));
    }

    // A countdown means the value came from the unit a moment ago: this is
    // the host's echo of it, which must not go back.
    bool result = true;
    if (gestures.countdown(id) <= 0)
        result = enqueue(id, value, true);

    // No table grows after registration, so this lookup needs no lock.
    const auto found = values.find(id);
    // This may follow the queuing, since the worker sends a host's update with the value it
    // carries and does not depend on the stored one.
    if (found != values.end())
        found->second.store(value);
    workerThread.notify();
    handleValueChanged(id, value);
    return result;
}

void MachineDataObject::setValueFromMachine(const juce::Identifier& id, int value, bool notifyHost)
{
    int min = 0, max = 0;
    if (! getRange(id, min, max))
        return;
    if (max >= min)
        value = std::clamp(value, min, max);
    // Must come before the host is told below: its answer may arrive during that call, and without
    // a countdown it would be queued back to the unit.
    gestures.startSuppression(id);

    // Looked up before the block below because hostParameterOf locks the same mutex.
    auto* parameter = notifyHost ? hostParameterOf(id) : nullptr;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // From here on the worker drops a queued update with this same value, as the unit already
        // holds it.
        lastKnownValues[id] = value;
        reportedValues[id] = value;
        // Stored here too, not only by the host's answer, so that the editor
        // shows the unit's value even while the host has not answered yet.
        const auto found = values.find(id);
        if (found != values.end())
            found->second.store(value);
    }
    if (parameter != nullptr)
        parameter->setValueNotifyingHostWithGesture(normalise(value, {min, max}));
    handleValueChanged(id, value);
}

void MachineDataObject::setStringValueFromMachine(const juce::Identifier& id, const std::string& deviceBytes)
{
    // The rule for typed text applies here too, so that setValueFromGui2 compares two texts of the
    // same form.
    const juce::String text = applyTextRule(fromDeviceCharacterSet(deviceBytes));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // No table grows after registration: a text for an id that has none
        // is not this object's.
        const auto found = stringValues.find(id);
        if (found == stringValues.end())
            return;
        found->second = text;
        lastKnownStrings[id] = text;
    }
    handleStringValueChanged(id, text);
}

// The first call for a key runs at once on the caller's thread. Later ones are left to the worker,
// and a newer one replaces one still waiting. With an interval of 100 ms and calls at 0, 30 and
// 60, the first runs at 0, the second is dropped and the third runs at about 100.
void MachineDataObject::callRateLimited(const std::string& key, std::function<void()> call, int64_t minIntervalMs)
{
    const int64_t runAt = now();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = rateLimitedCalls.find(key);
        if (found != rateLimitedCalls.end())
        {
            found->second.call = std::move(call);
            found->second.minIntervalMs = minIntervalMs;
            found->second.done = false;
            // Cleared explicitly, because a moved-from function may still hold something; empty
            // means below that the worker has taken over.
            call = nullptr;
        }
        else
        {
            // Entered as done, since the caller runs it below; the entry then only keeps the time
            // from which the interval counts.
            rateLimitedCalls.emplace(key, RateLimitedCall{call, minIntervalMs, runAt, true});
        }
    }
    if (call)
        call();
    else
        workerThread.notify();
}

// ---------------------------------------------------------------------------

std::optional<int64_t> MachineDataObject::processPendingUpdates()
{
    ParameterUpdate update;
    // A stop request ends the loop between two updates; those still queued stay in the queue.
    while (! workerThread.threadShouldExit() && updates.try_dequeue(update))
    {
        if (update.id.isNull())
            continue;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            const auto known = lastKnownValues.find(update.id);
            // Repeats are dropped: after 5 was sent, another queued 5 goes no further, while 6
            // does.
            if (known != lastKnownValues.end() && known->second == update.value)
                continue;
        }
        // Sent with the mutex released, so a slow transmission does not block the other threads'
        // getters and setters.
        const bool sent = update.fromHost ? transmitValueToMachine(update.id, update.value)
                                          : transmitToMachine(update.id);
        if (! sent)
        {
            foundation::getGlobalLogger()->error("transmitToMachine failed! {}", textOf(update.id));
            // A failed update is not queued again. The last known value stays as it was, so the
            // failure does not make a later set of the same value look like a repeat.
            continue;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        lastKnownValues[update.id] = update.value;
    }

    std::vector<std::function<void()>> due;
    std::optional<int64_t> nextDueMs;
    {
        const int64_t at = now();
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto& [key, entry] : rateLimitedCalls)
        {
            if (entry.done)
                continue;
            const int64_t elapsed = at - entry.lastRunMs;
            if (elapsed >= entry.minIntervalMs)
            {
                // Copied and marked done before it runs, so a call that schedules itself again
                // clears the mark and stays pending for the next interval.
                due.push_back(entry.call);
                entry.lastRunMs = at;
                entry.done = true;
            }
            else
            {
                const int64_t remaining = entry.minIntervalMs - elapsed;
                // The shortest remaining time decides: with 40 ms and 15 ms left, the worker has
                // to wake in 15.
                nextDueMs = nextDueMs ? std::min(*nextDueMs, remaining) : remaining;
            }
        }
    }
    // Run with the mutex released: the calls read the object's values.
    for (auto& call : due)
        if (call)
            call();
    // No value means that no delayed call was waiting when the table was read, and the worker may
    // sleep until notified.
    return nextDueMs;
}

void MachineDataObject::processUpdates()
{
    while (! workerThread.threadShouldExit())
    {
        const auto nextDueMs = processPendingUpdates();
        // Checked again before waiting, because a stop may have been requested during the work and
        // the wait can be without limit.
        if (workerThread.threadShouldExit())
            break;
        // At least 1 ms and at most a minute, which also makes the value fit an int. Waking early
        // does no harm: the next pass works out the remaining time again. -1 waits until notified.
        workerThread.wait(nextDueMs ? static_cast<int>(std::clamp<int64_t>(*nextDueMs, 1, 60000)) : -1);
    }
}
} // namespace linqora::editor_core
