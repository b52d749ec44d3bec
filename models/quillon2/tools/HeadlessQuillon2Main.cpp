// linqora-headless-quillon2: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Quillon II's
// own processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/quillon2/tools/HeadlessQuillon2.h"

int main(int argc, char** argv)
{
    linqora::quillon2::HeadlessQuillon2 model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
