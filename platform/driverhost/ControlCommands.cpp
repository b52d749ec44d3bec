/*
 * Carries out text commands that steer the driver host and the simulated units on its bus. A line
 * arrives split into words and also whole; the call operator handles the host and bus commands
 * itself, passes the rest to unitCommand(), and gives what is still unknown to the optional
 * unitCommands_ handler. Arguments are parsed strictly and refused with a failure reply before a
 * unit is changed. Attach and detach also wait until the host has followed the bus, so a
 * successful reply means the change has settled.
 */
#include "platform/driverhost/ControlCommands.h"

#include "drivers/DriverIdentifiers.h"
#include "platform/driverhost/BusUnitSource.h"
#include "platform/unit/UnitOptions.h"
#include "platform/unit/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <thread>

namespace linqora::driverhost
{
namespace
{
// Text for the help reply only; nothing is dispatched from it. A new command needs its own branch,
// and one for a unit also an entry in kUnitCommands.
constexpr const char* kHelp[] = {
    "help",
    "units",
    "attach <uid>",
    "detach <uid>",
    "eject <uid> [<ms>]",
    "interfaces [<interface class>]",
    "handles",
    "usb",
    "report <uid>",
    "clear-report <uid>",
    "stop-audio <uid> | resume-audio <uid>",
    "mute-bulk <uid> on|off",
    "set-name <uid> <name>",
    "loopback <uid> on|off",
    "tone <uid> <hz> <dBFS>|off",
    "latency <uid> <frames> [normal|never|wrong]",
    "transfer-errors <uid> audio-in|audio-out|bulk-in|bulk-out <count>",
    "control-errors <uid> <bmRequestType hex> <bRequest> <count>",
    "send-bulk <uid> <bytes in hexadecimal>",
    "record <uid> <type> <index> <hex bytes> | fill <n> <seed> | empty | remove",
    "notify <uid> <type> <index> <index16> <paramId> <value>",
    "enable-requests <uid>",
    "set-param <uid> <kind> <a> <parameter id> <value>",
    "realtime <uid> <80 bytes in hexadecimal>",
    "footswitch <uid> a|b on|off",
};
constexpr auto kDefaultEjectTimeout = std::chrono::milliseconds(2000);
// A frame of the unit's private data to the computer (0xE0 first, 0xEF last).
constexpr size_t kRealtimeFrameBytes = 80;

// The fill limit is spelled out in this text, while the check uses UnitRecords::kMaxRecordBytes;
// change both together.
constexpr const char* kRecordUsage =
    "record <uid> <type 0..255> <index 0..65535> <hex bytes> | fill <n up to 16777216> <seed> | empty | remove";

// Accepts the text only if all of it is a number no greater than maximum. "12x" fails because
// parsing stops at the x, "-1" because an unsigned parse takes no sign, and "0x10" fails even with
// base 16, as no prefix is skipped. A number too large for 32 bits comes back as an error and not
// as a wrapped value.
std::optional<uint32_t> parseNumber(const std::string& text, uint32_t maximum, int base = 10)
{
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > maximum)
        return std::nullopt;
    return value;
}

// Pairs of hexadecimal digits; nullopt for an odd count or another character.
std::optional<std::vector<uint8_t>> hexBytes(std::string_view digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        uint8_t value = 0;
        const auto [end, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        // The end position matters as much as the error: for "4g" the parse succeeds with 4 but
        // stops at the g, and only this comparison refuses it. Empty input never gets here and
        // yields an empty vector, so callers that need bytes check for that themselves.
        if (error != std::errc() || end != digits.data() + i + 2)
            return std::nullopt;
        bytes.push_back(value);
    }
    return bytes;
}
} // namespace

