#pragma once

namespace tv {

class Engine;

/// Makes the platform services' objects that last the whole run, among the objects that
/// survive scene loads: the analytics wrapper, the achievements, the leaderboards helper
/// with its games-service part, and the about page's promotion data (its limits from
/// assets/tuning/about.json). Call once at start-up, before the first scene; what exists
/// already is kept.
void CreateServiceObjects(Engine& engine);

}  // namespace tv
