#pragma once

// Record images for the Solvenar's record tests, built byte by byte in the
// unit's order from the records' byte tables (not from the structs under
// test): a big-endian header (magic, length = size - 8, version, CRC over the
// body) and the body with its fields at their documented offsets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace linqora::solvenar::testing
{
constexpr uint32_t kSettingsMagic = 0x56535653; // "VSVS"
constexpr uint32_t kPresetMagic = 0x56535650;   // "VSVP"
constexpr size_t kHeaderBytes = 16;

// The total size of each layout: settings 0..2, preset 0..3.
size_t settingsRecordSize(uint32_t version);
size_t presetRecordSize(uint32_t version);

class UnitRecord
{
public:
    // A zero body of `totalSize` - 16 bytes behind the header.
    UnitRecord(uint32_t magic, uint32_t version, size_t totalSize);
    static UnitRecord settings(uint32_t version);
    static UnitRecord preset(uint32_t version);

    // Body fields at body offsets: a signed byte, a big-endian 16-bit word,
    // bytes of a text (no terminator added).
    UnitRecord& byte(size_t bodyOffset, int value);
    UnitRecord& word(size_t bodyOffset, int value);
    UnitRecord& text(size_t bodyOffset, const std::string& text);
    // Replaces the length word that the size gives.
    UnitRecord& lengthWord(uint32_t length);
    // Stores a CRC one off the body's.
    UnitRecord& wrongCrc();

    // The image with its header words written and the CRC computed.
    std::vector<uint8_t> bytes() const;

private:
    uint32_t magic;
    uint32_t version;
    uint32_t length;
    bool spoilCrc = false;
    std::vector<uint8_t> body;
};
} // namespace linqora::solvenar::testing
