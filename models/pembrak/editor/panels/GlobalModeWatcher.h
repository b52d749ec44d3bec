#pragma once

// The shared global-mode watcher built from the Pembrak's processor: it hears
// the mask of the processor's settings object.

#include "editor/components/panels/GlobalMode.h"

#include <functional>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class GlobalModeWatcher : public editor_components::GlobalModeWatcher
{
public:
    GlobalModeWatcher(WembelAudioProcessor& processor, std::function<void(int)> changed);
};
} // namespace linqora::pembrak
