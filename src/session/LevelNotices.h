#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

/// Where the level posts short messages for the player ("All colors collected",
/// objective news). The panel that shows them belongs to the app's shell.
class LevelNotices : public Behaviour {
public:
    /// Kinds of notice beside the level's news, each with its own header and icon: a file
    /// saved somewhere, a problem the player should know of.
    static constexpr const char* kSaved = "saved";
    static constexpr const char* kProblem = "problem";

    /// A notice of the level's news (a target reached, every colour collected).
    virtual void CreateNotif(const std::string& text) = 0;
    /// A notice of `kind`; a panel without a look for that kind shows it as news.
    virtual void CreateNotif(const std::string& text, const std::string& kind) {
        (void)kind;
        CreateNotif(text);
    }
};

}  // namespace tv
