/*
 * Keeps the registered renderers and cameras, decides which renderers are visible, and turns them
 * into one sorted draw list per frame. Renderers and cameras hold a back pointer to their system,
 * and registration and removal keep it in step with the lists here. The visibility pass advances
 * renderers before testing their bounds, while drawing rebuilds its list from scratch and replays
 * it for each camera, then runs the overlays. Screen size flows from the device into every camera
 * before either pass uses a view rectangle.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace tv {

namespace {
// Touching edges count as overlapping, so a zero-size bounds on the view edge is seen.
bool Touches(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}
bool CameraSees(const Camera& c, const Renderer& r) {
    // Masking with 31 keeps the shift in range, so layer 33 tests the same bit as layer 1.
    return (c.cullingMask() >> (r.gameObject()->layer() & 31)) & 1u;
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine, Window* window)
    : RenderSystem(engine, window ? &window->device() : nullptr) {
    window_ = window;
}

RenderSystem::RenderSystem(Engine& engine, RenderDevice* device) : engine_(engine), device_(device) {
    engine_.Provide<RenderSystem>(this);
    SyncScreenSize();
}

RenderSystem::RenderSystem(Engine& engine) : RenderSystem(engine, static_cast<RenderDevice*>(nullptr)) {}

RenderSystem::~RenderSystem() {
    // Objects that outlive the system must not keep a pointer to it. Slots left null by Unregister
    // are skipped.
    for (Renderer* r : renderers_)
        if (r) r->system_ = nullptr;
    for (Camera* c : cameras_) c->system_ = nullptr;
    // Another system may have been published since, and its registration must survive this one's
    // destruction.
    if (engine_.Get<RenderSystem>() == this) engine_.Provide<RenderSystem>(nullptr);
    engine_.RemoveSystem(this);
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    layers_ = std::move(names);
    layerIndex_.clear();
    // emplace keeps the first entry, so a name listed twice sorts at its earliest position.
    for (size_t i = 0; i < layers_.size(); ++i) layerIndex_.emplace(layers_[i], static_cast<int>(i));
    // Makes every index cached by LayerOf stale without visiting the renderers.
    ++layerGeneration_;
}

int RenderSystem::SortingLayerIndex(const std::string& name) const {
    auto it = layerIndex_.find(name);
    // The lookup cannot throw, because "Default" is in the initial map and SetSortingLayers
    // inserts it when missing.
    return it != layerIndex_.end() ? it->second : layerIndex_.at("Default");
}

int RenderSystem::LayerOf(Renderer& r) {
    if (r.layerGeneration_ != layerGeneration_) {
        r.layerIndex_ = SortingLayerIndex(r.sortingLayerName_);
        r.layerGeneration_ = layerGeneration_;
    }
    return r.layerIndex_;
}

int RenderSystem::AddOverlayPass(OverlayPass pass, int order) {
    int id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(pass)});
    // Stable, so passes with equal order run in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](auto& o) { return o.id == id; });
}

void RenderSystem::SetScreenSize(int width, int height) {
    if (device_) return;
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
    for (Camera* c : cameras_) c->SetPixelSize(screenW_, screenH_);
}

void RenderSystem::SyncScreenSize() {
    if (device_) {
        screenW_ = std::max(1, device_->width());
        screenH_ = std::max(1, device_->height());
    }
    for (Camera* c : cameras_) c->SetPixelSize(screenW_, screenH_);
}

// Among several tagged cameras the earliest registered wins; with none tagged it is the first
// registered, and null when there are no cameras.
Camera* RenderSystem::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::Register(Renderer* r) {
    if (r->system_ == this) return;
    if (r->system_) r->system_->Unregister(r);
    r->system_ = this;
    // Remembering the slot lets Unregister clear the entry without a search.
    r->systemSlot_ = renderers_.size();
    renderers_.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) {
    if (r->system_ != this) return;
    r->system_ = nullptr;
    // Only a hole is left, so the other renderers' slots stay valid. With 4 entries, the first two
    // removals leave holes and the third (3 * 2 > 4) compacts, after which the slots must be
    // renumbered.
    if (r->systemSlot_ < renderers_.size() && renderers_[r->systemSlot_] == r)
        renderers_[r->systemSlot_] = nullptr;
    // Compacting once half the list is holes keeps a mass unload linear.
    if (++rendererHoles_ * 2 <= renderers_.size()) return;
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->systemSlot_ = i;
    rendererHoles_ = 0;
}

void RenderSystem::Register(Camera* c) {
    if (c->system_ == this) return;
    if (c->system_) c->system_->Unregister(c);
    c->system_ = this;
    c->SetPixelSize(screenW_, screenH_);
    cameras_.push_back(c);
}

void RenderSystem::Unregister(Camera* c) {
    if (c->system_ != this) return;
    c->system_ = nullptr;
    std::erase(cameras_, c);
}

void RenderSystem::BeginFrame(Engine&) { SyncScreenSize(); }

void RenderSystem::Visibility(Engine& engine) {
    SyncScreenSize();
    // Snapshots: callbacks may switch renderers and cameras on or off.
    std::vector<Ref<Renderer>> list;
    list.reserve(renderers_.size());
    for (Renderer* r : renderers_)
        if (r) list.emplace_back(r);
    for (auto& ref : list)
        if (Renderer* r = ref.get(); r && r->system_ == this) r->Advance(engine);
    // Views are read after every Advance, so camera changes made there count in this frame.
    // Without cameras, every renderer becomes invisible.
    std::vector<Rect> views;
    for (Camera* c : cameras_) views.push_back(c->viewRect());
    for (auto& ref : list) {
        Renderer* r = ref.get();
        if (!r || r->system_ != this) continue;
        Rect b = r->bounds();
        bool seen = false;
        for (const Rect& v : views) seen = seen || Touches(b, v);
        r->SetVisible(seen);
    }
}

void RenderSystem::Render(Engine&) {
    if (!device_) return;
    DrawFrame();
    if (window_ && presenting_) {
        window_->Present();
        ++presented_;
    }
}

void RenderSystem::DrawFrame() {
    if (!device_) return;
    device_->BeginFrame();
    SyncScreenSize();
    items_.clear();
    items_.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        if (!r) continue;
        // Sort keys and bounds are read once, so they stay constant during the sort and are the
        // same for each camera.
        items_.push_back({r, r->bounds(), LayerOf(*r), r->sortingOrder(), r->transform()->position().z,
                          r->creationIndex()});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable; the creation index keeps otherwise equal renderers from
        // swapping places between frames.
        return a.seq < b.seq;
    });

    // Sorting a copy preserves registration order in cameras_, which mainCamera relies on.
    std::vector<Camera*> cams = cameras_;
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    lastDrawn_ = 0;
    if (cams.empty()) device_->Clear(Color::Black());
    for (Camera* cam : cams) {
        // A camera with any other clear flag draws over what earlier cameras left.
        if (cam->clearFlags() == Camera::ClearFlags::SolidColor) device_->Clear(cam->backgroundColor());
        RenderContext ctx(*device_, *cam, rotatedPath_);
        const Rect view = cam->viewRect();
        for (const Item& it : items_) {
            if (!Touches(it.bounds, view) || !CameraSees(*cam, *it.r)) continue;
            it.r->Draw(ctx);
            ++lastDrawn_;
        }
    }
    // A pass may add or remove passes while running; the copy keeps the loop valid, and such
    // changes show from the next frame.
    auto overlays = overlays_;
    for (auto& o : overlays) o.pass(*device_);
}

}  // namespace tv
