#pragma once

// The head of a Marrowin track's sound page: the sound's editable name,
// "Save..." (tag the sound and store it in the library, from a call-out),
// "Load..." (replace it by one of the unit's library sounds) and "Clear"
// (reset it on the unit), over the "Portamento", "Scaling" and "Other" tabs
// of the sound's play settings. The name is neither shown nor written until
// setNameIdentifier; what a button does reaches the editor's copy of the
// sound only through the unit's answer. Message thread only.

#include "models/marrowin/editor/panels/SoundSettingsComponents.h"

#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/widgets/ActionButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class SoundNamePanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kHue = 9;
    static constexpr int kTabHue = 14;
    static constexpr int kTabGroup = 1;
    static constexpr uint8_t kClearCommand = editor_core::AsyncCommand::kClear;

    // The sound of the track, taken as the nearest of the kit's sounds.
    SoundNamePanel(MarrowinAudioProcessor& processor, int track);
    ~SoundNamePanel() override;

    void setNameIdentifier();

    void resized() override;
    void showLoadMenu() override;
    void clearSound() override;

    widgets::ColorfulActionButton portamentoTab;
    widgets::ColorfulActionButton scalingTab;
    widgets::ColorfulActionButton otherTab;
    PortamentoSettingsComponent portamento;
    OtherSoundSettingsComponent other;
    ScalingSoundSettingsComponent scaling;

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;
    void extraButtonClicked(juce::Button* button) override;

private:
    MarrowinAudioProcessor& processor;
};
} // namespace linqora::marrowin
