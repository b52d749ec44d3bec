/*
 * Defines the identifier constants by expanding one shared list twice, into definitions and into
 * the vector's elements, so both keep the same members in the same order.
 */
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
#define LINQORA_TORVASSE_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/torvasse/model/data/ParameterIdentifiers.inc"
#undef LINQORA_TORVASSE_IDENTIFIER

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    static const std::vector<juce::Identifier> all{
#define LINQORA_TORVASSE_IDENTIFIER(name) name,
#include "models/torvasse/model/data/ParameterIdentifiers.inc"
#undef LINQORA_TORVASSE_IDENTIFIER
    };
    return all;
}
} // namespace linqora::torvasse
