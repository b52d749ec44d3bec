#include "editor/core/LegacyTotalRecall.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

namespace linqora::editor_core
{
namespace ids = foundation::ids;

bool importLegacyTotalRecallData(SynthPluginState& state, juce::ValueTree& settings,
                                 const LegacyImageConverter& convert, size_t imageSize)
{
    if (! settings.hasProperty(ids::TotalRecallData))
        return false;

    auto logger = foundation::getGlobalLogger();
    const auto text = settings[ids::TotalRecallData].toString();
    if (text.isEmpty())
    {
        logger->error(kLegacyExtractError);
        return false;
    }

    juce::MemoryBlock legacy;
    if (! SynthPluginState::decodeBase64Text(text, legacy))
    {
        logger->error(kLegacyDecodeError);
        return false;
    }

    juce::MemoryBlock image(imageSize, true);
    const auto conversion =
        convert(std::span(static_cast<const uint8_t*>(legacy.getData()), legacy.getSize()),
                std::span(static_cast<uint8_t*>(image.getData()), image.getSize()));
    switch (conversion.verdict)
    {
        case LegacyImageVerdict::converted: break;
        case LegacyImageVerdict::tooShort: logger->error(kLegacyDecodeError); return false;
        case LegacyImageVerdict::unknownVersion:
            logger->error("Legacy total recall image of unknown version {} kept unconverted", conversion.version);
            return false;
    }

    state.setTotalRecallData(image);
    settings.removeProperty(ids::TotalRecallData, nullptr);
    return true;
}
} // namespace linqora::editor_core