// Reads hexadecimal with or without a 0x prefix: both "1F" and "0x1f" give 31. A bare "0x" keeps
// its prefix and then fails at the x.
std::optional<uint64_t> parseUid(std::string_view text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Sixteen digits fill 64 bits. The limit counts digits and not value, so a seventeenth is
    // refused even if it is a leading zero.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

ControlCommands::ControlCommands(DriverHost& host, unit::VirtualUsbBus& bus) : host_(host), bus_(bus) {}

// Polls every 5 ms until the host's view of the unit matches, then waits for the plug-and-play
// work to go idle. The second wait gets the full settleTimeout_ again, so a call may take about
// twice that time. False means either wait ran out.
bool ControlCommands::waitForPresence(uint64_t uid, bool present)
{
    const auto deadline = std::chrono::steady_clock::now() + settleTimeout_;
    while (host_.isUnitPresent(uid) != present)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return host_.waitForPnpIdle(settleTimeout_);
}

ControlReply ControlCommands::attach(uint64_t uid)
{
    auto unit = bus_.findUnit(uid);
    if (!unit)
        return ControlReply::failure(fmt::format("no unit {:x}", uid));
    if (!bus_.attach(uid))
        return ControlReply::failure(fmt::format("unit {:x} is attached already", uid));
    // A unit in another mode is not handed to the host, so waiting for it to be served would only
    // run into the time-out.
    if (unit->mode() != unit::UsbMode::Linqora)
        return {};
    if (!waitForPresence(uid, true))
        return ControlReply::failure(fmt::format("unit {:x} is attached but not served (see the log)", uid));
    return {};
}

ControlReply ControlCommands::detach(uint64_t uid)
{
    if (!bus_.findUnit(uid))
        return ControlReply::failure(fmt::format("no unit {:x}", uid));
    if (!bus_.detach(uid))
        return ControlReply::failure(fmt::format("unit {:x} is detached already", uid));
    // For a unit that was not served, the presence already matches and only the wait for idle
    // plug-and-play work remains.
    if (!waitForPresence(uid, false))
        return ControlReply::failure(fmt::format("unit {:x} is detached but still served", uid));
    return {};
}

// Expects at least one word, as front() is read unchecked. The order of the lookups decides who
// gets a name: the commands below come first, then the list in unitCommand(), and unitCommands_
// last, so an external handler cannot replace a built-in command.
ControlReply ControlCommands::operator()(const std::vector<std::string>& words, std::string_view line)
{
    const std::string& command = words.front();
    // Returns the failure reply when the uid is absent or malformed, and nullopt when uid has been
    // filled in; callers return whatever reply they get.
    auto uidArgument = [&](std::optional<uint64_t>& uid) -> std::optional<ControlReply> {
        if (words.size() < 2 || !(uid = parseUid(words[1])))
            return ControlReply::failure(fmt::format("{} needs a unit's uid in hexadecimal", command));
        return std::nullopt;
    };

    if (command == "help")
    {
        ControlReply reply;
        for (const char* text : kHelp)
            reply.lines.emplace_back(text);
        if (unitCommands_)
            reply.lines.emplace_back("(and the units' own commands)");
        return reply;
    }
    if (command == "units")
    {
        ControlReply reply;
        // Attached is the bus's view and served is the host's. They can differ, as with a unit
        // attached in a mode the driver does not claim, which shows as "attached not-served".
        for (const auto& unit : bus_.units())
            reply.lines.push_back(fmt::format("{:x} {} {} {}", unit->uid(), unit->model().key,
                                              bus_.isAttached(unit->uid()) ? "attached" : "detached",
                                              host_.isUnitPresent(unit->uid()) ? "served" : "not-served"));
        return reply;
    }
    if (command == "attach" || command == "detach")
    {
        std::optional<uint64_t> uid;
        if (auto bad = uidArgument(uid))
            return *bad;
        return command == "attach" ? attach(*uid) : detach(*uid);
    }
    if (command == "eject")
    {
        std::optional<uint64_t> uid;
        if (auto bad = uidArgument(uid))
            return *bad;
        // Used when no third word is given. A given time-out has to be a plain number; "2s" is
        // refused because the parse does not reach the end of the word.
        auto timeout = kDefaultEjectTimeout;
        if (words.size() >= 3)
        {
            uint32_t ms = 0;
            const auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), ms);
            if (error != std::errc() || end != words[2].data() + words[2].size() || ms > 600000)
                return ControlReply::failure("eject: the time-out is a number of milliseconds up to 600000");
            timeout = std::chrono::milliseconds(ms);
        }
        std::string outcome;
        // The host is asked first and may refuse; the unit then stays on the bus and the outcome
        // text becomes the failure. Only after consent is it detached, and the same text is then
        // the success reply.
        if (!host_.ejectUnit(*uid, timeout, outcome))
            return ControlReply::failure(outcome);
        bus_.detach(*uid);
        return ControlReply{true, {outcome}, {}};
    }
    if (command == "interfaces")
    {
        // Without an argument the driver's own interface class is listed; a given class replaces
        // it.
        auto interfaceClass = driver_interface::kLinqoraDeviceInterfaceGuid;
        if (words.size() >= 2)
        {
            auto parsed = kmdf::Guid::parse(words[1]);
            if (!parsed)
                return ControlReply::failure("interfaces: the class is a braced GUID");
            interfaceClass = *parsed;
        }
        return ControlReply{true, host_.interfacePaths(interfaceClass), {}};
    }
    if (command == "handles")
    {
        ControlReply reply;
        for (const auto& handle : host_.openHandles())
            reply.lines.push_back(fmt::format("{} process {} unit {:x} {}{}", handle.handleId, handle.pid, handle.uid,
                                              handle.interfacePath, handle.fileName));
        return reply;
    }
    if (command == "usb")
    {
        ControlReply reply;
        for (const auto& node : usbDeviceNodesOf(bus_))
            reply.lines.push_back(node.hardwareId + " " + node.locationPath);
        return reply;
    }
    // An empty optional means that the name is not a unit command. A failure from a unit command
    // is a reply too, so it ends the search here.
    if (auto reply = unitCommand(words, line))
        return *reply;
    if (unitCommands_)
        return unitCommands_(words, line);
    return ControlReply::failure(fmt::format("unknown command '{}' (try help)", command));
}

