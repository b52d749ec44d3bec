#pragma once

// The window of a Solvenar editor: the shared window part (look-and-feel,
// update timer and sample publisher while open, "UIScale" sizing at the
// fixed ratio 1200 / 743, the snapshot key and the moved-window timer)
// around the Solvenar content. The shared preferences are read again, when
// their file changed, as the window is made; the displays bring their own
// OpenGL context, so the window asks for none.
//
// Message thread only.

#include "editor/components/window/WindowShell.h"
#include "models/solvenar/editor/shared/MainContentComponent.h"

#include <memory>

namespace linqora::solvenar
{
class SolvenarEditorWindow : public editor_window::WindowShell
{
public:
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 743;
    static constexpr int kContentWidth = 1209;

    SolvenarEditorWindow(SolvenarProcessorBase& processor, SolvenarEditorFace face);
    ~SolvenarEditorWindow() override;

    int baseHeight() const override { return kBaseHeight; }
    MainContentComponent& getMainContent() { return *mainContent; }

private:
    std::unique_ptr<MainContentComponent> mainContent;
};
} // namespace linqora::solvenar
