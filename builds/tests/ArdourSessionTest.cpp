// A model's VST3 in a third-party host, as a musician uses it: Ardour's
// headless host (ardour7-lua on the dummy backend's silence) puts the plug-in
// on an audio track of a new session while linqora-driverd serves a simulated
// unit of the model whose inputs carry its tone and linqora-engine is the
// master. The
// plug-in opens the unit and the tone reaches the track's meter (raised by
// the processor's return gain, for an effect); the saved session holds the
// plug-in's state with the unit it opened; reopened, the session opens that
// unit again (and, for a model whose state carries a record of the unit,
// writes the saved record back over what was changed on the unit meanwhile),
// and quitting Ardour frees it. The script
// ArdourSession.lua drives Ardour; this test judges what it prints,
// what the master reports and what lands on disk. The test process runs in
// namespaces of its own where it may, as the engine's other tests do, and
// gives the engine a port of its own.

#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/PluginStateChunk.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/RemoteIpcMessageConnection.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/VostrelInterProcessConnection.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "PluginFiles.h"

#include <fmt/format.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::builds
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

const fs::path kArdourLua = "/usr/bin/ardour7-lua";
const fs::path kArdourLibraries = "/usr/lib/ardour7";
const fs::path kVst3Scanner = kArdourLibraries / "ardour-vst3-scanner";

constexpr uint64_t kUid = 0x5eed58;
constexpr double kToneHz = LINQORA_MODEL_TONE_HZ;
constexpr double kToneDb = LINQORA_MODEL_TONE_DB;
// What the track's meter reads of the tone.
const double kHeardDb = kToneDb + 20.0 * std::log10(static_cast<double>(LINQORA_MODEL_RETURN_GAIN));
// Ardour starts, loads a large plug-in and builds its session within this.
constexpr auto kArdourStep = 90s;

std::string tail(const std::string& text, size_t length = 6000)
{
    return text.substr(text.size() > length ? text.size() - length : 0);
}

// Whether the newest meter reading the script printed while waiting for
// `step` ("meter <step> <left dB> <right dB>") shows the tone on both channels.
bool newestReadingIsTheTone(const std::string& output, const std::string& step)
{
    const std::regex pattern("meter " + step + " (-?[0-9.]+|-inf) (-?[0-9.]+|-inf)");
    std::optional<std::pair<double, double>> newest;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch match; std::regex_match(line, match, pattern))
            newest = std::make_pair(match[1] == "-inf" ? -1000.0 : std::stod(match[1]),
                                    match[2] == "-inf" ? -1000.0 : std::stod(match[2]));
    return newest && std::abs(newest->first - kHeardDb) < 1.0 && std::abs(newest->second - kHeardDb) < 1.0;
}

// The family's log lines that hold `text`, without the driver host's lines
// of the test's own report requests, which would drown the rest.
std::string familyLogLines(const std::string& text)
{
    std::istringstream in(testsupport::familyLogText());
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos && line.find("control: report") == std::string::npos)
            kept += line + "\n";
    return kept;
}

// The first line of every log file of the model's in the family folder.
std::vector<std::string> pluginLogFirstLines()
{
    // The plug-in's log is named after the model, blanks made underscores.
    const auto prefix = juce::String(LINQORA_IDENTITY_NAME).replaceCharacter(' ', '_').toStdString();
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(testsupport::familyFolder()))
        if (const auto name = entry.path().filename().string(); name.rfind(prefix, 0) == 0 && entry.path().extension() == ".log")
        {
            std::ifstream in(entry.path());
            std::string line;
            std::getline(in, line);
            lines.push_back(juce::String(line).trimEnd().toStdString());
        }
    return lines;
}

