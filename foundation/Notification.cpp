/*
 * Moves one notification between hidden, shown and answered. Activating it clears the responded
 * flag and an answer sets it, both under stateMutex, while change messages go out after that lock
 * is released. An answer goes to the callback first, then to the future from the latest
 * renewPromise(). Answering leaves the active flag alone, so hiding takes a separate deactivate().
 */
#include "foundation/Notification.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

namespace linqora::foundation
{
namespace ids = ids;

Notification::Notification(TextFunction textFunction, int level, std::vector<Response> buttons,
                           bool persistent, TimerFunction timerFunction, ResponseCallback responseCallback)
    : level(level),
      buttons(std::move(buttons)),
      textFunction(std::move(textFunction)),
      timerFunction(std::move(timerFunction)),
      responseCallback(std::move(responseCallback)),
      persistent(persistent)
{
}

Notification::Notification(const juce::String& text, int level, std::vector<Response> buttons, bool persistent)
    : Notification([text] { return text; }, level, std::move(buttons), persistent)
{
}

juce::String Notification::getText() const
{
    return textFunction ? textFunction() : juce::String("ERROR");
}

void Notification::setResponse(Response response)
{
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        if (responded)
        {
            getGlobalLogger()->warn("Response already given");
            return;
        }
        responded = true;
    }

    // Runs with neither mutex held, so the callback may call activate() or deactivate() without
    // deadlocking on stateMutex.
    if (responseCallback)
        responseCallback(response);

    const std::lock_guard<std::mutex> lock(promiseMutex);
    try
    {
        // Throws if this promise already holds a value, as when a notification is activated and
        // answered again without renewPromise() in between; the callback has still run.
        responsePromise.set_value(response);
    }
    catch (const std::exception& e)
    {
        getGlobalLogger()->error("Exception when trying to set promise: {}", e.what());
    }
}

bool Notification::activate()
{
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        if (active.load())
            return false;
        responded = false;
        active = true;
    }
    sendChangeMessage(ids::ActivateNotification);
    return true;
}

bool Notification::deactivate()
{
    {
        const std::lock_guard<std::mutex> lock(stateMutex);
        if (! active.load())
            return false;
        active = false;
    }
    sendChangeMessage(ids::DeactivateNotification);
    return true;
}

std::future<Notification::Response> Notification::renewPromise()
{
    // The same mutex covers set_value(), so the promise is not replaced while it is being
    // fulfilled.
    const std::lock_guard<std::mutex> lock(promiseMutex);
    responsePromise = std::promise<Response>();
    return responsePromise.get_future();
}
} // namespace linqora::foundation
