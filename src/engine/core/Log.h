#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tv {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// Process-wide logger. Lines go to stderr (and to an optional capture sink).
/// Any value registered with RegisterSecret is masked as "***" in every line,
/// so a key or password can never reach a log file or a terminal; so is the user
/// and password part of any URL ("scheme://user:password@host").
///
/// Logging never stops the game: when stderr can no longer be written (a closed
/// pipe, a full disk) the echo is dropped, and so is a sink that throws.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Debug(std::string_view msg) { Write(LogLevel::Debug, msg); }
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    /// Lines below this level are dropped (default Info; TOVANEL_LOG=debug lowers it).
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    /// Mask this value wherever it appears, whatever its length (an empty value is
    /// ignored). Where secrets overlap, the longest wins, so no part of one shows.
    static void RegisterSecret(const std::string& value);
    static void ClearSecrets();

    /// Extra receiver of every line (after masking); pass nullptr to remove.
    static void SetSink(Sink sink);
    /// Also echo to stderr (default true).
    static void SetEcho(bool echo);

    /// The masking step on its own, for code that shows text to a player.
    static std::string Mask(std::string_view text);
};

}  // namespace tv
