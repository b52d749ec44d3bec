#pragma once

// linqora-asio-host stream <name> [--rate <Hz>] [--buffers <n>] [--resets <n>]
//   [--seconds <s>] [--no-time-info]: the driver named in the registry made
// as hosts make it, streamed for n buffers (see AsioHostStream.cpp).

namespace linqora::asiocom
{
// argv[0] is the driver's name. The exit status: 0 when the run completed.
int runStream(int argc, char** argv);
} // namespace linqora::asiocom
