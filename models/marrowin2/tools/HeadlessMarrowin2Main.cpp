// linqora-headless-marrowin2: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Marrowin II's
// own processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/marrowin2/tools/HeadlessMarrowin2.h"

int main(int argc, char** argv)
{
    linqora::marrowin2::HeadlessMarrowin2 model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
