#pragma once

// The file-object callbacks through which clients open a unit. The handle's
// name decides its client kind.

#include "drivers/DriverIdentifiers.h"
#include "platform/kmdf/Device.h"
#include "platform/kmdf/FileObject.h"

#include <string_view>

namespace linqora::driver
{
// "\audio", "\async", "\properties", "\settings", "\usbmessages" (case
// ignored); ClientKind::None for any other name.
driver_interface::ClientKind clientKindOfFileName(std::string_view fileName);

void linqoraFileCreate(linqora::kmdf::Device& device, const linqora::kmdf::RequestPtr& request,
                       linqora::kmdf::FileObject& file);
void linqoraFileCleanup(linqora::kmdf::FileObject& file);
void linqoraFileClose(linqora::kmdf::FileObject& file);
} // namespace linqora::driver
