#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

class Engine;

/// Status of a progression event. Values are the game's own codes.
enum class GAProgStatWrapping { Start = 0, Complete = 1, Fail = 2, Undefined = 3 };
/// Direction of a resource event. Values are the game's own codes.
enum class GAResFlowWrapping { Sink = 0, Source = 1, Undefined = 2 };

/// The game's one door to the install-attribution and game-analytics services, both
/// behind the platform's analytics sink (on desktop: JSON lines in the data folder,
/// nothing sent). Every call is static, never fails towards its caller and drops
/// whatever goes wrong inside the sink. Game-analytics events are left out while
/// `_disableGameAnalyticsStatic` is set; attribution events always go to the sink,
/// which decides whether anything leaves the machine.
class MyAnalytics : public Behaviour {
public:
    /// Scene value: switches the game-analytics events off (copied when the object starts).
    bool _disableGameAnalytics = false;
    static bool _disableGameAnalyticsStatic;

    /// Attribution event `eventName` with "scene" = scene and, for revenue, "af_revenue" =
    /// value written as text.
    static void AppsFlyerMethod(Engine& engine, const std::string& eventName, const std::string& scene,
                                bool isRevenue = false, float value = 0);
    /// Design event `msg`, with the number only when `useEventVal`.
    static void GaAnDesignE(Engine& engine, const std::string& msg, float eventVal = 0,
                            bool useEventVal = false);
    /// Progression events: status, one to three level names in order, optionally a score.
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01);
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                         const std::string& progression02);
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                         const std::string& progression02, const std::string& progression03);
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                         int score);
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                         const std::string& progression02, int score);
    static void GaAnProg(Engine& engine, GAProgStatWrapping status, const std::string& progression01,
                         const std::string& progression02, const std::string& progression03, int score);
    /// Accepted and dropped: the game sends no resource events.
    static void GaAnRes(Engine& engine, GAResFlowWrapping flowType, const std::string& currency, float amount,
                        const std::string& itemType, const std::string& itemId);

protected:
    void Start() override;
};

}  // namespace tv
