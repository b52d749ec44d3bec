#pragma once

namespace linqora::os
{
// A signal turned into a readable handle, for a program's event loop: the
// handler only writes a byte to a pipe (what a handler may safely do); the
// loop watches the pipe's read end and does the real work on its own thread.
// One pipe per signal at a time. Signal numbers are the C library's (SIGTERM,
// SIGINT, ...).

// Installs the handler and answers the pipe's read end (non-blocking, closed
// on exec), or -1 when the number is no signal, the signal is watched
// already, or no pipe could be made.
int watchSignal(int signalNumber);

// Reads what is waiting on a read end, without blocking.
void drainSignalPipe(int readHandle);

// Puts the signal's default action back and closes its pipe. Take the read
// end out of the event loop first.
void unwatchSignal(int signalNumber);
} // namespace linqora::os
