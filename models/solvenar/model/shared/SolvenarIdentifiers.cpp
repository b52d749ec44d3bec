/*
 * Expands the same key list twice, once to define the constants and once to collect them, so both
 * keep one order.
 */
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
#define LINQORA_SOLVENAR_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/solvenar/model/shared/SolvenarIdentifiers.inc"
#undef LINQORA_SOLVENAR_IDENTIFIER

const std::vector<juce::Identifier>& allSolvenarIdentifiers()
{
    // Copies the constants on the first call, which therefore must come after they are
    // constructed.
    static const std::vector<juce::Identifier> all{
#define LINQORA_SOLVENAR_IDENTIFIER(name) name,
#include "models/solvenar/model/shared/SolvenarIdentifiers.inc"
#undef LINQORA_SOLVENAR_IDENTIFIER
    };
    return all;
}
} // namespace linqora::solvenar
