#pragma once
#include <filesystem>
#include <map>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class Paths;

/// Settings supplied with the build: server addresses, accounts, share link, service ids
/// and keys. None has a built-in value.
///
/// Sources: a config file of `name = value` lines ('#' or ';' starts a comment line; a value
/// may be wrapped in double quotes), then environment variables TOVANEL_<NAME>, which win.
/// Names match case-insensitively, and any character other than a letter or digit matches
/// '_', so "pictureServerUrl" is TOVANEL_PICTURESERVERURL and "share.link" is
/// TOVANEL_SHARE_LINK. An empty value counts as not set.
///
/// Values of names containing "key", "secret", "password" or "token" are secrets: they are
/// registered with Log::RegisterSecret as soon as they are read, and this class never
/// writes any value, or a line of the file, to the log. So are the user and password inside
/// any URL value ("https://user:password@host/").
class BuildConfig {
public:
    /// The file named by $TOVANEL_CONFIG, or "tovanel.conf" in the data folder, then the
    /// environment. A missing file is normal (logged at info level).
    static BuildConfig Load(const Paths& paths);

    /// Read a config file; returns false when it cannot be read. Later files add to and
    /// override earlier ones; the environment still wins.
    bool LoadFile(const std::filesystem::path& file);
    /// The lines of a config file already read; `source` names it in the log.
    void LoadText(std::string_view text, const std::string& source);
    /// Take every TOVANEL_* variable of the current environment.
    void LoadEnvironment();

    /// The value, or empty when no source sets it.
    std::optional<std::string> Get(std::string_view name) const;

    /// Every name some source sets (normal form), for start-up logging; never the values.
    std::vector<std::string> Names() const;

    static bool IsSecretName(std::string_view name);
    /// The form names are compared in: upper case, non-alphanumerics as '_'.
    static std::string NormalName(std::string_view name);

private:
    void Put(std::map<std::string, std::string>& into, std::string_view name, std::string_view value);

    std::map<std::string, std::string> fileValues_;
    std::map<std::string, std::string> envValues_;
};

}  // namespace tv
