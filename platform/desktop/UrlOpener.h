#pragma once

// Opening a web link or a folder in the desktop's own program for it. Every
// caller goes through openInDesktop, so tests replace one function and no
// test starts a browser.
//
// The default hands the text to xdg-open as its one argument, started
// directly (never through a shell): a name holding "$(...)" or quotes stays
// a name, and an executable file is shown, not run.

#include <functional>
#include <string>

namespace linqora::desktop
{
using UrlOpener = std::function<bool(const std::string& urlOrPath)>;

// Answers whether the opener was started; false (and a log line) when it
// could not be, or for an empty text.
bool openInDesktop(const std::string& urlOrPath);

// Replaces the process-wide opener and answers the one it replaced; an empty
// function puts the default back.
UrlOpener setUrlOpener(UrlOpener opener);

// The default: starts xdg-open from the system's program folders and reaps it
// on a thread of its own, so no caller waits for a browser.
bool openWithXdgOpen(const std::string& urlOrPath);

// Starts the given program with the text as its one argument (what
// openWithXdgOpen does once it has found xdg-open); false when it cannot be
// started.
bool openWithProgram(const std::string& programPath, const std::string& urlOrPath);

// Replaces the opener while it lives (tests).
class ScopedUrlOpener
{
public:
    explicit ScopedUrlOpener(UrlOpener opener) : previous(setUrlOpener(std::move(opener))) {}
    ~ScopedUrlOpener() { setUrlOpener(std::move(previous)); }
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

private:
    UrlOpener previous;
};
} // namespace linqora::desktop
