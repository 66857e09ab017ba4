/*
 * Owns the list of canvases, lays them out and paints them over the rendered frame. A layout pass
 * walks each root canvas's object tree and writes a flat list of entries in painting order, with
 * clip, alpha and transform already resolved. The overlay pass later replays these lists through
 * UiDraw, so drawing shows the state of the last layout. Cached layers are stored as index ranges
 * into the same list and draw their range themselves.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace tv {

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontLibrary>()) {
    engine_.Provide<UiSystem>(this);
    engine_.Provide<Screen>(&screen_);
    engine_.Provide<FontLibrary>(fonts_.get());
}

void UiSystem::Attach(RenderSystem& render) {
    // Detaches from the previous render system first, but only while the engine still provides
    // that one, since otherwise the pointer may be stale.
    if (render_ && render_ == engine_.Get<RenderSystem>()) render_->RemoveOverlayPass(overlayId_);
    render_ = &render;
    device_ = render.device();
    overlayId_ = render.AddOverlayPass([this](RenderDevice& d) { DrawOverlay(d); }, 0);
}

UiSystem::~UiSystem() {
    // The render system may be gone already; it is only touched while it is still provided.
    if (render_ && render_ == engine_.Get<RenderSystem>()) render_->RemoveOverlayPass(overlayId_);
    // Each service is withdrawn only if it still points here, so one provided by another object in
    // the meantime stays in place.
    if (engine_.Get<UiSystem>() == this) engine_.Provide<UiSystem>(nullptr);
    if (engine_.Get<Screen>() == &screen_) engine_.Provide<Screen>(nullptr);
    if (engine_.Get<FontLibrary>() == fonts_.get()) engine_.Provide<FontLibrary>(nullptr);
}

void UiSystem::Register(Canvas* c) {
    // Removing first prevents duplicates. The fresh serial puts a re-registered canvas above the
    // others with the same sortingOrder.
    Unregister(c);
    c->enableSerial_ = ++serial_;
    canvases_.push_back(c);
}

void UiSystem::Unregister(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && !c->IsDestroyRequested() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

void UiSystem::Layout(Engine&) { LayoutNow(); }

void UiSystem::LayoutNow() {
    // The size must be current before any canvas is laid out, because LayoutCanvas reads it for
    // scale and root size.
    if (device_) screen_.SetSize(device_->width(), device_->height());
    LayoutGroup::BeginPass();
    for (Canvas* c : SortedCanvases()) LayoutCanvas(c);
}

namespace {


template <class T>
T* Live(T* p) {
    // Disabled or dying components count as absent, so callers need only one null check.
    return p && p->enabled() && !p->IsDestroyRequested() ? p : nullptr;
}

struct Walk {
    std::vector<Canvas::Entry>* out;
    std::vector<Canvas::Layer>* layers;
    float screenH;
    int depth = 0;
    bool inLayer = false;  // layers do not nest: an inner one is drawn as part of the outer

    void Visit(GameObject* go, const Rect& parentRect, const Transform::Affine& parentWorld, bool clipped,
               ScreenRect clip, float alpha, bool blocks) {
        // Clip, alpha and blocks are passed by value: changes made here reach the children but not
        // the siblings.
        auto* rt = RectTransform::Get(go);
        static const RectTransform::Parts kNone;
        const RectTransform::Parts& parts = rt ? rt->parts() : kNone;
        Rect rect = parentRect;
        if (rt) {
            if (auto* fit = Live(parts.fitter)) {
                // The element is placed before fitting so that Fit works from a current rectangle;
                // the ApplyIn below then places it again with whatever Fit changed.
                rt->ApplyIn(parentRect);
                fit->Fit();
            }
            rt->ApplyIn(parentRect);
            rect = rt->RectIn(parentRect);
            if (auto* group = Live(parts.group)) group->Arrange(rect);
        }
        Transform::Affine world = parentWorld * go->transform()->LocalMatrix();
        CachedLayer* layer = inLayer ? nullptr : Live(parts.layer);
        // Taken before the element's own graphic is added, so the layer's range includes it as
        // well as its descendants.
        const size_t first = out->size();
        if (layer) inLayer = true;

        if (auto* g = Live(parts.canvasGroup)) {
            // Alpha multiplies down the tree: 0.5 inside 0.5 gives 0.25, unless the group ignores
            // its parents and starts over from its own value.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
        if (Graphic* gr = Live(parts.graphic)) {
            Canvas::Entry e;
            e.graphic = gr;
            e.world = world;
            e.rect = rect;
            e.clipped = clipped;
            e.clip = clip;
            e.alpha = alpha;
            e.blocksRaycasts = blocks;
            // Parents are numbered before their children and siblings in child order, which is
            // also the order of painting.
            e.depth = depth++;
            out->push_back(e);
        }
        // Handled after the entry is stored, so a mask clips the children but not the graphic on
        // its own element.
        if (Live(parts.mask) && rt) {
            Vec2 c[4] = {{rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vec2 p : c) {
                Vec2 w = world.Apply(p);
                // The clip is the screen-aligned box around the four transformed corners, so a
                // rotated mask clips to its bounding box. Device y runs down, hence the
                // subtraction from the screen height.
                x0 = std::min(x0, w.x);
                x1 = std::max(x1, w.x);
                y0 = std::min(y0, screenH - w.y);
                y1 = std::max(y1, screenH - w.y);
            }
            ScreenRect mine(x0, y0, x1 - x0, y1 - y0);
            if (clipped) {
                float ix0 = std::max(mine.x, clip.x), iy0 = std::max(mine.y, clip.y);
                float ix1 = std::min(mine.x + mine.width, clip.x + clip.width);
                float iy1 = std::min(mine.y + mine.height, clip.y + clip.height);
                // Where the masks do not overlap, the size becomes 0 instead of negative, and
                // DrawEntry skips such entries.
                mine = ScreenRect(ix0, iy0, std::max(0.0f, ix1 - ix0), std::max(0.0f, iy1 - iy0));
            }
            clip = mine;
            clipped = true;
        }
        for (Transform* child : go->transform()->children()) {
            GameObject* cg = child->gameObject();
            if (cg->activeSelf() && !cg->IsDestroyRequested()) Visit(cg, rect, world, clipped, clip, alpha, blocks);
        }
        if (layer) {
            inLayer = false;
            // Layers do not nest, so ranges are stored in ascending order without overlap;
            // DrawOverlay depends on that.
            layers->push_back({layer, first, out->size()});
        }
    }
};

}  // namespace

void UiSystem::LayoutCanvas(Canvas* c) {
    GameObject* go = c->gameObject();
    RectTransform* rt = RectTransform::Of(go);
    float w = static_cast<float>(screen_.width()), h = static_cast<float>(screen_.height());
    if (auto* scaler = go->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        c->SetScaleFactor(scaler->ComputeScaleFactor(w, h));
    float s = c->scaleFactor();
    // The root covers the screen: pixels ÷ factor canvas units, scaled back up.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with factor 2 the root is 960x540 canvas units, and the local scale of
    // 2 brings it back to full size.
    rt->SetSizeDelta({w / s, h / s});
    rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
    go->transform()->SetLocalRotation(0);
    go->transform()->SetLocalScale({s, s, 1});

    // The lists are rebuilt from scratch in each pass, so indices and layer ranges from an earlier
    // pass no longer apply.
    c->entries_.clear();
    c->layers_.clear();
    Walk walk{&c->entries_, &c->layers_, h};
    Transform::Affine parentWorld;
    if (Transform* p = go->transform()->parent()) parentWorld = p->localToWorld();
    walk.Visit(go, Rect{}, parentWorld, false, ScreenRect{}, 1.0f, true);
}

void UiSystem::DrawEntry(UiDraw& draw, const Canvas::Entry& e) {
    Graphic* g = e.graphic.get();
    // Checked again here because a graphic may have been destroyed or disabled since the layout
    // that recorded it.
    if (!g || !g->isActiveAndEnabled() || e.alpha <= 0) return;
    if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) return;
    draw.SetClip(e.clipped, e.clip);
    g->Populate(draw, e);
}

void UiSystem::DrawOverlay(RenderDevice& device) {
    UiDraw draw(device, fonts_.get());
    for (Canvas* c : SortedCanvases()) {
        draw.canvasScale = c->scaleFactor();
        const std::vector<Canvas::Entry>& entries = c->entries();
        size_t nextLayer = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            // A cached layer draws its graphics itself, from its picture of them when nothing changed.
            const auto& layers = c->layers();
            while (nextLayer < layers.size() && layers[nextLayer].begin < i) ++nextLayer;
            if (nextLayer < layers.size() && layers[nextLayer].begin == i && layers[nextLayer].end > i) {
                const Canvas::Layer& l = layers[nextLayer++];
                // If the layer object is gone, its entries are drawn one by one like the others.
                if (CachedLayer* layer = l.layer.get()) {
                    layer->Draw(draw, entries, l.begin, l.end);
                    // The loop's own increment then lands on l.end: for a range of 4 to 9, i
                    // becomes 8 and continues at 9.
                    i = l.end - 1;
                    continue;
                }
            }
            const Canvas::Entry& e = entries[i];
            DrawEntry(draw, e);
        }
    }
    // Sends the last pending run, so that it is included in the batch count read next.
    draw.Finish();
    lastBatches_ = draw.batches();
}

}  // namespace tv
