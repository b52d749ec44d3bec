#pragma once

#include "foundation/SafeChangeBroadcaster.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace linqora::engine_app
{
// The master's handle on one slave process. It sends one change message (an
// empty identifier) when the process has ended; the master is its listener.
class SlaveProcessConnectorIfc : public foundation::SafeChangeBroadcaster
{
public:
    ~SlaveProcessConnectorIfc() override = default;

    virtual bool start() = 0;
    virtual uint64_t getUid() const = 0;
    virtual int32_t getBasePort() const = 0;
    // The slave's HeartbeatMessage reached the master (message thread).
    virtual void heartbeatReceived() = 0;
};

class SlaveProcessConnectorFactoryIfc
{
public:
    virtual ~SlaveProcessConnectorFactoryIfc() = default;

    // Builds the connector and starts its slave process.
    virtual std::unique_ptr<SlaveProcessConnectorIfc> create(uint64_t uid, int32_t productType, int32_t bufferSize,
                                                             int32_t basePort, bool testMode,
                                                             std::optional<int64_t> testDuration,
                                                             const std::string& sharedMemoryId) = 0;
};
} // namespace linqora::engine_app
