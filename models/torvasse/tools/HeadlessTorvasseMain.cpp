// linqora-headless-torvasse: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Torvasse's
// own processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/torvasse/tools/HeadlessTorvasse.h"

int main(int argc, char** argv)
{
    linqora::torvasse::HeadlessTorvasse model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
