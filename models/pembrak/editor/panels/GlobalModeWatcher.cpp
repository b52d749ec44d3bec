/*
 * Binds the shared global-mode watcher to the given processor's settings object and moves the
 * callback into the base, which does the rest.
 */
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"

#include "models/pembrak/model/WembelAudioProcessor.h"

#include <utility>

namespace linqora::pembrak
{
GlobalModeWatcher::GlobalModeWatcher(WembelAudioProcessor& processor, std::function<void(int)> changed)
    : editor_components::GlobalModeWatcher(processor, processor.getWembelInterface().getSettings(),
                                           std::move(changed))
{
}
} // namespace linqora::pembrak
