// linqora-headless-pembrak: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Pembrak's own
// processor: the model read, edited and followed through the engine, and the
// Pembrak editor's pages used as a user uses them.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/pembrak/tools/HeadlessPembrak.h"

int main(int argc, char** argv)
{
    linqora::pembrak::HeadlessPembrak model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
