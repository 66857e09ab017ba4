// The build settings file ("tovanel.conf", or the file TOVANEL_CONFIG names): "name = value"
// lines. Settings whose names mark them as secrets, and the user and password of any address,
// never show in a log line.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/io/BuildConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tv;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::LogWatch log;
    BuildConfig config;
    config.LoadText(text, "fuzz.conf");
    for (const std::string& name : config.Names()) {
        FUZZ_CHECK(BuildConfig::NormalName(name) == name);
        const std::optional<std::string> value = config.Get(name);
        FUZZ_CHECK(value && !value->empty());
        // Any spelling of the name finds the same value.
        std::string lower = name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        FUZZ_CHECK(config.Get(lower) == value);
    }
    // Once read, a secret is masked in any line, even one that quotes it outright.
    const size_t from = log.mark();
    for (const std::string& name : config.Names())
        Log::Warning("setting " + name + " is " + *config.Get(name));
    for (const std::string& name : config.Names())
        if (BuildConfig::IsSecretName(name)) FUZZ_CHECK(!log.Shows(*config.Get(name), from));
    return 0;
}
