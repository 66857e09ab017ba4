#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hud/ResourceType.h"

namespace tv {

/// The player's power resources, kept in the settings store: extra lines, slowdowns,
/// health upgrades, free continues and free wheel spins.
class PlayerPowerResources : public Behaviour {
public:
    static Ref<PlayerPowerResources> Instance;
    static const std::string extraLinesPPS;
    static const std::string freeContinuesPPS;
    static const std::string slowdownsPPS;
    static const std::string upgradesPPS;
    static const std::string freeSpinsPPS;

    int extraLines = 0;
    int slowdowns = 0;
    int upgrades = 0;
    int freeContinues = 0;
    int freeSpins = 0;

    /// Counter + count; that counter's key is written at once.
    void AddExtraLines(int count);
    void AddSlowdowns(int count);
    void AddUpgrades(int count);
    void AddFreeContinues(int count);
    void AddFreeSpins(int count);
    /// The add operation of the type; the protection types are ignored.
    void AddByType(ResourceType type, int count);

    bool HasExtraLines() const { return extraLines > 0; }
    void UseExtraLine();
    bool HasContinues() const { return freeContinues > 0; }
    void UseFreeContinue();
    bool HasFreeSpins() const { return freeSpins >= 1; }
    /// One spin less, answering whether the count is still not negative. It neither
    /// clamps nor saves: callers check HasFreeSpins first and save afterwards.
    bool UseFreeSpin();
    void SaveResourses();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tv
