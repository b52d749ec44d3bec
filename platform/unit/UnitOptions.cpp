/*
 * Turns the driver host's command line into a list of unit configurations. parseDriverHostOptions
 * walks the arguments once from left to right: each --unit appends a UnitConfig, and the options
 * after it change that last entry, so order matters. Small parsers for hex numbers, version bytes,
 * latency answers and tones hand back nullopt on bad text, which the walk turns into an error
 * message before it stops. UIDs are settled only after the walk, because a made-up one has to
 * avoid those given for units named later.
 */
#include "platform/unit/UnitOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <charconv>
#include <set>

namespace linqora::unit
{
namespace
{
std::optional<uint64_t> parseHex(std::string_view text, size_t maxDigits)
{
    // from_chars does not accept a 0x prefix in base 16, so it is cut off first; the digit limit
    // below counts what is left. A bare "0x" keeps its x and fails in from_chars.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Both checks are needed: from_chars reports success on "12zz" and just stops at the z, so the
    // end pointer shows whether the whole text was a number.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::array<uint8_t, 4>> parseProtocolVersions(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != ':')
            digits += c;
    // Exactly eight digits, so leading zeros must be written out: "00 81 00 02" and "00:81:00:02"
    // pass, "810002" does not.
    if (digits.size() != 8)
        return std::nullopt;
    const auto value = parseHex(digits, 8);
    if (!value)
        return std::nullopt;
    return std::array<uint8_t, 4>{static_cast<uint8_t>(*value >> 24), static_cast<uint8_t>(*value >> 16),
                                  static_cast<uint8_t>(*value >> 8), static_cast<uint8_t>(*value)};
}

// Rejects control characters below 0x20. The cast matters where char is signed: bytes from 0x80
// up, as in UTF-8 text, would otherwise be negative and fail. Empty text passes, so callers that
// need some text check for that themselves.
bool printable(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

// Runs latencyAnswerName over the values, so the two directions cannot drift apart; a new answer
// has to join this list to be accepted. The comparison is case-sensitive, unlike that for --mode.
std::optional<LatencyAnswer> latencyAnswerFromName(std::string_view name)
{
    for (LatencyAnswer answer : {LatencyAnswer::Normal, LatencyAnswer::Never, LatencyAnswer::Wrong})
        if (latencyAnswerName(answer) == name)
            return answer;
    return std::nullopt;
}

// Options that take a value, and the one that does not.
const std::set<std::string_view> kValueOptions{"--unit",    "--mode",    "--protocol-versions", "--os-version",
                                               "--name",    "--latency", "--latency-answer",    "--driver-version",
                                               "--records", "--tone"};
constexpr std::string_view kLoopback = "--loopback";
constexpr std::string_view kCounter = "--counter";
} // namespace

std::optional<std::pair<double, double>> parseTone(std::string_view text)
{
    const auto colon = text.find(':');
    const auto number = [](std::string_view part) -> std::optional<double> {
        if (part.empty())
            return std::nullopt;
        const std::string copy(part);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        // strtod also reads "inf" and "nan"; a NaN would slip through the range checks below,
        // since each comparison with it is false.
        if (end != copy.c_str() + copy.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    };
    const auto frequency = number(text.substr(0, colon));
    // "440" gives 440 Hz at -6 dBFS and "440:-12" gives -12, while "440:" fails because its level
    // part is empty.
    const auto level = colon == std::string_view::npos ? std::optional<double>(UnitConfig::kDefaultToneLevelDb)
                                                       : number(text.substr(colon + 1));
    if (!frequency || !level || *frequency <= 0.0 || *frequency > UnitConfig::kMaxToneFrequency || *level > 0.0)
        return std::nullopt;
    return std::make_pair(*frequency, *level);
}

std::string_view latencyAnswerName(LatencyAnswer answer)
{
    switch (answer)
    {
    case LatencyAnswer::Normal:
        return "normal";
    case LatencyAnswer::Never:
        return "never";
    case LatencyAnswer::Wrong:
        return "wrong";
    }
    return "normal";
}

DriverHostOptionsResult parseDriverHostOptions(std::span<const std::string> arguments)
{
    DriverHostOptions options;
    // Runs parallel to options.units, one flag per unit, so that an explicit UID of 0 can be told
    // from none at all.
    std::vector<bool> uidGiven;
    auto fail = [](std::string message) { return DriverHostOptionsResult{std::nullopt, std::move(message)}; };

    for (size_t i = 0; i < arguments.size(); ++i)
    {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign only, so "--name=a=b" sets the name "a=b"; "--name="
        // gives a value that is present but empty, which is left to the option's own check.
        if (const auto equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos)
        {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        if (option == kLoopback)
        {
            if (value)
                return fail("--loopback takes no value");
        }
        else if (option == kCounter)
        {
            if (value)
                return fail("--counter takes no value");
        }
        else if (kValueOptions.count(option) != 0)
        {
            if (!value)
            {
                if (i + 1 >= arguments.size())
                    return fail(fmt::format("{} needs a value", option));
                // Takes the next argument as it stands, even one that begins with two dashes, and
                // moves i past it so that the loop does not read it as an option.
                value = arguments[++i];
            }
        }
        else
        {
            return fail(fmt::format("unknown option '{}'\n{}", arguments[i], driverHostOptionsUsage()));
        }

        // Belongs to the host rather than to a unit, so it is handled before the check that a unit
        // exists. Given twice, the last one counts.
        if (option == "--driver-version")
        {
            if (value->empty() || value->size() > DriverHostOptions::kMaxDriverVersionLength || !printable(*value))
                return fail(fmt::format("--driver-version '{}': expected 1 to {} printable characters", *value,
                                        DriverHostOptions::kMaxDriverVersionLength));
            options.driverVersion = *value;
            continue;
        }
        if (option == "--unit")
        {
            const auto colon = value->find(':');
            const std::string key = value->substr(0, colon);
            const UnitModel* model = findUnitModel(key);
            if (!model)
                return fail(fmt::format("--unit '{}': unknown model '{}' (known: {})", *value, key, unitModelKeys()));
            UnitConfig config;
            config.productType = model->productType;
            // Replaces only the family version, high byte first (114 becomes 00 72); the header
            // version in the other two bytes keeps its default. A later --protocol-versions
            // overwrites all four.
            config.protocolVersions[0] = static_cast<uint8_t>(model->protocolVersion >> 8);
            config.protocolVersions[1] = static_cast<uint8_t>(model->protocolVersion);
            bool given = false;
            if (colon != std::string::npos)
            {
                const auto uid = parseHex(std::string_view(*value).substr(colon + 1), 16);
                if (!uid)
                    return fail(fmt::format("--unit '{}': the UID must be 1 to 16 hexadecimal digits", *value));
                config.uid = *uid;
                given = true;
            }
            options.units.push_back(config);
            uidGiven.push_back(given);
            continue;
        }
        if (options.units.empty())
            return fail(fmt::format("{} sets a unit: give --unit <model> before it", option));
        // The reference holds for the rest of this pass: the vector grows only in the --unit
        // branch, which has already continued.
        UnitConfig& unit = options.units.back();
        if (option == "--mode")
        {
            const auto mode = usbModeFromName(*value);
            if (!mode)
                return fail(fmt::format("--mode '{}': expected linqora, legacy or other", *value));
            // Not null: productType was copied from an entry of the model table when the unit was
            // added.
            const UnitModel* model = unitModelForProductType(unit.productType);
            if (!usbProductIdFor(*model, *mode))
                return fail(fmt::format("--mode '{}': a {} has no such USB mode", *value, model->key));
            unit.mode = *mode;
        }
        else if (option == "--protocol-versions")
        {
            const auto bytes = parseProtocolVersions(*value);
            if (!bytes)
                return fail(fmt::format("--protocol-versions '{}': expected four bytes in hexadecimal, e.g. 00810002",
                                        *value));
            unit.protocolVersions = *bytes;
        }
        else if (option == "--os-version")
        {
            if (value->size() > UnitConfig::kOsVersionBytes || !printable(*value))
                return fail(fmt::format("--os-version '{}': expected at most {} printable characters", *value,
                                        UnitConfig::kOsVersionBytes));
            unit.osVersion = *value;
        }
        else if (option == "--name")
        {
            if (value->empty() || value->size() > UnitConfig::kNameBytes || !printable(*value))
                return fail(fmt::format("--name '{}': expected 1 to {} printable bytes", *value,
                                        UnitConfig::kNameBytes));
            unit.name = *value;
        }
        else if (option == "--latency")
        {
            uint32_t frames = 0;
            const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), frames);
            // An unsigned target makes from_chars refuse a minus sign, and a number too big for 32
            // bits comes back as an error, not a wrapped value.
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() ||
                frames > UnitConfig::kMaxLatencyFrames)
                return fail(fmt::format("--latency '{}': expected a number of frames from 0 to {}", *value,
                                        UnitConfig::kMaxLatencyFrames));
            unit.latencyFrames = frames;
        }
        else if (option == "--latency-answer")
        {
            const auto answer = latencyAnswerFromName(*value);
            if (!answer)
                return fail(fmt::format("--latency-answer '{}': expected normal, never or wrong", *value));
            unit.latencyAnswer = *answer;
        }
        else if (option == "--records")
        {
            if (*value != "model" && *value != "plain")
                return fail(fmt::format("--records '{}': expected model or plain", *value));
            unit.modelRecords = *value == "model";
        }
        else if (option == kLoopback)
        {
            unit.loopback = true;
        }
        else if (option == kCounter)
        {
            unit.counter = true;
        }
        else if (option == "--tone")
        {
            const auto tone = parseTone(*value);
            if (!tone)
                return fail(fmt::format("--tone '{}': expected <hz>[:<dBFS>], a frequency above 0 up to {} Hz and a "
                                        "level up to 0 dBFS",
                                        *value, UnitConfig::kMaxToneFrequency));
            unit.toneFrequency = tone->first;
            unit.toneLevelDb = tone->second;
        }
    }

