#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace tv {

class Engine;

/// Every analytics event of the game, once, as a table: the attribution event with its
/// "scene" value and the game-analytics event sent beside it. Texts may hold "{L}", a
/// level name ("2.3": picture index, ".", stage counted from 1), or "{N}", a picture
/// index. Senders use Send so the pair always goes out as the table says; tests use
/// Check to hold a recording against the table.
class AnalyticsEvents {
public:
    enum class Id {
        LevelStarted,
        LevelContinue,
        LevelPassed,
        LevelFailed,
        LevelColorsSuccess,
        LevelColorsFailed,
        TutorialFailed,
        Slowmo,
        Upgrade,
        ColorizerOpened,
        PictureOpened,
        PictureColored,
        GalleryOpened,
        PicDownloadStarted,
        PicDownloaded,
        PicDownloadCancelled,
        FreeSpin,
        SpinForVideo,
        RatePanelShowed,
        RateCancelled,
        RatePressed,
        Leaderboard,
    };
    /// What the game-analytics side of a row is. Resource events are accepted and
    /// dropped, so those rows record the attribution event alone.
    enum class Kind { Progression, Design, Resource };

    struct Row {
        Id id;
        std::string_view attribution;  ///< attribution event name
        std::string_view scene;        ///< its "scene" value
        Kind kind;
        std::string_view gameAnalytics;  ///< design id, or progression01
        ProgressionStatus status = ProgressionStatus::Undefined;
        std::string_view progression02;  ///< progression rows only
        bool withScore = false;          ///< progression rows: the score from stars
        std::string_view sentBy;
    };

    /// What fills a row's placeholders.
    struct Values {
        std::string level;  ///< for {L}
        int picture = -1;   ///< for {N}
        int score = 0;      ///< rows with a score
    };

    static const std::vector<Row>& Table();
    static const Row& Get(Id id);

    /// Records the row's attribution event and its game-analytics partner.
    static void Send(Engine& engine, Id id, const Values& values);
    static void Send(Engine& engine, Id id);

    /// The row an event belongs to, and the values its placeholders held; nothing when no
    /// row fits (a name, a scene value, a status or a level name the table does not have).
    struct Match {
        const Row* row = nullptr;
        bool attributionSide = false;
        Values values;
    };
    static std::optional<Match> Find(const AnalyticsEvent& event);

    /// Every problem of a recording: events that fit no row, attribution events whose
    /// game-analytics partner does not follow them, and game-analytics events that come
    /// without their attribution event. Empty when the recording keeps to the table.
    static std::vector<std::string> Check(const std::vector<AnalyticsEvent>& events);

    /// The placeholders filled in.
    static std::string Fill(std::string_view pattern, const Values& values);
};

}  // namespace tv
