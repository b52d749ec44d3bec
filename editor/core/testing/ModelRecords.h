#pragma once

// The records that the editor core reads for a model, under a numbering of
// their object types such as a model gives (each model gives its own), for
// the tests of the core and of the shared components.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"

namespace linqora::editor_core::testing
{
using LqAsyncSoundPoolListing = LqAsyncListing<128, 36>;
using LqAsyncSoundBankListing = LqAsyncListing<256, 38>;
using PatternSettingsSetup = LqAsyncPatternSettingsSetupData<39>;
using SessionIdRead = LqAsyncSessionId<40>;
using ProjectImageRead = LqAsyncProjectImage<27>;
} // namespace linqora::editor_core::testing
