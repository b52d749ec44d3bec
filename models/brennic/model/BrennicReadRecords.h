#pragma once

// The framework's records under the Brennic's numbers: the pool and bank
// listings, the total recall session id and image, the kit names and the
// active kit. The Brennic's own records join the typed reads from the data
// library (models/brennic/model/data/ReadRequests.h).

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/brennic/model/data/ReadRequests.h"

namespace linqora::brennic::Brennic
{
using SoundPoolListing = editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using SoundBankListing = editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<ReadType::kTotalRecallSessionId>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<ReadType::kProject>;
using KitNameListing = editor_core::LqAsyncKitNameListing<ReadType::kKitNameListing>;
using ActiveKitIndex = editor_core::LqAsyncActiveKitIndex<ReadType::kActiveKitIndex>;
} // namespace linqora::brennic::Brennic
