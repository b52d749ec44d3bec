#include "asio/LinqoraAsioDriver.h"

#include "asio/ChannelNames.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"

#include <cstring>
#include <new>

namespace linqora::asio
{
using namespace asiocom;

namespace
{
std::atomic<long> liveDrivers{0};

void copyText(char* destination, const std::string& text, size_t limit)
{
    const size_t length = std::min(text.size(), limit - 1);
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}
} // namespace

LinqoraAsioDriver::LinqoraAsioDriver(IUnknown* outer)
    : CUnknown("LINQORAASIO", outer), productType(productTypeFromModuleName())
{
    ++liveDrivers;
    const auto counts = foundation::channelCountsOf(productType);
    numChannelsFromDevice = static_cast<int32_t>(counts.inputs);
    numChannelsToDevice = static_cast<int32_t>(counts.outputs);
    foundation::getGlobalLogger()->info("Hello from {} ASIO driver. {}, {}", foundation::getModelName(productType),
                                        getVersionText(), getVersionText());
}

LinqoraAsioDriver::~LinqoraAsioDriver()
{
    --liveDrivers;
}

long LinqoraAsioDriver::liveObjectCount()
{
    return liveDrivers.load();
}

HRESULT LinqoraAsioDriver::QueryInterface(const IID& iid, void** object)
{
    return ownerQueryInterface(iid, object);
}

ULONG LinqoraAsioDriver::AddRef()
{
    return ownerAddRef();
}

ULONG LinqoraAsioDriver::Release()
{
    return ownerRelease();
}

HRESULT LinqoraAsioDriver::NonDelegatingQueryInterface(const IID& iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Hosts ask for the class id itself as the interface: a copy answers
    // only as its own model.
    if (const auto own = asioClsidOf(productType); own && iid == *own)
        return giveInterface(static_cast<IASIO*>(this), object);
    return CUnknown::NonDelegatingQueryInterface(iid, object);
}

ASIOBool LinqoraAsioDriver::init(void* /*sysHandle*/)
{
    foundation::getGlobalLogger()->error("init: no unit clients in this build");
    return ASIOFalse;
}

void LinqoraAsioDriver::getDriverName(char* name)
{
    const std::string_view model = foundation::getModelName(productType);
    std::memcpy(name, model.data(), model.size());
    name[model.size()] = '\0';
}

int32_t LinqoraAsioDriver::getDriverVersion()
{
    return getVersionNumber();
}

void LinqoraAsioDriver::getErrorMessage(char* text)
{
    text[0] = '\0';
}

ASIOError LinqoraAsioDriver::start()
{
    foundation::getGlobalLogger()->info("Device is not connected");
    return ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::stop()
{
    foundation::getGlobalLogger()->warn("Trying to stop already stopped client");
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getChannels(int32_t* numInputChannels, int32_t* numOutputChannels)
{
    foundation::getGlobalLogger()->trace("numChannelsFromDevice_: {}, numChannelsToDevice_: {}", numChannelsFromDevice,
                                         numChannelsToDevice);
    *numInputChannels = numChannelsFromDevice;
    *numOutputChannels = numChannelsToDevice;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getLatencies(int32_t* inputLatency, int32_t* outputLatency)
{
    *inputLatency = 0;
    *outputLatency = 0;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getBufferSize(int32_t*, int32_t*, int32_t*, int32_t*)
{
    return ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::canSampleRate(ASIOSampleRate rate)
{
    foundation::getGlobalLogger()->debug("ASIOSampleRate: {}", rate);
    return rate == 48000.0 || rate == 96000.0 || rate == 44100.0 ? ASE_OK : ASE_NoClock;
}

ASIOError LinqoraAsioDriver::getSampleRate(ASIOSampleRate* rate)
{
    *rate = sampleRate;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::setSampleRate(ASIOSampleRate)
{
    return ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::getClockSources(ASIOClockSource* clocks, int32_t* numSources)
{
    foundation::getGlobalLogger()->debug("getClockSources");
    clocks[0] = ASIOClockSource{};
    clocks[0].index = 0;
    clocks[0].associatedChannel = -1;
    clocks[0].associatedGroup = -1;
    clocks[0].isCurrentSource = ASIOTrue;
    copyText(clocks[0].name, "Internal", sizeof clocks[0].name);
    *numSources = 1;
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::setClockSource(int32_t reference)
{
    foundation::getGlobalLogger()->trace("Set clock source with index: {}", reference);
    return reference == 0 ? ASE_OK : ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::getSamplePosition(ASIOSamples* samplePosition, ASIOTimeStamp* timeStamp)
{
    *samplePosition = ASIOSamples{};
    *timeStamp = ASIOTimeStamp{};
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::getChannelInfo(ASIOChannelInfo* info)
{
    const bool isInput = info->isInput != ASIOFalse;
    if (info->channel < 0 || info->channel >= (isInput ? numChannelsFromDevice : numChannelsToDevice))
        return ASE_InvalidParameter;
    info->type = ASIOSTInt32LSB;
    info->channelGroup = 0;
    info->isActive = ASIOFalse;
    const std::string name = channelNameOf(makeChannelNames(productType), isInput, info->channel);
    copyText(info->name, name, sizeof info->name);
    foundation::getGlobalLogger()->debug("info->channel: {}, isInput: {}, activeInputs: {}, name: {}", info->channel,
                                         isInput, info->isActive != ASIOFalse, info->name);
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::createBuffers(ASIOBufferInfo*, int32_t, int32_t, ASIOCallbacks*)
{
    return ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::disposeBuffers()
{
    foundation::getGlobalLogger()->info("Disposing buffers");
    return ASE_OK;
}

ASIOError LinqoraAsioDriver::controlPanel()
{
    return ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::future(int32_t selector, void* /*opt*/)
{
    foundation::getGlobalLogger()->debug("{}", futureSelectorName(selector));
    return selector == kAsioCanTimeInfo ? ASE_SUCCESS : ASE_NotPresent;
}

ASIOError LinqoraAsioDriver::outputReady()
{
    return ASE_NotPresent;
}

CUnknown* createLinqoraAsioDriver(IUnknown* outer, HRESULT* /*result*/)
{
    return new (std::nothrow) LinqoraAsioDriver(outer);
}

const char* futureSelectorName(int32_t selector)
{
    switch (selector)
    {
    case kAsioEnableTimeCodeRead: return "kAsioEnableTimeCodeRead";
    case kAsioDisableTimeCodeRead: return "kAsioDisableTimeCodeRead";
    case kAsioSetInputMonitor: return "kAsioSetInputMonitor";
    case kAsioTransport: return "kAsioTransport";
    case kAsioSetInputGain: return "kAsioSetInputGain";
    case kAsioGetInputMeter: return "kAsioGetInputMeter";
    case kAsioSetOutputGain: return "kAsioSetOutputGain";
    case kAsioGetOutputMeter: return "kAsioGetOutputMeter";
    case kAsioCanInputMonitor: return "kAsioCanInputMonitor";
    case kAsioCanTimeInfo: return "kAsioCanTimeInfo";
    case kAsioCanTimeCode: return "kAsioCanTimeCode";
    case kAsioCanTransport: return "kAsioCanTransport";
    case kAsioCanInputGain: return "kAsioCanInputGain";
    case kAsioCanInputMeter: return "kAsioCanInputMeter";
    case kAsioCanOutputGain: return "kAsioCanOutputGain";
    case kAsioCanOutputMeter: return "kAsioCanOutputMeter";
    case kAsioOptionalOne: return "kAsioOptionalOne";
    case kAsioSetIoFormat: return "kAsioSetIoFormat";
    case kAsioGetIoFormat: return "kAsioGetIoFormat";
    case kAsioCanDoIoFormat: return "kAsioCanDoIoFormat";
    case kAsioCanReportOverload: return "kAsioCanReportOverload";
    case kAsioGetInternalBufferSamples: return "kAsioGetInternalBufferSamples";
    default: return "unknown selector";
    }
}
} // namespace linqora::asio