// Handles the four forms after type and index: remove, fill, empty and plain hexadecimal. All but
// remove end in setRecord() with the bytes they produced.
ControlReply ControlCommands::recordCommand(unit::SimulatedUnit& unit, const std::vector<std::string>& words)
{
    const auto number = [](const std::string& text, uint32_t maximum) { return parseNumber(text, maximum); };
    // The word count is tested before words[2] and words[3] are read, so a short command gives the
    // usage text instead of an access past the end.
    const auto type = words.size() >= 5 ? number(words[2], 0xFF) : std::nullopt;
    const auto index = words.size() >= 5 ? number(words[3], 0xFFFF) : std::nullopt;
    if (!type || !index)
        return ControlReply::failure(kRecordUsage);
    const auto t = static_cast<uint8_t>(*type);
    const auto i = static_cast<uint16_t>(*index);
    const std::string& what = words[4];
    std::vector<uint8_t> bytes;
    if (what == "remove" && words.size() == 5)
    {
        if (!unit.removeRecord(t, i))
            return ControlReply::failure(fmt::format("unit {:x} has no record {} {}", unit.uid(), t, i));
        return ControlReply{true, {fmt::format("record {} {} removed", t, i)}, {}};
    }
    if (what == "fill")
    {
        // Counted with the command itself, the fill form has exactly seven words: record, uid,
        // type, index, fill, size, seed.
        const auto size = words.size() == 7 ? number(words[5], unit::UnitRecords::kMaxRecordBytes) : std::nullopt;
        const auto seed = words.size() == 7 ? number(words[6], 0xFFFFFFFF) : std::nullopt;
        if (!size || !seed)
            return ControlReply::failure(kRecordUsage);
        bytes = unit::recordPattern(*size, *seed);
    }
    else if (what != "empty" || words.size() != 5)
    {
        // The bytes in hexadecimal, spaces allowed between them.
        std::string digits;
        // Joining the words first makes "0a 0b" and "0a0b" the same, and lets a pair be split
        // across words. A misspelt keyword, or "empty" with extra words, lands here too and is
        // refused as bad hexadecimal.
        for (size_t k = 4; k < words.size(); ++k)
            digits += words[k];
        auto parsed = hexBytes(digits);
        if (!parsed)
            return ControlReply::failure(fmt::format("record: '{}' is not an even number of hexadecimal digits "
                                                     "(or fill, empty, remove)",
                                                     digits));
        bytes = std::move(*parsed);
    }
    // For "empty" the vector is still empty at this point, which sets a record of zero bytes; that
    // differs from remove, which takes the record away. The reply quotes the size and sum the unit
    // reports back.
    const unit::HeldRecord held = unit.setRecord(t, i, std::move(bytes));
    return ControlReply{true, {fmt::format("record {} {} size {} sum {}", t, i, held.size, held.sum)}, {}};
}

