/*
 * Hands a message to the installed sink, or prints it to standard error as "caption: text" when
 * there is none. One mutex guards the sink, so it can't be swapped while a message is being
 * delivered.
 */
#include "platform/asio/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace linqora::asiocom
{
namespace
{
std::mutex sinkMutex;
MessageBoxSink sink;
} // namespace

void showMessageBox(std::string_view text, std::string_view caption)
{
    std::lock_guard lock(sinkMutex);
    if (sink)
    {
        sink(text, caption);
        return;
    }
    std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
}

ScopedMessageBoxCapture::ScopedMessageBoxCapture(MessageBoxSink newSink)
{
    std::lock_guard lock(sinkMutex);
    // The earlier sink comes back in the destructor, so nested captures must end in reverse order.
    previous = std::move(sink);
    sink = std::move(newSink);
}

ScopedMessageBoxCapture::~ScopedMessageBoxCapture()
{
    std::lock_guard lock(sinkMutex);
    sink = std::move(previous);
}
} // namespace linqora::asiocom
