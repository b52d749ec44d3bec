#pragma once

// The Marrowin II's "Kit Editor" page: the second-generation sound editor
// with nineteen tabs, "KIT" (the unit's kit library), "TRK 1".."TRK 16" (this
// model's track pages), "SEND FX" and "MIXER". It follows the unit as the
// Quillon II's does, except that nothing moves while "KIT" is shown, and the
// sixteen track pages show one setup page: the one picked last on any of
// them. Message thread only.

#include "models/quillon2/editor/panels/SoundEditor.h"

#include <memory>

namespace linqora::marrowin2
{
class Marrowin2AudioProcessor;

// The tab while which the unit switches no tab.
inline constexpr int kSoundEditorHoldingTab = quillon2::SoundEditor::kKitTab;

std::unique_ptr<quillon2::SoundEditor> makeSoundEditor(Marrowin2AudioProcessor& processor);
} // namespace linqora::marrowin2
