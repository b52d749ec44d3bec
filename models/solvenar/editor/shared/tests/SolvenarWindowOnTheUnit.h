#pragma once

// The fixture of both Solvenar models' end-to-end window tests: the model's
// processor linked through the engine to the driver host with a simulated
// unit, the family's window it makes with the editor factory given opened on
// the test display as a host opens it (no OpenGL, no welcome screen over the
// pages), closed and the programs stopped after each test; the settings
// page's picture. Message thread.

#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"

#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace linqora::solvenar::testing
{
template <typename Processor, typename Options, typename State>
class SolvenarWindowOnTheUnit : public ::testing::Test,
                                protected editor_core::testing::ModelOnTheUnit<Processor, Options, State>
{
protected:
    static constexpr int kWindowLeft = 10;
    static constexpr int kWindowTop = 10;

    struct Programs
    {
        const char* driverHost;
        const char* engine;
    };

    // The unit `unitKey` as `unitId`, the model's product types and its
    // window factory.
    void openOnTheUnit(const char* unitKey, uint64_t unitId, const std::set<int>& productTypes, Programs programs,
                       std::function<juce::AudioProcessorEditor*(Processor&)> makeEditor)
    {
        Options options;
        options.editorFactory = std::move(makeEditor);
        ASSERT_TRUE(this->startModel(unitKey, unitId, productTypes, programs.driverHost, programs.engine,
                                     std::move(options)));
        auto& processor = *this->processor;
        processor.getPreferences()->setDisableOpenGL(true);
        processor.getPreferences()->setShowWelcomeScreen(false);
        editor.reset(processor.createEditorIfNeeded());
        window = dynamic_cast<SolvenarEditorWindow*>(editor.get());
        ASSERT_NE(window, nullptr);
        window->setTopLeftPosition(kWindowLeft, kWindowTop);
        window->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        window->setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window->getPeer() != nullptr; }));
    }

    // The settings page opened from the tab bar, and its picture.
    void writeSettingsPagePicture(const juce::File& folder)
    {
        auto& content = window->getMainContent();
        content.tabBar.tabButtons[1]->triggerClick();
        ASSERT_TRUE(this->until([&] {
            this->tick();
            return content.settingsPage->isShowing();
        }));
        editor_window::testing::writeWindowPicture(*window, folder, "settings.png");
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->removeFromDesktop();
        if (editor != nullptr)
            this->processor->editorBeingDeleted(editor.get());
        editor.reset();
        window = nullptr;
        this->stop();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    SolvenarEditorWindow* window = nullptr;
};
} // namespace linqora::solvenar::testing
