#pragma once

// The Solvenar family's value texts: the numeric formats of the preset words
// and settings values and the lists of named values. A text callback of a
// parameter writes into a caller's buffer of `length` characters, never more:
// the text ends at its first NUL or at the end of the buffer. A numeric text
// that does not fit is cut to length - 1 characters and terminated; a list
// text is cut to `length` characters. Texts are Windows-1252 bytes (the
// multiplication sign is the byte 0xD7). All divisions truncate toward zero.
// Stateless; any thread.

#include <array>
#include <cstdint>
#include <span>

namespace linqora::solvenar
{
constexpr int kWordCentre = 0x4000;  // the centre of a bipolar preset word
constexpr int kWordStep = 0x100;     // one whole step of a preset word
constexpr int kWordHalfStep = 0x80;  // one step of a modulation depth
constexpr int kTempoPerBeat = 120;   // tempo values per beat per minute

// "%d" of value / 256.
void writeCoarseText(char* buffer, uint64_t length, int value);
// "%d" of (value - 0x4000) / 256.
void writeCentredCoarseText(char* buffer, uint64_t length, int value);
// "%d" of (value - 0x4000) / 128.
void writeCentredHalfStepCoarseText(char* buffer, uint64_t length, int value);
// The two-decimal text of value in units of 256 (foundation/FixedPointText.h).
void writePreciseText(char* buffer, uint64_t length, int value);
// The two-decimal text of value - 0x4000 in units of 256.
void writeCentredPreciseText(char* buffer, uint64_t length, int value);
// The two-decimal text of value - 0x4000 in units of 128.
void writeCentredHalfStepPreciseText(char* buffer, uint64_t length, int value);
// "%d" of value / 120.
void writeTempoText(char* buffer, uint64_t length, int value);
// "%d" of value.
void writeIntegerText(char* buffer, uint64_t length, int value);

// The list's text at `position`, cut to `length` characters; the empty text
// for a position outside the list.
void writeListText(char* buffer, uint64_t length, std::span<const char* const> list, int position);

// The lists; a value's position in its list is its list index.
inline constexpr std::array<const char*, 8> kCircuitTypeTexts{"CB", "SA", "EN", "MD", "RC", "CD", "RF", "HG"};
// Every even position reads "OFF".
inline constexpr std::array<const char*, 14> kFilterTypeTexts{
    "OFF", "LP2", "OFF", "LP1", "OFF", "BP", "OFF", "HP1", "OFF", "HP2", "OFF", "BS", "OFF", "PK"};
inline constexpr std::array<const char*, 7> kLfoWaveTexts{"TRI", "SIN", "SQR", "SAW", "EXP", "RAMP", "RND"};
inline constexpr std::array<const char*, 24> kLfoMultiplierTexts{
    "\xD7" "1",   "\xD7" "2",   "\xD7" "4",   "\xD7" "8",   "\xD7" "16",  "\xD7" "32",
    "\xD7" "64",  "\xD7" "128", "\xD7" "256", "\xD7" "512", "\xD7" "1k",  "\xD7" "2k",
    "1",          "2",          "4",          "8",          "16",         "32",
    "64",         "128",        "256",        "512",        "1k",         "2k"};
inline constexpr std::array<const char*, 5> kLfoModeTexts{"FREE", "TRIG", "HOLD", "ONE", "HALF"};
inline constexpr std::array<const char*, 2> kToggleTexts{"F", "T"};
inline constexpr std::array<const char*, 3> kEffectChannelTexts{"L+R", "L", "R"};
inline constexpr std::array<const char*, 4> kInputSensitivityTexts{"Low", "Medium", "High", "Max"};
inline constexpr std::array<const char*, 2> kNoiseGateModeTexts{"MONO", "STEREO"};
inline constexpr std::array<const char*, 5> kAnalogInOutTexts{"AUTO", "IN+OUT", "IN", "OUT", "OFF"};
inline constexpr std::array<const char*, 2> kKnobModeTexts{"CATCH", "JUMP"};
inline constexpr std::array<const char*, 12> kTurboSpeedTexts{
    "AUTO", "x1.00", "x2.00", "x3.33", "x4.00", "x5.00", "x6.66", "x8.00", "x10.0", "x13.3", "x16.0", "x20.0"};
inline constexpr std::array<const char*, 17> kMidiChannelTexts{
    "OFF", "CH1", "CH2",  "CH3",  "CH4",  "CH5",  "CH6",  "CH7", "CH8",
    "CH9", "CH10", "CH11", "CH12", "CH13", "CH14", "CH15", "CH16"};
inline constexpr std::array<const char*, 3> kMidiPortFunctionTexts{"MIDI", "DIN24", "DIN48"};
inline constexpr std::array<const char*, 4> kMidiRouteTexts{"NONE", "MIDI", "USB", "MIDI+USB"};
inline constexpr std::array<const char*, 2> kParameterOutputModeTexts{"NRPN", "CC"};
inline constexpr std::array<const char*, 2> kEncoderDestinationTexts{"INT", "INT+EXT"};
inline constexpr std::array<const char*, 4> kControlModeTexts{"OFF", "CV", "EXPR", "FOOTSW"};
inline constexpr std::array<const char*, 6> kFootswitchDestinationTexts{
    "OFF", "TEMPO", "ACTIVE", "PRESET +", "PRESET -", "ENV TRIG"};
inline constexpr std::array<const char*, 3> kUsbModeTexts{"LINQORA", "USB MIDI", "USB AUDIO/MIDI"};
inline constexpr std::array<const char*, 4> kUsbToMainGainTexts{"0dB", "+6dB", "+12dB", "+18dB"};
inline constexpr std::array<const char*, 4> kUsbCcModeTexts{"INSERT", "PRE", "POST", "BYPASS"};
inline constexpr std::array<const char*, 6> kFxToUsbGainTexts{"0dB", "+6dB", "+12dB", "+18dB", "+24dB", "+30dB"};
inline constexpr std::array<const char*, 3> kChannelCountTexts{"OFF", "2 CH", "4 CH"};
} // namespace linqora::solvenar