// The bytes of the "Comp" chunk (the processor's state) of a VST3 preset
// stream as Ardour stores it: "VST3", version, the class id as 32 characters,
// the offset of the chunk list ("List", count, then id, offset and size of
// each chunk), all little-endian. Empty when the stream is not one or has no
// such chunk, or when it names another class.
juce::MemoryBlock componentState(const juce::MemoryBlock& preset, const std::string& classId)
{
    const auto* bytes = static_cast<const char*>(preset.getData());
    const size_t size = preset.getSize();
    const auto read64 = [&](size_t at) {
        int64_t value = 0;
        std::memcpy(&value, bytes + at, sizeof(value));
        return value;
    };
    if (size < 48 || std::memcmp(bytes, "VST3", 4) != 0 || std::string(bytes + 8, 32) != classId)
        return {};
    const int64_t list = read64(40);
    if (list < 48 || static_cast<size_t>(list) + 8 > size || std::memcmp(bytes + list, "List", 4) != 0)
        return {};
    int32_t count = 0;
    std::memcpy(&count, bytes + list + 4, sizeof(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t entry = static_cast<size_t>(list) + 8 + static_cast<size_t>(i) * 20;
        if (entry + 20 > size)
            return {};
        const int64_t offset = read64(entry + 4);
        const int64_t length = read64(entry + 12);
        if (std::memcmp(bytes + entry, "Comp", 4) == 0 && offset >= 0 && length >= 0
            && static_cast<size_t>(offset + length) <= size)
            return juce::MemoryBlock(bytes + offset, static_cast<size_t>(length));
    }
    return {};
}

// The unit the plug-in's saved state selects, decoded as the plug-in itself
// reads its state back; none when the session file holds no state of the
// plug-in that the plug-in would take.
std::optional<uint64_t> savedSelectedUnit(const fs::path& sessionFile, std::string& why)
{
    const auto document = juce::XmlDocument::parse(juce::File(sessionFile.string()));
    if (document == nullptr)
    {
        why = "the session file is not XML";
        return std::nullopt;
    }
    const auto classId = vst3ClassId(LINQORA_IDENTITY_MANUFACTURER_CODE, LINQORA_IDENTITY_PLUGIN_CODE);
    const juce::XmlElement* plugin = nullptr;
    std::function<void(const juce::XmlElement&)> find = [&](const juce::XmlElement& element) {
        for (const auto* child : element.getChildIterator())
        {
            if (child->hasTagName("Processor") && child->getStringAttribute("type") == "vst3"
                && child->getStringAttribute("unique-id") == juce::String(classId))
                plugin = child;
            find(*child);
        }
    };
    find(*document);
    if (plugin == nullptr)
    {
        why = "no VST3 processor with the class id " + classId;
        return std::nullopt;
    }
    const auto* chunk = plugin->getChildByName("vst3") != nullptr ? plugin->getChildByName("vst3")->getChildByName("chunk")
                                                                  : nullptr;
    if (chunk == nullptr)
    {
        why = "the plug-in's processor holds no state chunk";
        return std::nullopt;
    }
    juce::MemoryOutputStream preset;
    if (! juce::Base64::convertFromBase64(preset, chunk->getAllSubText().trim()))
    {
        why = "the state chunk is not base64";
        return std::nullopt;
    }
    const auto state = componentState(preset.getMemoryBlock(), classId);
    if (state.isEmpty())
    {
        why = "the state chunk holds no component state of the plug-in";
        return std::nullopt;
    }
    editor_core::SynthPluginState restored({LINQORA_IDENTITY_PRODUCT_TYPES});
    if (! editor_core::restorePluginStateChunk(restored, state.getData(), state.getSize()))
    {
        why = "the plug-in refuses its own saved state";
        return std::nullopt;
    }
    return static_cast<uint64_t>(restored.getInt64Property(foundation::ids::SelectedDeviceUID, 0));
}
} // namespace

