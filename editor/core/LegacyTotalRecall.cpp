/*
 * Moves a project image from an old base-64 property of the settings tree into the plug-in state
 * by way of a converter callback. The import decodes, converts, stores and only then removes the
 * property, so an early return leaves both state and settings untouched. Two helpers supply parts
 * a converter needs: a bounds-checked version word, and the translation of a sectioned image's
 * refusal into the verdict the import switches on.
 */
#include "editor/core/LegacyTotalRecall.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <cstring>

namespace linqora::editor_core
{
std::optional<uint32_t> legacyVersionWord(std::span<const uint8_t> legacy, size_t offset)
{
    // A word that ends exactly at the last byte is accepted: at offset 4, eight bytes suffice and
    // seven give nullopt.
    if (legacy.size() < offset + sizeof(uint32_t))
        return std::nullopt;
    uint32_t version = 0;
    // Copied rather than cast, since the word need not be aligned for a uint32_t.
    std::memcpy(&version, legacy.data() + offset, sizeof version);
    // The stored word is taken as little-endian: bytes 02 00 00 00 give 2 on either kind of host.
    return juce::ByteOrder::swapIfBigEndian(version);
}

LegacyImageConversion legacyConversionOf(foundation::SectionedImageRefusal refusal, uint32_t version)
{
    switch (refusal)
    {
        case foundation::SectionedImageRefusal::none: return {LegacyImageVerdict::converted, version};
        case foundation::SectionedImageRefusal::unknownVersion: return {LegacyImageVerdict::unknownVersion, version};
        case foundation::SectionedImageRefusal::tooShort: break;
    }
    // Also catches a refusal value outside the listed cases, so an unfamiliar one never counts as
    // converted.
    return {LegacyImageVerdict::tooShort, version};
}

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
    // The null undo manager keeps the removal out of any undo history.
    settings.removeProperty(ids::TotalRecallData, nullptr);
    return true;
}
} // namespace linqora::editor_core
