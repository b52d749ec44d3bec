#pragma once

// The import of a total recall image that an older version of a model's
// plug-in kept in its saved state: the base-64 text of the property
// "TotalRecallData", holding the unit's project in the computer's byte order.
// It is decoded, handed to the model's converter, and the converted image is
// stored as every image is (SynthPluginState::setTotalRecallData), after
// which the old property goes. Any failure leaves the state as it was, the
// old property included, so that a later version can still read it; a
// converter that cannot vouch for the image refuses it rather than have a
// buffer of zeros stored, which a later recall would send to the unit over
// the project the user meant to keep.

#include "editor/core/SynthPluginState.h"
#include "foundation/SectionedImage.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace linqora::editor_core
{
inline constexpr const char* kLegacyExtractError = "Error extracting legacy total recall data from state";
inline constexpr const char* kLegacyDecodeError = "Error decoding base64 total recall (legacy) data";

enum class LegacyImageVerdict
{
    converted,
    unknownVersion, // a layout the converter does not know
    tooShort,       // fewer bytes than its version's image (or than its header)
};

struct LegacyImageConversion
{
    LegacyImageVerdict verdict = LegacyImageVerdict::converted;
    uint32_t version = 0; // as the legacy image gave it
};

// Converts the decoded legacy bytes into `image`, which arrives zero-filled
// and as large as the import was told.
using LegacyImageConverter =
    std::function<LegacyImageConversion(std::span<const uint8_t> legacy, std::span<uint8_t> image)>;

// The version word of a legacy image at `offset`, read as the computer that
// wrote the image held it; none when the image ends before it.
std::optional<uint32_t> legacyVersionWord(std::span<const uint8_t> legacy, size_t offset);

// A sectioned image's conversion outcome as the import's verdict.
LegacyImageConversion legacyConversionOf(foundation::SectionedImageRefusal refusal, uint32_t version);

// The import on the settings child of a state being restored (the state's
// lock held: SynthPluginState::LegacyImport). False, changing nothing, when
// there is no "TotalRecallData"; false with an error logged when its text is
// empty (kLegacyExtractError), does not decode or is refused as too short
// (kLegacyDecodeError), or is of an unknown version.
bool importLegacyTotalRecallData(SynthPluginState& state, juce::ValueTree& settings,
                                 const LegacyImageConverter& convert, size_t imageSize);
} // namespace linqora::editor_core
