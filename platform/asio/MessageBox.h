#pragma once

// A modal message with an OK button, as an in-process driver shows it to the
// user of its host. There is no desktop session to show it in for a module
// loaded by a console host, so it goes to standard error; a test replaces
// the sink to read it.

#include <functional>
#include <string>
#include <string_view>

namespace linqora::asiocom
{
using MessageBoxSink = std::function<void(std::string_view text, std::string_view caption)>;

void showMessageBox(std::string_view text, std::string_view caption);

// Sends every message box to the sink while it lives (one at a time).
class ScopedMessageBoxCapture
{
public:
    explicit ScopedMessageBoxCapture(MessageBoxSink sink);
    ~ScopedMessageBoxCapture();
    ScopedMessageBoxCapture(const ScopedMessageBoxCapture&) = delete;
    ScopedMessageBoxCapture& operator=(const ScopedMessageBoxCapture&) = delete;

private:
    MessageBoxSink previous;
};
} // namespace linqora::asiocom
