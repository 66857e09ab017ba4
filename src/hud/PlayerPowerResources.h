#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hud/ResourceType.h"

namespace tv {

/// The player's stock of power resources, kept for the whole run of the app and in
/// the settings store: every change is written at once. Made once at start; a later
/// instance destroys its own object.
class PlayerPowerResources : public Behaviour {
public:
    static Ref<PlayerPowerResources> Instance;
    static const std::string extraLinesPPS;      // "extraLines"
    static const std::string slowdownsPPS;       // "slowndowns" (sic: the stored key)
    static const std::string upgradesPPS;        // "upgrades"
    static const std::string freeContinuesPPS;   // "freeContinues"
    static const std::string freeSpinsPPS;       // "freeSpins"
    static const std::string fullProtectionPPS;  // "fullProtection"
    static const std::string sideProtectionPPS;  // "sideProtection"

    int extraLines = 0;
    int slowdowns = 0;
    int upgrades = 0;
    int freeContinues = 0;
    int freeSpins = 0;
    int fullProtection = 0;
    int sideProtection = 0;

    void AddExtraLines(int count);
    void AddSlowdowns(int count);
    void AddUpgrades(int count);
    void AddFreeContinues(int count);
    void AddFreeSpins(int count);
    void AddFulProtection(int count);
    void AddSideProtection(int count);
    /// The add of that kind; the two protections are not granted this way.
    void AddByType(ResourceType type, int count);

    /// One less; false (and 0 kept) when there was none.
    bool UseExtraLine();
    bool UseSlowDown();
    bool UseUpgrade();
    bool UseFreeContinue();
    bool UseFullProtection();
    bool UseSideProtection();
    /// One less, answering whether that left 0 or more; neither clamps nor saves
    /// (callers check HasFreeSpins first and save afterwards).
    bool UseFreeSpin();

    bool HasExtraLines() const { return extraLines >= 1; }
    bool HasSlowdowns() const { return slowdowns >= 1; }
    bool HasUpgrades() const { return upgrades >= 1; }
    bool HasContinues() const { return freeContinues >= 1; }
    bool HasFreeSpins() const { return freeSpins >= 1; }
    bool HasFullProtection() const { return fullProtection >= 1; }
    bool HasSideProtection() const { return sideProtection >= 1; }

    void SaveResourses();
    /// Reads all seven counters (0 when a key is missing).
    void Init();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Use(int& counter);
    void Write(const std::string& key, int value);
};

}  // namespace tv
