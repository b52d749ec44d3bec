// linqora-headless-solvenar: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Solvenar's own
// processor and plug-in state: the model read, edited and followed through
// the engine, its preset slots and its total recall.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/solvenar/tools/HeadlessSolvenar.h"

int main(int argc, char** argv)
{
    linqora::solvenar::HeadlessSolvenar model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
