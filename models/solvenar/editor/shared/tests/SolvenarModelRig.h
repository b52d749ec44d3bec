#pragma once

// A Solvenar model's processor on the editor core's rig as a host or the
// standalone program makes it, its decoder and data-update timer driven by
// the test, for both models' editor tests. Message thread.

#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>
#include <set>

namespace linqora::solvenar::testing
{
template <typename Processor, typename State>
struct SolvenarModelRig : editor_core::testing::ModelProcessorRig<Processor, State>
{
    using Base = editor_core::testing::ModelProcessorRig<Processor, State>;

    static typename Processor::Options options()
    {
        typename Processor::Options made;
        made.startDecoderThread = false;
        return made;
    }

    // The model's product types.
    explicit SolvenarModelRig(const std::set<int>& productTypes, typename Base::Host host = {})
        : Base(std::make_shared<State>(productTypes), host, options())
    {
    }

    auto& sound() { return this->processor->getSound(); }
};
} // namespace linqora::solvenar::testing
