// linqora-headless-brennic: the headless editor (editor/core/tools) through
// the models' shared run (editor/components/headless) with the Brennic's
// own processor: the model read, edited and followed through the engine.

#include "editor/components/headless/HeadlessModelRun.h"
#include "models/brennic/tools/HeadlessBrennic.h"

int main(int argc, char** argv)
{
    linqora::brennic::HeadlessBrennic model;
    return linqora::editor_components::runHeadlessModel(argc, argv, model);
}
