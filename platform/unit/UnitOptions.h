#pragma once

// The driver host's options for its simulated units:
//
//   --unit <model>[:<uid hex>]      a unit (any number of times); the options
//                                   below set the unit named last
//     --mode linqora|legacy|other   its USB mode (default linqora)
//     --protocol-versions <hex>     the four protocol version bytes, e.g. 00810002
//                                   or "00 81 00 02" (family version, header version)
//     --os-version <text>           the OS version request's 16 bytes: four
//                                   decimal digits, then the version text
//     --name <text>                 at most 32 bytes
//     --latency <frames>            0 to 48000
//     --latency-answer normal|never|wrong
//     --loopback                    outputs come back on the inputs
//     --counter                     each input sample names its channel and
//                                   frame (SimulatedUnit::counterSample)
//     --tone <hz>[:<dBFS>]          a sine on the first two inputs
//   --driver-version <text>         the version text the driver reports
//                                   (at most 23 characters)
//
// Values follow their option as the next argument or after "=". A unit
// without a UID gets one made from its product type and its place on the
// command line; two units may not share a UID.

#include "platform/unit/UnitConfig.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit
{
struct DriverHostOptions
{
    static constexpr size_t kMaxDriverVersionLength = 23;

    std::vector<UnitConfig> units;
    std::optional<std::string> driverVersion;
};

struct DriverHostOptionsResult
{
    std::optional<DriverHostOptions> options; // set when the arguments were good
    std::string error;                        // otherwise what was wrong
};

// "<hz>[:<dBFS>]": a frequency above 0 up to 24 kHz and a level up to 0 dBFS
// (-6 when left out); none when the text is not one.
std::optional<std::pair<double, double>> parseTone(std::string_view text);

// The arguments after the program name.
DriverHostOptionsResult parseDriverHostOptions(std::span<const std::string> arguments);
std::string driverHostOptionsUsage();
} // namespace linqora::unit
