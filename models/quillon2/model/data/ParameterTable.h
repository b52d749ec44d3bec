#pragma once

// The Quillon II's parameter description table: one constant row per logical
// parameter, rows 0..274; a row's index is the parameter's logical id, the
// editor's own number of it. A row gives the parameter's page (its group),
// the index of its value in a record's block of 71 values, its range and
// default, whether the value's low byte counts, the unit's MIDI numbers for
// it, its Lq id (the unit's number of it in single-parameter messages, 0..284),
// which modulation selectors offer it, and the names, value formatter and help
// text the editor shows. Row 0 is the fall-back for any id that names no row.
//
// Values are 8.8 fixed point on the unit's 16-bit scale: a displayed step n is
// stored as n x 256; only rows with highResolution 1 use the low byte.
//
// The table is constant data: any thread may read it at any time.

#include <cstdint>
#include <span>

namespace linqora::quillon2
{
// Turns a value into its display text in a buffer of at least 128 bytes.
using ValueFormatter = void (*)(int value, char* text);

constexpr int kParameterCount = 275; // logical ids 0..274
constexpr int kLqIdCount = 285;      // Lq ids 0..284

// The pages of the `group` field. The machine pages are numbered by the
// sound's machine type (there is no machine type 5), the filter pages by its
// filter type + 7.
enum ParameterPage : std::int32_t
{
    kPageTrack = -1, // track, kit and settings values, in no block
    kPageSampleMachine = 0,
    kPageWarpMachine = 1,
    kPageStretchMachine = 2,
    kPageRepitchMachine = 3,
    kPageSliceMachine = 4,
    kPageManualSliceMachine = 6,
    kPageFirstFilter = 7, // filter type 0
    kPageLastFilter = 12, // filter type 5
    kPageAmp = 13,
    kPageFilterEnvelope = 15,
    kPagePortamento = 16,
    kPageSoundFx = 17, // sends, bit and sample-rate reduction, overdrive
    kPageChorus = 18,
    kPageReverb = 19,
    kPageDelay = 20,
    kPageMaster = 21,
    kPageCompressor = 22,
    kPageExternalInput = 23,
    kPageMidiNotes = 24,
    kPageMidiSource = 25,
    kPageMidiCcValue = 26,
    kPageMidiCcSelect = 27,
    kPageLfo1 = 28,
    kPageLfo2 = 29,
    kPageLfo3 = 30,
    kPageTrig = 31,
    kPageNone = 32, // the empty modulation destination
};

// modulationMask bits. A destination selector requires a set of bits and
// offers the rows whose mask holds all of them.
constexpr std::int32_t kModulationAnySelector = 0x1E00; // offered by every selector
constexpr std::int32_t kModulationLfo1Row = 0xE00;      // not by LFO1's own selector
constexpr std::int32_t kModulationLfo2Row = 0x600;      // by LFO3's and the controllers'
constexpr std::int32_t kModulationLfo3Row = 0x200;      // by the controllers' only
// The destination selector rows of the LFOs themselves.
constexpr std::int32_t kLfo1DestinationSelector = 0x40000;
constexpr std::int32_t kLfo2DestinationSelector = 0x20000;
constexpr std::int32_t kLfo3DestinationSelector = 0x10000;

// The track page's rows that the kit's and the settings' single values name:
// a track's solo, mute, pattern mute and level, the active edit track and
// the global mode mask.
constexpr int kSoloRow = 7;
constexpr int kMuteRow = 8;
constexpr int kPatternMuteRow = 9;
constexpr int kLevelRow = 10;
constexpr int kActiveTrackRow = 15;
constexpr int kGlobalModeRow = 16;

struct ParameterDescription
{
    std::int32_t group;      // a ParameterPage
    std::int32_t blockIndex; // 0..70; -1 for the track page. A destination selector stores it.
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t defaultValue;   // of a new sound, kit or setting
    std::int32_t highResolution; // 1: the low byte counts; 0: multiples of 256 only
    std::int16_t midiCcMsb;      // -1 for none
    std::int16_t midiCcLsb;      // -1 for none
    std::int32_t nrpn;           // -1 for none
    std::int32_t lqId;           // 0..284
    std::int32_t modulationMask;
    const char* longName;  // display name
    const char* section;   // "" for none; put in front of the name in host parameter names
    const char* shortName; // up to 5 characters
    ValueFormatter valueToText;
    const char* helpText; // "" for none
};

// The whole table, indexed by logical id.
std::span<const ParameterDescription, kParameterCount> parameterDescriptions();

// The row of a logical id; an id outside 0..274 gives row 0.
const ParameterDescription& getParameterDescription(int logicalId);

struct LogicalParamRange
{
    int minValue;
    int maxValue;
    int defaultValue;

    bool operator==(const LogicalParamRange&) const = default;
};

// The range and default of a logical id's row (row 0 for an id outside
// 0..274). A row without high resolution whose minimum, maximum or default
// has a low byte is printed as a check of the table (the id, then the row's
// group, block index, minimum, maximum, default and high-resolution field,
// each "%d" without separator); no row of the table does. The values are
// given as they are.
LogicalParamRange getLogicalParamRange(int logicalId);
// The same for a given row, printed under the given id when it breaks the
// rule (for checks of other tables than the unit's).
LogicalParamRange checkedRange(int logicalId, const ParameterDescription& description);

// The row that carries an Lq id, 0 for an Lq id that no row carries (the trig
// rows 260..271 carry 0 and so are not reachable). An Lq id outside 0..284
// prints "getLogicalParamIdFromLqId(): invalid param!" and gives 0.
// Constant data; safe from any thread.
int getLogicalParamIdFromLqId(int lqId);

// Whether a row's value may sit in an audio track's sound block: not the
// reverb, delay, external-input or MIDI pages, nor the MIDI notes 28..31 or
// the MIDI multipliers 84, 94, 104. Or in a MIDI track's: not the amp,
// filter-envelope, reverb, delay or external-input pages, nor rows 20 and 26
// or the audio multipliers 76, 86, 96. Each LFO has both multipliers on one
// block index, 24 steps for audio tracks and 12 for MIDI tracks. An id
// outside 0..274 asks of row 0.
bool isAudioTrackParam(int logicalId);
bool isMidiTrackParam(int logicalId);
} // namespace linqora::quillon2
