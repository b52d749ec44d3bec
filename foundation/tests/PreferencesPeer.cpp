// The second process of the cross-process preferences tests. It inherits the
// test's private folders, so it shares the test's Global.settings.
//
//   preferences_peer set KEY VALUE      change one preference through its setter
//   preferences_peer hold-lock MARKER RELEASE
//       take the inter-process lock, create MARKER, and keep the lock until
//       RELEASE exists (at most 60 s)

#include "foundation/GlobalPreferences.h"

#include <juce_core/juce_core.h>

#include <cstdio>
#include <string>

namespace linqora::foundation
{
namespace
{
int set(const std::string& key, const juce::String& value)
{
    GlobalPreferences preferences(false, false);
    if (key == "TooltipsEnabled")
        preferences.setTooltipsEnabled(value.getIntValue() != 0);
    else if (key == "LogLevel")
        preferences.setLogLevel(value);
    else if (key == "UiScaleFactor")
        preferences.setUiScaleFactor(value.getIntValue());
    else if (key == "LinqoraBufferSize")
        preferences.setLinqoraBufferSize(value.getIntValue());
    else
    {
        std::fprintf(stderr, "peer: unknown key %s\n", key.c_str());
        return 3;
    }
    return 0;
}

int holdLock(const juce::File& marker, const juce::File& release)
{
    juce::InterProcessLock lock("LinqoraGlobalPreferencesLock");
    if (! lock.enter(10000))
        return 4;
    marker.create();
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (! release.exists() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(5);
    lock.exit();
    return release.exists() ? 0 : 5;
}
} // namespace

} // namespace linqora::foundation

int main(int argc, char** argv)
{
    using namespace linqora::foundation;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "set" && argc == 4)
        return set(argv[2], juce::String::fromUTF8(argv[3]));
    if (mode == "hold-lock" && argc == 4)
        return holdLock(juce::File(juce::String::fromUTF8(argv[2])), juce::File(juce::String::fromUTF8(argv[3])));
    std::fprintf(stderr, "usage: preferences_peer set KEY VALUE | hold-lock MARKER RELEASE\n");
    return 2;
}
