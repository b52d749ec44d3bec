#pragma once

// The audio driver interface that hosts call on a driver object: IASIO with
// its slots in the order hosts expect, the records it passes and the codes
// it answers. Values that the driver's code names come first; the remaining
// ones (message selectors, time-info flag bits, the booleans, record
// layouts) are fixed here once and never change, since a host built against
// them keeps them.

#include "platform/asio/Com.h"

#include <cstdint>

namespace linqora::asiocom
{
using ASIOError = int32_t;
using ASIOBool = int32_t;
using ASIOSampleRate = double;
using ASIOSampleType = int32_t;

inline constexpr ASIOBool ASIOFalse = 0;
inline constexpr ASIOBool ASIOTrue = 1;

inline constexpr ASIOError ASE_OK = 0;
inline constexpr ASIOError ASE_SUCCESS = 0x3f4847a0;
inline constexpr ASIOError ASE_NotPresent = -1000;
inline constexpr ASIOError ASE_HWMalfunction = -999;
inline constexpr ASIOError ASE_InvalidParameter = -998;
inline constexpr ASIOError ASE_InvalidMode = -997;
inline constexpr ASIOError ASE_SPNotAdvancing = -996;
inline constexpr ASIOError ASE_NoClock = -995;
inline constexpr ASIOError ASE_NoMemory = -994;

// Signed 32-bit little-endian samples: the one type the driver offers.
inline constexpr ASIOSampleType ASIOSTInt32LSB = 18;

// 64-bit counts split into halves, as hosts read them.
struct ASIOSamples
{
    uint32_t hi = 0;
    uint32_t lo = 0;
};
struct ASIOTimeStamp
{
    uint32_t hi = 0;
    uint32_t lo = 0;
};

struct ASIOClockSource
{
    int32_t index = 0;
    int32_t associatedChannel = 0;
    int32_t associatedGroup = 0;
    ASIOBool isCurrentSource = ASIOFalse;
    char name[32]{};
};

struct ASIOChannelInfo
{
    int32_t channel = 0;           // set by the host
    ASIOBool isInput = ASIOFalse;  // set by the host
    ASIOBool isActive = ASIOFalse;
    int32_t channelGroup = 0;
    ASIOSampleType type = 0;
    char name[32]{};
};

struct ASIOBufferInfo
{
    ASIOBool isInput = ASIOFalse; // set by the host
    int32_t channelNum = 0;       // set by the host
    void* buffers[2]{};           // the two halves, set by the driver
};

// Bits of AsioTimeInfo::flags.
inline constexpr uint32_t kSystemTimeValid = 1u << 0;
inline constexpr uint32_t kSamplePositionValid = 1u << 1;
inline constexpr uint32_t kSampleRateValid = 1u << 2;
inline constexpr uint32_t kSpeedValid = 1u << 3;
inline constexpr uint32_t kSampleRateChanged = 1u << 4;
inline constexpr uint32_t kClockSourceChanged = 1u << 5;
static_assert((kSystemTimeValid | kSamplePositionValid | kSampleRateValid) == 7);

struct AsioTimeInfo
{
    double speed = 0.0;
    ASIOTimeStamp systemTime;
    ASIOSamples samplePosition;
    ASIOSampleRate sampleRate = 0.0;
    uint32_t flags = 0;
    char reserved[12]{};
};

struct ASIOTimeCode
{
    double speed = 0.0;
    ASIOSamples timeCodeSamples;
    uint32_t flags = 0;
    char future[64]{};
};

struct ASIOTime
{
    int32_t reserved[4]{};
    AsioTimeInfo timeInfo;
    ASIOTimeCode timeCode;
};

// Selectors of ASIOCallbacks::asioMessage.
inline constexpr int32_t kAsioSelectorSupported = 1;
inline constexpr int32_t kAsioEngineVersion = 2;
inline constexpr int32_t kAsioResetRequest = 3;
inline constexpr int32_t kAsioBufferSizeChange = 4;
inline constexpr int32_t kAsioResyncRequest = 5;
inline constexpr int32_t kAsioLatenciesChanged = 6;
inline constexpr int32_t kAsioSupportsTimeInfo = 7;
inline constexpr int32_t kAsioSupportsTimeCode = 8;
inline constexpr int32_t kAsioMMCCommand = 9;
inline constexpr int32_t kAsioSupportsInputMonitor = 10;
inline constexpr int32_t kAsioSupportsInputGain = 11;
inline constexpr int32_t kAsioSupportsInputMeter = 12;
inline constexpr int32_t kAsioSupportsOutputGain = 13;
inline constexpr int32_t kAsioSupportsOutputMeter = 14;
inline constexpr int32_t kAsioOverload = 15;

// The host's callbacks, given to createBuffers.
struct ASIOCallbacks
{
    void (*bufferSwitch)(int32_t doubleBufferIndex, ASIOBool directProcess) = nullptr;
    void (*sampleRateDidChange)(ASIOSampleRate rate) = nullptr;
    int32_t (*asioMessage)(int32_t selector, int32_t value, void* message, double* opt) = nullptr;
    ASIOTime* (*bufferSwitchTimeInfo)(ASIOTime* params, int32_t doubleBufferIndex, ASIOBool directProcess) = nullptr;
};

// Selectors of IASIO::future.
inline constexpr int32_t kAsioEnableTimeCodeRead = 1;
inline constexpr int32_t kAsioDisableTimeCodeRead = 2;
inline constexpr int32_t kAsioSetInputMonitor = 3;
inline constexpr int32_t kAsioTransport = 4;
inline constexpr int32_t kAsioSetInputGain = 5;
inline constexpr int32_t kAsioGetInputMeter = 6;
inline constexpr int32_t kAsioSetOutputGain = 7;
inline constexpr int32_t kAsioGetOutputMeter = 8;
inline constexpr int32_t kAsioCanInputMonitor = 9;
inline constexpr int32_t kAsioCanTimeInfo = 10;
inline constexpr int32_t kAsioCanTimeCode = 11;
inline constexpr int32_t kAsioCanTransport = 12;
inline constexpr int32_t kAsioCanInputGain = 13;
inline constexpr int32_t kAsioCanInputMeter = 14;
inline constexpr int32_t kAsioCanOutputGain = 15;
inline constexpr int32_t kAsioCanOutputMeter = 16;
inline constexpr int32_t kAsioOptionalOne = 17;
inline constexpr int32_t kAsioSetIoFormat = 0x23111961;
inline constexpr int32_t kAsioGetIoFormat = 0x23111983;
inline constexpr int32_t kAsioCanDoIoFormat = 0x23112004;
inline constexpr int32_t kAsioCanReportOverload = 0x24042012;
inline constexpr int32_t kAsioGetInternalBufferSamples = 0x25042012;

// The driver object's face. sysHandle is the host's window, which drivers
// may ignore.
class IASIO : public IUnknown
{
public:
    virtual ASIOBool init(void* sysHandle) = 0;
    virtual void getDriverName(char* name) = 0; // at most 32 characters with the zero
    virtual int32_t getDriverVersion() = 0;
    virtual void getErrorMessage(char* text) = 0; // at most 128 characters with the zero
    virtual ASIOError start() = 0;
    virtual ASIOError stop() = 0;
    virtual ASIOError getChannels(int32_t* numInputChannels, int32_t* numOutputChannels) = 0;
    virtual ASIOError getLatencies(int32_t* inputLatency, int32_t* outputLatency) = 0;
    virtual ASIOError getBufferSize(int32_t* minSize, int32_t* maxSize, int32_t* preferredSize,
                                    int32_t* granularity) = 0;
    virtual ASIOError canSampleRate(ASIOSampleRate sampleRate) = 0;
    virtual ASIOError getSampleRate(ASIOSampleRate* sampleRate) = 0;
    virtual ASIOError setSampleRate(ASIOSampleRate sampleRate) = 0;
    virtual ASIOError getClockSources(ASIOClockSource* clocks, int32_t* numSources) = 0;
    virtual ASIOError setClockSource(int32_t reference) = 0;
    virtual ASIOError getSamplePosition(ASIOSamples* samplePosition, ASIOTimeStamp* timeStamp) = 0;
    virtual ASIOError getChannelInfo(ASIOChannelInfo* info) = 0;
    virtual ASIOError createBuffers(ASIOBufferInfo* bufferInfos, int32_t numChannels, int32_t bufferSize,
                                    ASIOCallbacks* callbacks) = 0;
    virtual ASIOError disposeBuffers() = 0;
    virtual ASIOError controlPanel() = 0;
    virtual ASIOError future(int32_t selector, void* opt) = 0;
    virtual ASIOError outputReady() = 0;

protected:
    ~IASIO() = default;
};
} // namespace linqora::asiocom
