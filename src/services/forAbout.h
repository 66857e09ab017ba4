#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tv {

class Texture;
class WebRequest;

/// The about page's promotion data: the list of the publisher's other applications and
/// their pictures, fetched once per run from the promotion server and kept for the whole
/// process (the data is static; the object survives scene changes). Applications come in
/// server order; each picture is fetched on its own with a time limit, so one that never
/// arrives ends as missing and never holds up the rest.
class forAbout : public Behaviour {
public:
    /// How a picture stands.
    enum class PictureState { Pending, Arrived, Missing };
    enum class ListState { NotStarted, Loading, Done, Failed };

    // Settings: the build's "promo_server", "promo_app_id" and "promo_secret" when left empty.
    std::string url;
    std::string app_id;
    std::string secret;
    // Limits of the requests (assets/tuning/about.json).
    float listTimeoutSeconds = 20;
    float pictureTimeoutSeconds = 12;
    int maxListBytes = 256 * 1024;
    int maxPictureBytes = 4 * 1024 * 1024;
    int maxPictureSide = 2048;

    static std::string udid;
    static std::vector<std::string> linkabout;
    static std::vector<std::shared_ptr<Texture>> icon_tex, baner_tex;
    static std::vector<PictureState> iconState, banerState;
    static int count, counticon, countbaner;
    static ListState listState;
    bool isstart = false;

    /// Puts the static data back to a process start.
    static void ResetData();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartList();
    void OnList(WebRequest& reply);
    void FetchPicture(const std::string& pictureUrl, size_t index, bool icon);
    static int generation_;
};

}  // namespace tv
