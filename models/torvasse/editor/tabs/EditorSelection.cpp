#include "models/torvasse/editor/tabs/EditorSelection.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::torvasse
{
namespace
{
// The Torvasse processor carries no editor selection of its own, so it is
// kept beside it: one entry per processor, told apart from a later processor
// at the same address by its plug-in state, and dropped once that state is
// gone.
struct Selection
{
    std::atomic<int> keyboardTrack{0};
    std::atomic<int> editorTab{0};
    foundation::SafeChangeBroadcaster broadcaster;
};

struct Entry
{
    const TorvasseAudioProcessor* processor = nullptr;
    std::weak_ptr<editor_core::PluginState> state;
    bool stateless = false; // a processor without a plug-in state keeps its entry
    std::unique_ptr<Selection> selection;
};

Selection& selectionOf(TorvasseAudioProcessor& processor)
{
    static std::mutex mutex;
    static std::vector<Entry> entries;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto state = processor.getPluginState();
    std::erase_if(entries, [](const Entry& e) { return ! e.stateless && e.state.expired(); });
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.processor == &processor && e.state.lock() == state; });
    if (found == entries.end())
    {
        entries.push_back({&processor, state, state == nullptr, std::make_unique<Selection>()});
        found = std::prev(entries.end());
    }
    return *found->selection;
}
} // namespace

std::atomic<int>& keyboardTrack(TorvasseAudioProcessor& processor) { return selectionOf(processor).keyboardTrack; }

std::atomic<int>& editorTab(TorvasseAudioProcessor& processor) { return selectionOf(processor).editorTab; }

foundation::SafeChangeBroadcaster& editorBroadcaster(TorvasseAudioProcessor& processor)
{
    return selectionOf(processor).broadcaster;
}
} // namespace linqora::torvasse
