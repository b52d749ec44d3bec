#pragma once

// What the pop-up tests watch: a content that tells when it goes and
// whether the pop-up showing it had gone before it, and a listener for the
// result a pop-up's modal state ended with.

#include "platform/desktop/ForegroundWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::widgets::testing
{
struct ContentRecord
{
    bool deleted = false;
    bool popupWasGoneFirst = false;
};

class ProbeContent : public juce::Component
{
public:
    ProbeContent(std::shared_ptr<ContentRecord> record, int width, int height) : record(std::move(record))
    {
        setSize(width, height);
        setWantsKeyboardFocus(true);
    }
    ~ProbeContent() override
    {
        record->deleted = true;
        record->popupWasGoneFirst = popup == nullptr;
    }
    // Set once the pop-up shows the content.
    juce::Component::SafePointer<juce::Component> popup;

private:
    std::shared_ptr<ContentRecord> record;
};

// The result of a modal state, once it has ended (-1 before).
inline std::shared_ptr<int> watchModalResult(juce::Component& modal)
{
    auto result = std::make_shared<int>(-1);
    juce::ModalComponentManager::getInstance()->attachCallback(
        &modal, juce::ModalCallbackFunction::create([result](int value) { *result = value; }));
    return result;
}

// A foreground query whose answer the test sets.
struct FakeForeground
{
    desktop::ForegroundOwner owner = desktop::ForegroundOwner::none;
    int asked = 0;
    desktop::ScopedForegroundWindowQuery scope{[this] {
        ++asked;
        return owner;
    }};
};
} // namespace linqora::widgets::testing
