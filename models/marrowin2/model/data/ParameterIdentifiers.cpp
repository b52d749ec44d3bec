#include "models/marrowin2/model/data/ParameterIdentifiers.h"

namespace linqora::marrowin2
{
#define LINQORA_MARROWIN2_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/marrowin2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN2_IDENTIFIER

const std::vector<juce::Identifier>& ownParameterIdentifiers()
{
    static const std::vector<juce::Identifier> own{
#define LINQORA_MARROWIN2_IDENTIFIER(name) name,
#include "models/marrowin2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN2_IDENTIFIER
    };
    return own;
}

const std::vector<SharedIdentifierSource>& sharedIdentifierSources()
{
    static const std::vector<SharedIdentifierSource> sources{
#define LINQORA_MARROWIN2_SHARED_IDENTIFIER(model, name) {&linqora::model::name, #name, #model},
#include "models/marrowin2/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN2_SHARED_IDENTIFIER
    };
    return sources;
}

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    static const std::vector<juce::Identifier> all = [] {
        std::vector<juce::Identifier> keys = ownParameterIdentifiers();
        for (const auto& source : sharedIdentifierSources())
            keys.push_back(*source.identifier);
        return keys;
    }();
    return all;
}
} // namespace linqora::marrowin2
