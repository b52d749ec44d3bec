#pragma once

// The PRESET section of a Marrowin II track page: the track's preset name,
// editable, "Clear" (reset the preset on the unit), "Load..." (one of the
// unit's library presets into the track) and "Save..." (tag the preset and
// store it at the first free library position, from a call-out), with the
// preset's tags below. The name is neither shown nor written until
// setNameIdentifier; a button never changes the editor's copy of the preset:
// the unit's answer comes back through the sound's data object. Message
// thread only.

#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::marrowin2
{
class PresetPanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kHue = 9;
    static constexpr int kInset = 8;
    static constexpr int kGap = 8;
    static constexpr int kNameLeftBorder = 8;
    static constexpr uint8_t kClearCommand = editor_core::AsyncCommand::kClear;

    // The preset of the track the sound reports.
    PresetPanel(Marrowin2AudioProcessor& processor, Ferrowane::Sound& sound);
    ~PresetPanel() override;

    void setNameIdentifier(const juce::Identifier& identifier);

    // Name, the three buttons (Clear, Load..., Save... left to right) and
    // the tags, in three rows of equal height.
    void resized() override;
    void showLoadMenu() override;
    void clearSound() override;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;

private:
    Marrowin2AudioProcessor& processor;
};
} // namespace linqora::marrowin2
