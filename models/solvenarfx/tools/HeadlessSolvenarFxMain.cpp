// linqora-headless-solvenarfx: the headless editor (editor/core/tools)
// through the models' shared run (editor/components/headless) with the
// Solvenar +FX's own processor and plug-in state: the model read, edited and
// followed through the engine, its preset slots, its effect routing, its
// realtime blocks and its total recall.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/solvenarfx/tools/HeadlessSolvenarFx.h"

int main(int argc, char** argv)
{
    linqora::solvenarfx::HeadlessSolvenarFx model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
