#pragma once

// The models' headless hosts against the real engine, one suite for every
// model: linqora-driverd serving the model's simulated unit, linqora-engine
// as the master and the model's host (models/<model>/tools), each a process
// of its own (the fixture, with its private namespaces:
// editor/core/testsupport). Each model is a row of what its unit holds; the
// checks every model shares run over the rows, and what only one model has
// stays that model's own test.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"

#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::model_tests
{
using Reads = std::multiset<std::pair<int, int>>;
using RecordSummary = std::pair<unsigned long long, unsigned>;

// The reads an editor's open makes of a unit: records read once, records
// read at every index of a range, and the follow-ups the records ask for
// (a type read at index 0 so many times).
struct OpenReads
{
    std::vector<std::pair<int, int>> once;        // type, index
    std::vector<std::pair<int, int>> everyIndex;  // type, indices 0..n-1
    std::vector<std::pair<int, int>> followUps;   // type, times at index 0
    size_t openCount = 0;                         // of `once` and `everyIndex` together

    Reads ofTheOpen() const;
    Reads all() const;
};

// A sound's value by its host identifier and the unit's number for it, on
// a track, the value it is given.
struct TrackValue
{
    int track = 0;
    int value = 0;
};

// A record of an older layout, put on the unit and announced there, and
// what the model's dump shows of it upgraded.
struct OlderRecord
{
    int type = 0;
    int index = 0;
    std::string hex;
    std::vector<std::string> upgraded;
};

// What a kit unit (tracks of sounds, a kit, settings, pool and library)
// holds and how its model shows it.
struct KitUnit
{
    int tracks = 0;
    std::vector<int> machines;     // each track's default machine, where the unit has machines
    bool tagsShown = false;        // track n's sound has the tags 1 << (n - 1)
    int kitSlots = 0;              // the kit slots' names the dump lists
    int kitLibrary = 0;            // the kit library's kits the dump lists

    // The sound value the suite changes: its identifier and number.
    std::string identifier;
    int number = 0;
    int minimum = 0;
    int maximum = 0x7F00;
    TrackValue changedBefore;      // set on the unit before the editor comes
    TrackValue edited;             // set through the host parameter
    TrackValue turned;             // turned on the unit while the editor runs
    std::vector<std::string> editAlsoShows; // what the dump still shows beside the edit
    bool onlyTheEditApplied = true;         // the unit applied that one value, none of the open's
    bool storedSoundChanges = false;        // the unit's stored sound of the track differs after the edit

    struct Name
    {
        int track = 0;
        std::string text;
        size_t recordBytes = 0;
    };
    std::optional<Name> name;      // a name typed for a sound, in the edits' run

    // Total recall.
    int imageType = 27;
    size_t imageBytes = 20000;
    std::string recallFolder;
    std::optional<int> imagePattern; // the unit's starting image is unit::recordPattern(bytes, this)

    // The model's own checks and records.
    void (*dumpHolds)(const std::string& output, const std::string& log, uint64_t uid) = nullptr;
    std::optional<RecordSummary> (*editedSound)(int value) = nullptr; // the unit's stored sound, edited
    OlderRecord (*olderRecord)() = nullptr;
    std::string beforeUpgrade;     // a line the first dump shows, which the upgrade changes
    std::vector<std::string> quietWords; // words the host never prints on its way through
};

// What a preset unit (one preset, settings, preset slots) holds.
struct PresetUnit
{
    size_t presetBytes = 0;
    std::string identifier;        // the preset value the suite edits
    int number = 0;                // its unit parameter number
    int word = 0;                  // its word in the unit's preset
    // Where the saved image keeps the preset's words (big-endian), when it
    // keeps them in the unit's order.
    std::optional<size_t> imageWords;
    double minimum = 0;
    double maximum = 0;
    std::optional<std::pair<int, int>> openSends; // kind and number of what the open's state sends beside an edit
    struct Setting
    {
        std::string identifier;
        int number = 0;
        int value = 0;
    } setting;
    int storeSlot = 0;
    std::string slotName;          // "SIM PRESET": slot n's preset is "<slotName> n"
    std::vector<std::string> loadedAlsoShows;
    // The unit's record of a preset as the editor saves it, in the report's hex.
    std::string (*unitRecordOf)(const juce::MemoryBlock& image) = nullptr;
};

// One model: its host, its unit on the bus, what the open reads.
struct ModelRow
{
    std::string name;              // the cases' parameter name: "Pembrak"
    std::string program;           // the model's headless host
    std::vector<std::string> keys; // its product types as the driver host takes them
    uint64_t uid = 0;
    std::string reportPrefix;      // of the unit's report keys: "pembrak"
    // Another build's unit beside it on the bus, never opened.
    std::optional<std::pair<std::string, uint64_t>> beside;
    OpenReads reads;
    // Whether the open's editor dumps the model (and its reads are checked
    // once it has), or only streams.
    bool openDumps = false;
    // The model's own checks of the open's dump.
    void (*openDumpHolds)(const std::string& output, const std::string& log, uint64_t uid) = nullptr;

    std::optional<KitUnit> kit;
    std::optional<PresetUnit> preset;

    std::vector<std::string> unitArguments() const { return unitArguments(keys.front()); }
    std::vector<std::string> unitArguments(const std::string& key) const;
};

// Every model's row; those with a kit unit; those with a preset unit.
const std::vector<ModelRow>& modelRows();
std::vector<ModelRow> kitModelRows();
std::vector<ModelRow> presetModelRows();
const ModelRow& modelRow(const std::string& name);

std::string rowName(const ::testing::TestParamInfo<ModelRow>& info);
// A row as the cases' parameter prints: its model's name.
inline void PrintTo(const ModelRow& row, std::ostream* out)
{
    *out << row.name;
}

// The fixture of one model's host: the row's programs.
class HeadlessModelEngineTest : public editor_core::testing::HeadlessEngineTest
{
public:
    explicit HeadlessModelEngineTest(const ModelRow& model);

protected:
    // The parameter writes of the unit's report for this kind and number.
    std::vector<std::string> parametersFor(int kind, int number) const;
    // Until the unit's report holds every line (key and value), or the limit.
    bool reportShows(const std::vector<std::string>& lines) const;
    std::string report() const;

    const ModelRow& row;
};

class HeadlessModelEngine : public HeadlessModelEngineTest, public ::testing::WithParamInterface<ModelRow>
{
protected:
    HeadlessModelEngine() : HeadlessModelEngineTest(GetParam()) {}
};

// The suites over the kit models and over the preset models.
class HeadlessKitModelEngine : public HeadlessModelEngine
{
};
class HeadlessPresetModelEngine : public HeadlessModelEngine
{
};

// The rows' programs, as the build gives them.
std::string driverHostProgram();
std::string engineProgram();
} // namespace linqora::model_tests
