// linqora-headless-marrowin: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Marrowin's own
// processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/marrowin/tools/HeadlessMarrowin.h"

int main(int argc, char** argv)
{
    linqora::marrowin::HeadlessMarrowin model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