// Handles the commands aimed at one unit. Nullopt is returned only for a name outside the list;
// from there on each path gives a reply, so the uid and the unit are checked once for all the
// branches below.
std::optional<ControlReply> ControlCommands::unitCommand(const std::vector<std::string>& words, std::string_view line)
{
    // A name needs both this entry and a branch below. Without a branch it would reach the
    // send-bulk code at the end, which has no name test of its own.
    static const std::vector<std::string_view> kUnitCommands{
        "report", "clear-report", "stop-audio", "resume-audio", "mute-bulk", "set-name",
        "loopback", "latency", "transfer-errors", "control-errors", "send-bulk", "record", "notify",
        "enable-requests",
        "tone",
        "set-param",
        "realtime",
        "footswitch"};
    const std::string& command = words.front();
    if (std::find(kUnitCommands.begin(), kUnitCommands.end(), command) == kUnitCommands.end())
        return std::nullopt;
    const std::optional<uint64_t> uid = words.size() >= 2 ? parseUid(words[1]) : std::nullopt;
    if (!uid)
        return ControlReply::failure(fmt::format("{} needs a unit's uid in hexadecimal", command));
    auto unit = bus_.findUnit(*uid);
    if (!unit)
        return ControlReply::failure(fmt::format("no unit {:x}", *uid));
    auto number = [](const std::string& text, uint32_t maximum, int base = 10) {
        return parseNumber(text, maximum, base);
    };
    // Writes value only when the command has exactly three words and the last is on or off;
    // otherwise it returns false and leaves value alone.
    auto onOff = [&](bool& value) {
        if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
            return false;
        value = words[2] == "on";
        return true;
    };

    if (command == "report")
    {
        ControlReply reply;
        std::string text = unit::describe(unit->report());
        size_t start = 0;
        // Cuts the report into one reply line per text line. For "ab\ncd" the first pass takes
        // "ab" and sets start to 3, the second finds no newline, takes "cd" and stops. A newline
        // at the very end adds no empty line, while a blank line in the middle is kept.
        while (start < text.size())
        {
            const size_t end = text.find('\n', start);
            reply.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return reply;
    }
    if (command == "clear-report")
    {
        unit->clearReport();
        return ControlReply{};
    }
    if (command == "stop-audio" || command == "resume-audio")
    {
        command == "stop-audio" ? unit->stopAudio() : unit->resumeAudio();
        return ControlReply{};
    }
    if (command == "mute-bulk" || command == "loopback")
    {
        bool on = false;
        if (!onOff(on))
            return ControlReply::failure(fmt::format("{} <uid> on|off", command));
        command == "mute-bulk" ? unit->setBulkMuted(on) : unit->setLoopback(on);
        return ControlReply{};
    }
    if (command == "tone")
    {
        if (words.size() == 3 && words[2] == "off")
        {
            // Off is set as frequency zero, with the level put back to its default.
            unit->setTone(0.0, unit::UnitConfig::kDefaultToneLevelDb);
            return ControlReply{};
        }
        // The two words are joined with a colon, the form parseTone() is given: "tone 1f 440 -20"
        // passes "440:-20".
        const auto tone = words.size() == 4 ? unit::parseTone(words[2] + ":" + words[3]) : std::nullopt;
        if (!tone)
            return ControlReply::failure("tone <uid> <hz> <dBFS>|off");
        unit->setTone(tone->first, tone->second);
        return ControlReply{};
    }
    if (command == "set-name")
    {
        // The rest of the line after the uid, spaces kept.
        const size_t uidAt = line.find(words[1]);
        std::string_view name = line.substr(uidAt + words[1].size());
        // Only the spaces in front are dropped; those inside or at the end belong to the name and
        // count towards its length.
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        // The limit is in bytes, so a name with multi-byte characters reaches it with fewer
        // letters.
        if (name.empty() || name.size() > unit::UnitConfig::kNameBytes)
            return ControlReply::failure(fmt::format("set-name <uid> <1 to {} bytes>", unit::UnitConfig::kNameBytes));
        unit->setName(name);
        return ControlReply{};
    }
    if (command == "latency")
    {
        const auto frames = words.size() >= 3 ? number(words[2], unit::UnitConfig::kMaxLatencyFrames) : std::nullopt;
        unit::LatencyAnswer answer = unit::LatencyAnswer::Normal;
        // Without a fourth word the answer stays Normal and counts as known. With one, this starts
        // false and only a match in the loop sets it, so "latency 1f 64 never" selects Never while
        // "latency 1f 64 maybe" gets the usage text.
        bool known = words.size() < 4;
        for (auto candidate : {unit::LatencyAnswer::Normal, unit::LatencyAnswer::Never, unit::LatencyAnswer::Wrong})
            if (words.size() >= 4 && unit::latencyAnswerName(candidate) == words[3])
            {
                answer = candidate;
                known = true;
            }
        if (!frames || !known || words.size() > 4)
            return ControlReply::failure("latency <uid> <frames 0..48000> [normal|never|wrong]");
        unit->setLatency(*frames, answer);
        return ControlReply{};
    }
    if (command == "transfer-errors")
    {
        static const std::map<std::string_view, unit::UnitPipe> kPipes{{"audio-in", unit::UnitPipe::AudioIn},
                                                                      {"audio-out", unit::UnitPipe::AudioOut},
                                                                      {"bulk-in", unit::UnitPipe::BulkIn},
                                                                      {"bulk-out", unit::UnitPipe::BulkOut}};
        // A wrong word count gives end(), the same as an unknown pipe name, so the one check below
        // covers both.
        const auto pipe = words.size() == 4 ? kPipes.find(words[2]) : kPipes.end();
        const auto count = words.size() == 4 ? number(words[3], 1000000) : std::nullopt;
        if (pipe == kPipes.end() || !count)
            return ControlReply::failure("transfer-errors <uid> audio-in|audio-out|bulk-in|bulk-out <count>");
        unit->injectTransferErrors(pipe->second, *count);
        return ControlReply{};
    }
    if (command == "control-errors")
    {
        // The request type is read as hexadecimal but the request number as decimal:
        // "control-errors 1f c0 16 2" means type 0xC0, request 16, two errors.
        const auto type = words.size() == 5 ? number(words[2], 0xFF, 16) : std::nullopt;
        const auto request = words.size() == 5 ? number(words[3], 0xFF) : std::nullopt;
        const auto count = words.size() == 5 ? number(words[4], 1000000) : std::nullopt;
        if (!type || !request || !count)
            return ControlReply::failure("control-errors <uid> <bmRequestType hex> <bRequest> <count>");
        unit->injectControlErrors(static_cast<uint8_t>(*type), static_cast<uint8_t>(*request), *count);
        return ControlReply{};
    }
    if (command == "record")
        return recordCommand(*unit, words);
    if (command == "notify")
    {
        // Each field tests the word count for itself, so with any other count they all stay empty
        // and no word past the end is read.
        const auto type = words.size() == 7 ? number(words[2], 0xFF) : std::nullopt;
        const auto index = words.size() == 7 ? number(words[3], 0xFFFF) : std::nullopt;
        const auto index16 = words.size() == 7 ? number(words[4], 0xFFFF) : std::nullopt;
        const auto parameterId = words.size() == 7 ? number(words[5], 0xFFFF) : std::nullopt;
        const auto value = words.size() == 7 ? number(words[6], 0xFFFF) : std::nullopt;
        if (!type || !index || !index16 || !parameterId || !value)
            return ControlReply::failure(
                "notify <uid> <type 0..255> <index 0..65535> <index16> <paramId> <value> (each 0..65535)");
        // The ranges were checked above, so these casts cut nothing off.
        unit->sendNotification(static_cast<uint8_t>(*type), static_cast<uint16_t>(*index),
                               static_cast<uint16_t>(*index16), static_cast<uint16_t>(*parameterId),
                               static_cast<uint16_t>(*value));
        return ControlReply{};
    }
    if (command == "set-param")
    {
        const auto kind = words.size() == 6 ? number(words[2], 0xFF) : std::nullopt;
        const auto a = words.size() == 6 ? number(words[3], 0xFFFF) : std::nullopt;
        const auto id = words.size() == 6 ? number(words[4], 0xFFFF) : std::nullopt;
        const auto value = words.size() == 6 ? number(words[5], 0xFFFF) : std::nullopt;
        if (!kind || !a || !id || !value)
            return ControlReply::failure("set-param <uid> <kind 0..255> <a> <parameter id> <value> (each 0..65535)");
        // False means the unit holds no such value; the reply then repeats kind, id and a so that
        // the wrong one can be spotted.
        if (!unit->changeParameter(static_cast<uint8_t>(*kind), static_cast<uint16_t>(*a), static_cast<uint16_t>(*id),
                                   static_cast<uint16_t>(*value)))
            return ControlReply::failure(
                fmt::format("set-param: unit {:x} has no value of kind {} with id {} at {}", *uid, *kind, *id, *a));
        return ControlReply{};
    }
    if (command == "realtime")
    {
        // One frame of the unit's private data to the computer, spaces allowed
        // between its bytes; it goes as given, markers and all.
        std::string digits;
        for (size_t i = 2; i < words.size(); ++i)
            digits += words[i];
        // Checked before parsing, so a frame of the wrong length is reported with its digit count:
        // 80 bytes need 160 digits. After this, hexBytes() can fail only on a character that is
        // not a hexadecimal digit.
        if (digits.size() != 2 * kRealtimeFrameBytes)
            return ControlReply::failure(fmt::format("realtime <uid> <{} bytes in hexadecimal>: {} digits, not {}",
                                                     kRealtimeFrameBytes, digits.size(), 2 * kRealtimeFrameBytes));
        const auto bytes = hexBytes(digits);
        if (!bytes)
            return ControlReply::failure(
                fmt::format("realtime: '{}' is not {} bytes in hexadecimal", digits, kRealtimeFrameBytes));
        switch (unit->queuePrivateData(*bytes))
        {
        case unit::SimulatedUnit::PrivateQueueResult::Queued:
            return ControlReply{true, {fmt::format("realtime: {} bytes waiting", unit->privateDataWaiting())}, {}};
        case unit::SimulatedUnit::PrivateQueueResult::Full:
            return ControlReply::failure(fmt::format("realtime: unit {:x}'s queue is full ({} bytes); the frame is "
                                                     "refused",
                                                     *uid, unit::SimulatedUnit::kPrivateQueueBytes));
        // Leaves the switch for the failure below, which also gives the function a reply should
        // the result match none of the cases.
        case unit::SimulatedUnit::PrivateQueueResult::NotCarried:
            break;
        }
        return ControlReply::failure(fmt::format("realtime: unit {:x}'s input packets carry no private bytes", *uid));
    }
    if (command == "footswitch")
    {
        // A control input's footswitch on the unit's own panel; the unit's
        // status frames carry it.
        const bool known = words.size() == 4 && (words[2] == "a" || words[2] == "b") &&
                           (words[3] == "on" || words[3] == "off");
        if (!known)
            return ControlReply::failure("footswitch <uid> a|b on|off");
        // The panel's a and b become inputs 0 and 1. The unit itself decides whether it has them,
        // and a false result is reported as a failure.
        if (!unit->setFootswitch(words[2] == "a" ? 0 : 1, words[3] == "on"))
            return ControlReply::failure(fmt::format("footswitch: unit {:x} has no footswitch inputs", *uid));
        return ControlReply{};
    }
    if (command == "enable-requests")
    {
        if (words.size() != 2)
            return ControlReply::failure("enable-requests <uid>");
        unit->enableRequests();
        return ControlReply{};
    }
    // send-bulk: the bytes in hexadecimal, spaces allowed between them.
    std::string digits;
    for (size_t i = 2; i < words.size(); ++i)
        digits += words[i];
    // An odd count would leave the last substr with a single digit, which would parse as a byte of
    // its own: "abc" would become AB 0C.
    if (digits.size() % 2 != 0)
        return ControlReply::failure("send-bulk <uid> <bytes in hexadecimal>");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const auto value = number(digits.substr(i, 2), 0xFF, 16);
        if (!value)
            return ControlReply::failure("send-bulk <uid> <bytes in hexadecimal>");
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    // No digits at all pass the even-count test, so the empty transfer is refused here. The upper
    // limit of 65536 bytes corresponds to 131072 digits.
    if (bytes.empty() || bytes.size() > 65536)
        return ControlReply::failure("send-bulk <uid> <1 to 65536 bytes in hexadecimal>");
    unit->sendBulkTransfer(std::move(bytes));
    return ControlReply{};
}
} // namespace linqora::driverhost
