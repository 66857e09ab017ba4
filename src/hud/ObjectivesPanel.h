#pragma once
#include <string>

namespace tv {

struct ColorizerStage;

/// Texts of the objectives panel.
///
/// Still lacks: the panel itself (colour rows, open and close animation); only
/// the target text that notifications reuse is here.
struct ObjectivesPanel {
    static std::string GetTargetString(const ColorizerStage& stage);
};

}  // namespace tv
