#pragma once

// The unit's two sequential queues: the default queue hands every I/O control
// to the control queue, whose dispatcher runs them one at a time.

#include "platform/kmdf/IoQueue.h"

#include <cstddef>
#include <cstdint>

namespace linqora::driver
{
struct DeviceContext;

void linqoraDefaultQueueDeviceControl(DeviceContext& context, linqora::kmdf::IoQueue& queue,
                                      const linqora::kmdf::RequestPtr& request, size_t outputBufferLength,
                                      size_t inputBufferLength, uint32_t ioControlCode);
void linqoraControlQueueDeviceControl(DeviceContext& context, linqora::kmdf::IoQueue& queue,
                                      const linqora::kmdf::RequestPtr& request, size_t outputBufferLength,
                                      size_t inputBufferLength, uint32_t ioControlCode);
} // namespace linqora::driver
