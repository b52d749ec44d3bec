// linqora-headless-quillon: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Quillon's own
// processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/quillon/tools/HeadlessQuillon.h"

int main(int argc, char** argv)
{
    linqora::quillon::HeadlessQuillon model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
