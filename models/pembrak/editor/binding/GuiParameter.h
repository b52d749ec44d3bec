#pragma once

// The Pembrak's parameter handles are the shared ones: the Pembrak's
// processor shows no live modulation through them.

#include "editor/components/binding/GuiParameter.h"

namespace linqora::pembrak
{
template <typename Processor, typename DataObject, typename DataListener>
using GuiParameter = editor_components::GuiParameter<Processor, DataObject, DataListener>;

using editor_components::connectParameterToAdapter;
} // namespace linqora::pembrak
