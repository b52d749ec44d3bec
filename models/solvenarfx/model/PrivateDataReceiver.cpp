/*
 * Copies a realtime block's fields into atomics that the getters read from other threads, and adds
 * its modulation pairs to the shared modulation states. processBlock picks the methods by block
 * kind; storeCommon has to run before the trigger sample is taken from statusBits.
 */
#include "models/solvenarfx/model/PrivateDataReceiver.h"

namespace linqora::solvenarfx
{
void PrivateDataReceiver::storeLfoValues(const Block& block)
{
    for (int lfo = 0; lfo < Block::kLfos; ++lfo)
        lfoValues[static_cast<size_t>(lfo)] = block.word(Block::kLfoValueOffsets[lfo]);
}

void PrivateDataReceiver::addPairs(const Block& block)
{
    for (int pair = 0; pair < Block::kPairs; ++pair)
    {
        const auto slot = static_cast<uint8_t>(block.pairSlot(pair));
        // Slot 0 is skipped. The unsigned cast lets one upper bound refuse negative slots too: -1
        // becomes 255.
        if (slot != 0 && slot < kModulationSlots)
            modulationStates.addValue(slot, block.pairAmount(pair) / kFullScale);
    }
}

void PrivateDataReceiver::storeDynamics(const Block& block)
{
    bassSamples[0] = block.longWord(Block::kBassSampleOffsets[0]);
    bassSamples[1] = block.longWord(Block::kBassSampleOffsets[1]);
    gainReduction = block.word(Block::kGainReductionOffset);
}

void PrivateDataReceiver::storeCommon(const Block& block)
{
    statusBits = block.status();
    for (int input = 0; input < Block::kControlInputs; ++input)
        controlInputs[static_cast<size_t>(input)] =
            block.unsignedWord(Block::kControlInputOffset + 2 * static_cast<size_t>(input));
}
} // namespace linqora::solvenarfx
