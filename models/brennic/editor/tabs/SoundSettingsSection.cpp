#include "models/brennic/editor/tabs/SoundSettingsSection.h"

namespace linqora::brennic
{
// For now an empty panel: the section keeps its frame and title.
std::unique_ptr<vostrel::Panel> makeSoundSettingsPanel(BrennicAudioProcessor&, Brennic::Sound&)
{
    return std::make_unique<vostrel::Panel>();
}
} // namespace linqora::brennic
