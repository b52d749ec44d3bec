#pragma once

// LinqoraAsioDriver: the object an audio host creates through COM when it
// picks a unit as its sound card. Which model it drives follows from the
// module's file name; it answers the host only as that model's class.
//
// This is the object's identity and life: construction with the copy's
// logger, model and channels, the interfaces it hands out, and the count of
// live objects that the module's unload query reads. The calls that need a
// unit (init's choice and opening, buffers, streaming, rates) answer
// ASE_NotPresent until the unit clients come.

#include "asio/AsioModelIdentity.h"
#include "platform/asio/Asio.h"

#include <atomic>

namespace linqora::asio
{
class LinqoraAsioDriver : public asiocom::IASIO, public asiocom::CUnknown
{
public:
    // outer: the aggregating object, or null for none.
    explicit LinqoraAsioDriver(asiocom::IUnknown* outer);
    ~LinqoraAsioDriver() override;

    // The live driver objects of this module.
    static long liveObjectCount();

    asiocom::HRESULT QueryInterface(const asiocom::IID& iid, void** object) override;
    asiocom::ULONG AddRef() override;
    asiocom::ULONG Release() override;

    asiocom::ASIOBool init(void* sysHandle) override;
    void getDriverName(char* name) override;
    int32_t getDriverVersion() override;
    void getErrorMessage(char* text) override;
    asiocom::ASIOError start() override;
    asiocom::ASIOError stop() override;
    asiocom::ASIOError getChannels(int32_t* numInputChannels, int32_t* numOutputChannels) override;
    asiocom::ASIOError getLatencies(int32_t* inputLatency, int32_t* outputLatency) override;
    asiocom::ASIOError getBufferSize(int32_t* minSize, int32_t* maxSize, int32_t* preferredSize,
                                     int32_t* granularity) override;
    asiocom::ASIOError canSampleRate(asiocom::ASIOSampleRate sampleRate) override;
    asiocom::ASIOError getSampleRate(asiocom::ASIOSampleRate* sampleRate) override;
    asiocom::ASIOError setSampleRate(asiocom::ASIOSampleRate sampleRate) override;
    asiocom::ASIOError getClockSources(asiocom::ASIOClockSource* clocks, int32_t* numSources) override;
    asiocom::ASIOError setClockSource(int32_t reference) override;
    asiocom::ASIOError getSamplePosition(asiocom::ASIOSamples* samplePosition,
                                         asiocom::ASIOTimeStamp* timeStamp) override;
    asiocom::ASIOError getChannelInfo(asiocom::ASIOChannelInfo* info) override;
    asiocom::ASIOError createBuffers(asiocom::ASIOBufferInfo* bufferInfos, int32_t numChannels, int32_t bufferSize,
                                     asiocom::ASIOCallbacks* callbacks) override;
    asiocom::ASIOError disposeBuffers() override;
    asiocom::ASIOError controlPanel() override;
    asiocom::ASIOError future(int32_t selector, void* opt) override;
    asiocom::ASIOError outputReady() override;

    // Its own class id gives the IASIO face, IUnknown's the CUnknown face.
    asiocom::HRESULT NonDelegatingQueryInterface(const asiocom::IID& iid, void** object) override;

    int getProductType() const { return productType; }

private:
    DriverLoggerHolder loggerHolder;
    const int productType;
    int32_t numChannelsFromDevice = 0;
    int32_t numChannelsToDevice = 0;
    asiocom::ASIOSampleRate sampleRate = 48000.0;
};

// The factory's creation routine: a new driver with the outer unknown, given
// as its CUnknown face; the result argument is not written.
asiocom::CUnknown* createLinqoraAsioDriver(asiocom::IUnknown* outer, asiocom::HRESULT* result);

// The name future() logs for a selector ("unknown selector" for others).
const char* futureSelectorName(int32_t selector);
} // namespace linqora::asio