TEST(LINQORA_SUITE(ArdourSessionTest), ThePluginOnAnArdourTrackPlaysTheUnitAndTheSavedSessionOpensItAgain)
{
    if (! fs::exists(kArdourLua) || ! fs::exists(kVst3Scanner))
    {
        const auto why = fmt::format("Ardour 7 is not installed ({}, {}); scripts/setup.sh installs it",
                                     kArdourLua.string(), kVst3Scanner.string());
        if (testsupport::outsideToolsRequired())
            FAIL() << why << " (LINQORA_REQUIRE_PLUGINVAL is set)";
        GTEST_SKIP() << why;
    }
    const int port = testsupport::findFreeEngineMasterPort(1);
    ASSERT_GT(port, 0) << "no free loopback port for the engine";
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
    }
    const auto before = testsupport::ResourceSnapshot::take();
    const auto& dirs = testsupport::TestDirs::current();
    const fs::path session = dirs.temp / "ardour-session";
    const fs::path control = dirs.temp / "ardour-control";
    fs::create_directories(control);

    // The bundle where Ardour looks for VST3s. Ardour takes the scanner's
    // index of a bundle only when the bundle's files are older, in whole
    // seconds, than the index; a copy indexed in the second it was made
    // counts as changed and is not offered.
    const fs::path bundle = dirs.home / ".vst3" / fs::path(LINQORA_MODEL_VST3_BUNDLE).filename();
    fs::create_directories(bundle.parent_path());
    fs::copy(LINQORA_MODEL_VST3_BUNDLE, bundle, fs::copy_options::recursive);
    const auto aMinuteAgo = fs::file_time_type::clock::now() - 1min;
    for (const auto& entry : fs::recursive_directory_iterator(bundle))
        fs::last_write_time(entry.path(), aMinuteAgo);
    fs::last_write_time(bundle, aMinuteAgo);

    const std::map<std::string, std::string> engine{
        {editor_link::VostrelIpcMessages::kEngineMasterPortVariable, std::to_string(port)}};
    testsupport::ProcessHarness harness;
    // The index is named after the bundle's path as Ardour spells it: absolute.
    auto scannerEnvironment = engine;
    scannerEnvironment["LD_LIBRARY_PATH"] = kArdourLibraries.string();
    auto scanner = harness.start(kVst3Scanner, {bundle.string()}, scannerEnvironment);
    ASSERT_NE(scanner, nullptr);
    ASSERT_EQ(scanner->waitForExit(kArdourStep), 0) << tail(scanner->output());
    ASSERT_NE(scanner->output().find("Found Plugin: " LINQORA_IDENTITY_NAME), std::string::npos) << tail(scanner->output());

    auto host = harness.start(LINQORA_DRIVER_HOST,
                              {"--unit", fmt::format(LINQORA_MODEL_UNIT ":{:x}", kUid), "--tone", fmt::format("{}:{}", kToneHz, kToneDb)});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {}, engine);
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Slave process ready for device: {:x}", kUid), 20s))
        << testsupport::familyLogText();

    // The master's own count of the unit's audio clients, asked anew each time.
    auto connection = std::make_shared<editor_core::RemoteIpcMessageConnection>(
        std::make_unique<editor_core::VostrelInterProcessConnection>(), port);
    connection->start();
    editor_core::LinqoraDeviceList units({LINQORA_IDENTITY_PRODUCT_TYPES}, editor_core::kSupportedLinqoraProtocolVersion);
    units.setMessageConnection(connection);
    // At most ten questions a second, however fast the caller polls.
    auto asked = std::chrono::steady_clock::time_point{};
    int answer = -1;
    const auto audioClients = [&]() -> int {
        if (std::chrono::steady_clock::now() - asked < 100ms)
            return answer;
        asked = std::chrono::steady_clock::now();
        answer = units.refresh() && units.contains(kUid) ? units.getNumberOfAudioClients(kUid) : -1;
        return answer;
    };
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients() == 0; }, 20s));

    auto ardour = harness.start(kArdourLua,
                                {LINQORA_ARDOUR_SESSION_SCRIPT, session.string(), control.string(),
                                 LINQORA_IDENTITY_NAME, LINQORA_ARDOUR_SESSION_NAME},
                                engine);
    ASSERT_NE(ardour, nullptr);
    const auto go = [&](const char* step) { std::ofstream(control / step) << step << '\n'; };

    // The plug-in on the track opens the unit: one audio client, the tone on
    // the track's meter, and the plug-in's log naming it.
    // Ardour's line, or its end: a host that dies leaves nothing to wait for.
    const bool added = testsupport::waitFor(
        [&] { return ardour->output().find("\nadded") != std::string::npos || ardour->hasExited(); }, kArdourStep);
    ASSERT_TRUE(added && ardour->output().find("\nadded") != std::string::npos)
        << (ardour->hasExited() ? fmt::format("Ardour ended with {}\n", ardour->waitForExit(0ms).value_or(-1))
                                : std::string("Ardour still runs\n"))
        << tail(ardour->output()) << "\n--- the family's logs:\n" << tail(testsupport::familyLogText(), 12000);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return newestReadingIsTheTone(ardour->output(), "save"); }, 40s))
        << tail(ardour->output()) << testsupport::familyLogText();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients() == 1; }, 20s));
    const auto firstLines = pluginLogFirstLines();
    const auto ardourPid = fmt::format(" P{} ", ardour->pid());
    const auto opened = std::find_if(firstLines.begin(), firstLines.end(), [&](const std::string& line) {
        return line.find(ardourPid) != std::string::npos;
    });
    ASSERT_NE(opened, firstLines.end()) << testsupport::familyLogText();
    const std::string expectedFirst = "info Logger created for " LINQORA_IDENTITY_NAME " VST3 plugin. Linqora version: " LINQORA_IDENTITY_VERSION;
    EXPECT_TRUE(opened->size() >= expectedFirst.size()
                && opened->compare(opened->size() - expectedFirst.size(), expectedFirst.size(), expectedFirst) == 0)
        << *opened;

