/*
 * Makes the shell from fixed sizes and the face's snapshot name, then opens the content that takes
 * over the face.
 */
#include "models/solvenar/editor/shared/SolvenarEditorWindow.h"

namespace linqora::solvenar
{
namespace
{
editor_window::WindowSettings windowSettingsOf(const SolvenarEditorFace& face)
{
    return {.baseWidth = SolvenarEditorWindow::kBaseWidth,
            .contentWidth = SolvenarEditorWindow::kContentWidth,
            .snapshotName = face.snapshotName,
            .useOpenGL = false,
            .consumeAltTab = false,
            .reloadPreferences = true};
}
} // namespace

SolvenarEditorWindow::SolvenarEditorWindow(SolvenarProcessorBase& processor, SolvenarEditorFace face)
    : WindowShell(processor, windowSettingsOf(face))
{
    // Moved only here, after windowSettingsOf has read the face for the base class.
    mainContent = std::make_unique<MainContentComponent>(processor, std::move(face));
    openContent(*mainContent, *mainContent);
}

SolvenarEditorWindow::~SolvenarEditorWindow()
{
    // openContent was handed the content, so closeContent runs while it still exists.
    closeContent();
    mainContent.reset();
}
} // namespace linqora::solvenar
