#pragma once

// The content of a track tab's "SOUND SETTINGS" section, made for the track's
// sound.

#include "editor/widgets/Panel.h"

#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;
namespace Brennic
{
class Sound;
}

std::unique_ptr<vostrel::Panel> makeSoundSettingsPanel(BrennicAudioProcessor& processor, Brennic::Sound& sound);
} // namespace linqora::brennic
