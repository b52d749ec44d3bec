#pragma once

// The ten notifications every editor keeps queued: what is wrong with the
// host's buffer, the power plan, the engine link, the protocol versions and
// the selected device, and the synchronisation after an open. Each decides
// once a second (the notification manager's poll, message thread) whether it
// shows; each holds the processor weakly and, once it is gone, hides and
// reads "ERROR".

#include "foundation/Notification.h"

#include <memory>
#include <optional>
#include <vector>

namespace linqora::editor_core
{
class CommonAudioProcessor;

// The editor's own protocol version, which the engine's must equal.
inline constexpr int kEditorProtocolVersion = 5;
// Values of the engine's stream figure above this show notification 3.
inline constexpr int kStreamValueLimit = 5000;
// After creation, before the engine and the selection are judged.
inline constexpr double kEngineGraceMs = 1000.0;
inline constexpr double kSelectionGraceMs = 7000.0;

// In the order they are queued (all inactive and persistent).
std::vector<std::shared_ptr<foundation::Notification>>
makeStandingNotifications(std::weak_ptr<CommonAudioProcessor> processor);

// The active power plan's minimum processor state in percent, none when it
// cannot be read. On Linux the scaling governor of cpu0 stands for it:
// "performance" 100, another 0, none (no frequency scaling) 100.
std::optional<int> readMinimumProcessorState();
} // namespace linqora::editor_core