    // Given UIDs go in first, in a pass of their own, so that the made-up ones below can step
    // around them. The flag is tested before the insert, which keeps the zero of a unit without a
    // UID out of the set.
    std::set<uint64_t> taken;
    for (size_t i = 0; i < options.units.size(); ++i)
        if (uidGiven[i] && !taken.insert(options.units[i].uid).second)
            return fail(fmt::format("two units have the UID {:x}", options.units[i].uid));
    // A unit without a UID: its product type and its place, never one given.
    for (size_t i = 0; i < options.units.size(); ++i)
    {
        if (uidGiven[i])
            continue;
        // A pembrak (type 33, 0x21) named first gets 0x5100002100000001. If that is taken, the
        // loop counts up until insert accepts a value, which also reserves it against later units.
        uint64_t uid = (uint64_t{0x5100} << 48) | (static_cast<uint64_t>(options.units[i].productType) << 32) | (i + 1);
        while (!taken.insert(uid).second)
            ++uid;
        options.units[i].uid = uid;
    }
    return DriverHostOptionsResult{std::move(options), {}};
}

std::string driverHostOptionsUsage()
{
    // The one placeholder takes the model keys. The limits and defaults are typed into the text,
    // so a change to the UnitConfig constants has to be repeated here.
    return fmt::format(
        "Simulated units:\n"
        "  --unit <model>[:<uid hex>]        a unit ({}); the options below set the unit named last\n"
        "    --mode linqora|legacy|other     its USB mode\n"
        "    --protocol-versions <hex>       four bytes, default 00810002\n"
        "    --os-version <text>             four decimal digits, then the version text\n"
        "    --name <text>                   at most 32 bytes\n"
        "    --latency <frames>              0 to 48000\n"
        "    --latency-answer normal|never|wrong\n"
        "    --loopback                      outputs come back on the inputs\n"
        "    --counter                       each input sample names its channel and frame\n"
        "    --tone <hz>[:<dBFS>]            a sine on the first two inputs (default level -6 dBFS)\n"
        "    --records model|plain           the model's own records and values (default) or plain stored bytes\n"
        "  --driver-version <text>           the version text the driver reports\n",
        unitModelKeys());
}
} // namespace linqora::unit
