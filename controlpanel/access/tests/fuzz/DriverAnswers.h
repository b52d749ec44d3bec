#pragma once

// The input of UnitRecordsFuzz: the driver's answers, one record each, in any
// order: a byte naming the I/O control code (its function number less
// 0x800), a length byte, then that many bytes of output. The stand-in driver
// answers each call of a code with that code's next record: a length below
// the caller's buffer is a short answer, 0xFF (no bytes follow) a call that
// fails, and a code without records left fails too.

#include <cstdint>
#include <vector>

namespace linqora::controlpanel_access::fuzz
{
inline constexpr uint8_t kFailedAnswer = 0xFF;

constexpr uint8_t answerCodeIndex(uint32_t ioControlCode)
{
    return static_cast<uint8_t>(((ioControlCode >> 2) & 0xFFFu) - 0x800u);
}

inline void appendAnswer(std::vector<uint8_t>& records, uint32_t ioControlCode, const void* bytes, uint8_t length)
{
    records.push_back(answerCodeIndex(ioControlCode));
    records.push_back(length);
    if (length != kFailedAnswer)
        records.insert(records.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length);
}
} // namespace linqora::controlpanel_access::fuzz
