#pragma once

// What both Solvenar models' window tests share: a model's rig with its
// settings and what its data objects sent, the family's window the model's
// editor factory makes over it as a host opens it, and the picture the
// snapshot key writes. Message thread.

#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace linqora::solvenar::testing
{
// `Rig` is the model's SolvenarModelRig.
template <typename Rig>
struct SolvenarDataRig : Rig
{
    using Rig::Rig;

    auto& settings() { return this->processor->getSettings(); }
    std::optional<int> setting(const juce::Identifier& id) { return Rig::stored(settings(), id); }
    // Whether the data objects sent anything since the last call.
    bool sentSomething()
    {
        settings().processPendingUpdates();
        this->sound().processPendingUpdates();
        this->processor->getSolvenarInterface().getIoProcessor().runPass();
        return ! this->link->take().empty();
    }
};

// The window the model's createPluginEditor (found beside its processor)
// makes, without the welcome screen over the pages.
template <typename Rig>
struct SolvenarEditorRig
{
    template <typename... RigArguments>
    explicit SolvenarEditorRig(RigArguments&&... arguments) : rig(std::forward<RigArguments>(arguments)...)
    {
        rig.processor->getPreferences()->setShowWelcomeScreen(false);
    }
    ~SolvenarEditorRig() { editor.reset(); }
    SolvenarEditorWindow& open()
    {
        editor.reset(static_cast<SolvenarEditorWindow*>(createPluginEditor(*rig.processor)));
        return *editor;
    }
    MainContentComponent& content() { return editor->getMainContent(); }

    Rig rig;
    std::unique_ptr<SolvenarEditorWindow> editor;
};

// Where Ctrl+Shift+End writes the window's picture: the family's snapshot
// name in the documents folder, none there yet.
inline void clearSnapshotPicture(juce::File& picture)
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    ASSERT_TRUE(documents.createDirectory());
    picture = documents.getChildFile("Solvenar Linqora Plugin.png");
    picture.deleteFile();
}

inline bool pressEnd(juce::Component& window, juce::ModifierKeys modifiers)
{
    return window.keyPressed(juce::KeyPress(juce::KeyPress::endKey, modifiers, 0));
}
} // namespace linqora::solvenar::testing
