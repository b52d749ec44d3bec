/*
 * Splits one decoded frame into single atomics that another thread can read one at a time, and
 * into modulation amounts that go to the shared modulation states. processFrame calls storeValues
 * first, then publishes the traces, then calls addReports.
 */
#include "models/solvenar/model/PrivateDataReceiver.h"

namespace linqora::solvenar
{
void PrivateDataReceiver::storeValues(const Frame& frame)
{
    // A gap in the unit's count only resynchronises ours.
    frameCounter.store(frame.counter());

    realtimeValues[kFollowerValue] = frame.word(Frame::kFollowerOffset);
    realtimeValues[kEnvelopeValue] = frame.word(Frame::kEnvelopeOffset);
    realtimeValues[kLfoValue] = frame.word(Frame::kLfoValueOffset);
    realtimeValues[kStatusValue] = frame.status();
    for (size_t spare = 0; spare < std::size(Frame::kSpareOffsets); ++spare)
        realtimeValues[kSpareValue + spare] = frame.word(Frame::kSpareOffsets[spare]);
    // Inputs lie two bytes apart: input 2 is read at 17 + 4 = 21 and lands in value 10.
    for (int input = 0; input < Frame::kControlInputs; ++input)
        realtimeValues[static_cast<size_t>(kControlInputValue + input)] =
            frame.word(Frame::kControlInputOffset + 2 * static_cast<size_t>(input));
}

void PrivateDataReceiver::addReports(const Frame& frame)
{
    for (int report = 0; report < Frame::kReports; ++report)
    {
        const int slot = frame.reportDeviceNumber(report);
        // Device number 0 is passed over.
        if (slot >= 1 && slot < kModulationSlots)
            modulationStates.addValue(slot, frame.reportAmount(report) / kFullScale);
    }
    // Once per frame, after its eight reports.
    modulationStates.accumulate();
}
} // namespace linqora::solvenar
