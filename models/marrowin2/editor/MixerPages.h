#pragma once

// The Marrowin II's "MIXER" and "SEND FX" pages: the second-generation
// mixer page over this model's kit, effect block and sixteen sounds (a
// track playing MIDI shows unavailable in the compressor routing), and the
// send effects page with the delay and reverb side by side above the
// chorus. Message thread only.

#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "models/quillon2/editor/panels/MixerTab.h"
#include "models/quillon2/editor/panels/SendFxPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::marrowin2
{
class SendFx : public quillon2::gui_widgets::SendFx
{
public:
    static constexpr int kInset = 4;
    static constexpr int kGap = 4;
    static constexpr int kRowHeight = 245;

    explicit SendFx(Marrowin2AudioProcessor& processor);

    // DELAY (587 px) and REVERB on the first 245 px row, CHORUS (at most
    // 522 px wide) on the second; the rest stays empty.
    void resized() override;
};

// The mixer page of the processor's kit.
std::unique_ptr<quillon2::MixerTab> makeMixerTab(Marrowin2AudioProcessor& processor);
} // namespace linqora::marrowin2
