#pragma once

// The strip above a Quillon track's sound pages: the sound's editable name,
// "Save..." (tag the sound and store it in the library, from a call-out),
// "Load..." (replace it by one of the unit's library sounds) and "Clear"
// (reset it on the unit), and a line with the sound's tags below. The name
// is neither shown nor written until setNameIdentifier; nothing a button
// does changes the editor's copy of the sound: the unit's answer comes back
// through the sound's data object. Message thread only.

#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

namespace Quillon
{
class Sound;
} // namespace Quillon

class SoundNamePanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kHue = 9;
    static constexpr uint8_t kClearCommand = editor_core::AsyncCommand::kClear;

    // The sound of the track, taken as the nearest of the kit's tracks.
    SoundNamePanel(QuillonAudioProcessor& processor, int track);
    ~SoundNamePanel() override;

    // The name from now on: shown as the unit reports it, written when the
    // user confirms an edit.
    void setNameIdentifier();

    void resized() override;
    void showLoadMenu() override;
    void clearSound() override;

    Quillon::Sound& getSound() const noexcept { return sound; }

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;

private:
    QuillonAudioProcessor& processor;
    Quillon::Sound& sound;
};
} // namespace linqora::quillon
