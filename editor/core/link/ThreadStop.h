#pragma once

// The thread-stop helpers (a stop that tells, wakes and waits, never kills;
// one deadline for a whole teardown) are foundation's, so that its own
// threads stop through them too; the link's code and its users name them
// here.

#include "foundation/ThreadStop.h"

namespace linqora::editor_link
{
using foundation::askToStop;
using foundation::drainBeforeFreeing;
using foundation::ScopedStopDeadline;
using foundation::sharedOr;
using foundation::StopDeadline;
using foundation::stopBeforeFreeing;
using foundation::waitUntilStopped;
} // namespace linqora::editor_link