#ifdef LINQORA_MODEL_RECALL_REPORT
    // A state saved before the plug-in has read the unit's record holds none
    // to write back: the session is saved once it has (slow on a loaded machine).
    // This Ardour is the first of the test's processes to open the plug-in.
    EXPECT_TRUE(testsupport::waitForLogLine("Read the unit's preset", 20s)) << tail(familyLogLines(ardourPid));
#endif
    // Saved and closed: the session holds the unit, and the unit is free.
    go("save");
    ASSERT_TRUE(ardour->waitForOutput("\nclosed", kArdourStep)) << tail(ardour->output());
    std::string why;
    const auto saved = savedSelectedUnit(session / (LINQORA_ARDOUR_SESSION_NAME ".ardour"), why);
    ASSERT_TRUE(saved.has_value()) << why;
    EXPECT_EQ(*saved, kUid);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients() == 0; }, 20s));
#ifdef LINQORA_MODEL_RECALL_REPORT
    // The unit's record as the session saved it, then changed on the unit
    // while no plug-in has it open.
    const auto savedRecord = driverhost::testing::reportedText(kUid, LINQORA_MODEL_RECALL_REPORT);
    ASSERT_FALSE(savedRecord.empty());
    driverhost::testing::expectControl(fmt::format("set-param {:x} {}", kUid, LINQORA_MODEL_RECALL_CHANGE));
    ASSERT_NE(driverhost::testing::reportedText(kUid, LINQORA_MODEL_RECALL_REPORT), savedRecord);
#endif

    // Reopened: the restored plug-in opens that unit again and plays it.
    go("reopen");
    ASSERT_TRUE(ardour->waitForOutput("\nreopened", kArdourStep)) << tail(ardour->output());
#ifdef LINQORA_MODEL_RECALL_REPORT
    EXPECT_TRUE(testsupport::waitFor(
        [&] { return driverhost::testing::reportedText(kUid, LINQORA_MODEL_RECALL_REPORT) == savedRecord; }, 20s))
        << driverhost::testing::reportedText(kUid, LINQORA_MODEL_RECALL_REPORT) << "\nis not what was saved:\n"
        << savedRecord << "\n--- the family's logs:\n" << tail(familyLogLines(""), 60000);
#endif
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return newestReadingIsTheTone(ardour->output(), "quit"); }, 40s))
        << tail(ardour->output()) << testsupport::familyLogText();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients() == 1; }, 20s));

    // Quitting frees it.
    go("quit");
    EXPECT_EQ(ardour->waitForExit(kArdourStep), 0) << tail(ardour->output());
    EXPECT_NE(ardour->output().find("\ndone"), std::string::npos) << tail(ardour->output());
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return audioClients() == 0; }, 20s));

    connection->stop();
    master->signal(SIGINT);
    EXPECT_EQ(master->waitForExit(), 0) << master->output();
    host->signal(SIGTERM);
    EXPECT_EQ(host->waitForExit(), 0) << host->output();
    EXPECT_EQ(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take(),
                                      [](const std::string&) { return inPrivateNamespaces; }),
              std::vector<std::string>{});
}
} // namespace linqora::builds
