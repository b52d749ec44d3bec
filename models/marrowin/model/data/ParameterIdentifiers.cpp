#include "models/marrowin/model/data/ParameterIdentifiers.h"

namespace linqora::marrowin
{
#define LINQORA_MARROWIN_IDENTIFIER(name) const juce::Identifier name{#name};
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER

const std::vector<juce::Identifier>& ownParameterIdentifiers()
{
    static const std::vector<juce::Identifier> own{
#define LINQORA_MARROWIN_IDENTIFIER(name) name,
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name)
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER
    };
    return own;
}

const std::vector<SharedIdentifierSource>& sharedIdentifierSources()
{
    static const std::vector<SharedIdentifierSource> sources{
#define LINQORA_MARROWIN_IDENTIFIER(name)
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name) {&name, #name, "marrowin"},
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER
#define LINQORA_MARROWIN_SHARED_IDENTIFIER(model, name) {&linqora::model::name, #name, #model},
#include "models/marrowin/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN_SHARED_IDENTIFIER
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
} // namespace linqora::marrowin
