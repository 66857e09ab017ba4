#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

/// The player's power resources as far as a level spends them: extra lines and
/// free continues, kept in the settings store ("extraLines", "freeContinues").
class PlayerPowerResources : public Behaviour {
public:
    static Ref<PlayerPowerResources> Instance;
    static const std::string extraLinesPPS;
    static const std::string freeContinuesPPS;

    int extraLines = 0;
    int freeContinues = 0;

    bool HasExtraLines() const { return extraLines > 0; }
    void UseExtraLine();
    bool HasContinues() const { return freeContinues > 0; }
    void UseFreeContinue();
    void SaveResourses();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
