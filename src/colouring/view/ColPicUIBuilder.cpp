/*
 * Builds the object tree of a colouring view from its template data. The root carries the
 * composite, the area mapper and the colorizer; below it come the colour areas, each with a number
 * as its child, and then the plain images. While building, it wires the references between these
 * parts: the colorizer lists the areas and images, and each area is tied to its hit test, its text
 * and, where there is one, its collider in the field. An area's index in the template is the key
 * that holds these together.
 */
#include "colouring/view/ColPicUIBuilder.h"

#include <cmath>

#include "colouring/ColliderAreaMapper.h"
#include "colouring/ColliderFieldCol.h"
#include "colouring/ColorArea.h"
#include "colouring/DummyCACollider.h"
#include "colouring/HitTest.h"
#include "colouring/PictureViewTemplate.h"
#include "colouring/view/ColPicAreaImage.h"
#include "colouring/view/ColPicNumber.h"
#include "colouring/view/NameTag.h"
#include "colouring/view/PictureComposite.h"
#include "colouring/view/UIPictureColorizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tv {

namespace {

// With anchors and pivot both in the middle, the anchored position is the offset from the parent's
// centre to the child's centre, which is how the template's local coordinates are measured.
RectTransform* Place(Scene& scene, Transform* parent, const std::string& name, Vec2 centre, Vec2 size) {
    RectTransform* rt = RectTransform::Of(scene.CreateGameObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

}  // namespace

// The returned function holds a share of the template data, so it can run after the caller has let
// go of it, and more than once; each view built points at the same constant data.
Template ColPicUIBuilder::Make(std::shared_ptr<const PictureViewTemplate> view) {
    return [view](Scene& scene, Transform* parent) -> GameObject* {
        if (!view) return nullptr;
        const PictureViewTemplate& t = *view;
        RectTransform* root = Place(scene, parent, "ColPicUI_" + t.name, {0, 0}, {t.width, t.height});
        GameObject* go = root->gameObject();
        auto* backing = go->AddComponent<PictureComposite>();
        go->AddComponent<ColliderAreaMapper>();
        go->SetTag(ColliderAreaMapper::kTag);
        auto* colorizer = go->AddComponent<UIPictureColorizer>();
        colorizer->name = t.name;
        colorizer->myRectTransform = root;
        colorizer->maxScale = t.maxScale;
        colorizer->viewTemplate = view;
        backing->view = colorizer;

        // The field stays a world object of its own (100 view units to a world unit): the
        // view only keeps it, and detaches it to the world's origin when colouring begins.
        ColliderFieldCol* field = ColliderFieldCol::Create(scene, t);
        colorizer->myColliderField = field;

        // The loop order matters: k becomes the area's myId, its place in the colorizer's list and
        // the index of its dummy collider, so skipping an area here would shift the later ones.
        for (size_t k = 0; k < t.colorAreas.size(); ++k) {
            const PictureViewTemplate::Area& a = t.colorAreas[k];
            RectTransform* rt = Place(scene, root->transform(), a.mySpriteName, a.rect.center(),
                                      {a.rect.width, a.rect.height});
            GameObject* areaGo = rt->gameObject();
            auto* img = areaGo->AddComponent<ColPicAreaImage>();
            img->raycastTarget = false;
            img->uvRect = t.UvRect(a);
            auto* hit = areaGo->AddComponent<HitTest>();
            hit->myRT = rt;
            hit->myRawImage = img;
            hit->pixelRect = a.atlasRect;
            auto* area = areaGo->AddComponent<ColorArea>();
            area->myId = static_cast<int>(k);
            area->colorInd = a.colorInd;
            area->colorRelates = ColorArea::ColorFrom::RawImage;
            area->myRawImage = img;
            area->mySpriteName = a.mySpriteName;
            area->myHitTest = hit;
            // A colour index outside the list falls back to white: with 5 colours, 0 to 4 are
            // looked up, while -1 and 5 give white.
            area->colorMain = a.colorInd >= 0 && a.colorInd < static_cast<int>(t.colors.size())
                                  ? t.colors[static_cast<size_t>(a.colorInd)]
                                  : Color::White();

            // The number hangs below its area, so the area's centre is taken off: a number at (30,
            // 40) in an area centred on (10, 50) is placed at (20, -10).
            RectTransform* nrt =
                Place(scene, rt->transform(), "myNumber", a.numberPosition - a.rect.center(), {130, 120});
            auto* number = nrt->gameObject()->AddComponent<ColPicNumber>();
            // Players see numbers from 1, so colour index 0 reads "1".
            number->SetText(std::to_string(a.colorInd + 1));
            // Rounded to whole units and kept at 1 or more: 12.6 gives 13, and 0.3 gives 1 instead
            // of 0.
            number->fontSize = std::max(1, static_cast<int>(std::lround(a.numberSize)));
            number->fontStyle = FontStyle::Bold;
            number->alignment = TextAnchor::MiddleCenter;
            number->raycastTarget = false;
            area->myText = number;

            // The field may be null, hold fewer dummies or have an empty slot; such an area simply
            // gets no collider link. Otherwise both sides are set, so each can reach the other.
            if (field && k < field->dummies.size())
                if (DummyCACollider* d = field->dummies[k].get()) {
                    d->colorArea = area;
                    area->myDummyCollider = d;
                }
            colorizer->colorAreas.push_back(area);
        }
        for (const PictureViewTemplate::PlainImage& p : t.simpleAreas) {
            RectTransform* rt =
                Place(scene, root->transform(), p.fileName, p.rect.center(), {p.rect.width, p.rect.height});
            auto* img = rt->gameObject()->AddComponent<ColPicAreaImage>();
            img->raycastTarget = false;
            auto* tag = rt->gameObject()->AddComponent<NameTag>();
            tag->fileName = p.fileName;
            colorizer->simpleAreas.push_back(tag);
            // Should several images share the outline's file name, the last one is kept.
            if (p.fileName == t.myOutlineTag) colorizer->myOutlineTag = tag;
        }
        return go;
    };
}

Template ColPicUIBuilder::Load(const Paths& paths, std::string_view name, std::string* error) {
    std::optional<PictureViewTemplate> t = PictureViewTemplate::Load(paths, name, error);
    // On failure the caller gets an empty template, to be checked before use.
    if (!t) return {};
    return Make(std::make_shared<const PictureViewTemplate>(std::move(*t)));
}

}  // namespace tv
