/*
 * Opens the detail view of one picture: title, stage list and picture view are filled first, and
 * the panel is shown last. Closing only deactivates the panel, so the view stays and can be reused
 * when the same picture is opened again.
 */
#include "levels/UILevelDetail.h"

#include "colouring/Colorizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "levels/LevelPictureView.h"
#include "levels/UIStageList.h"

namespace tv {

void UILevelDetail::OpenTheLevel(std::shared_ptr<const Colorizer> colorizer) {
    if (!colorizer) return;
    myColorizer = colorizer;
    if (Text* t = titleText.get()) t->SetText(colorizer->name);
    if (UIStageList* list = uiStageList.get()) {
        list->myColorizer = colorizer;
        list->SetUIStages();
    }
    GameObject* view = uiPictureColorizer.get();
    // The object's name tells which picture the view was made for, so it must stay equal to the
    // picture's name or the view is rebuilt on each opening.
    if (!view || view->name() != colorizer->name) {
        if (view) Destroy(view);
        const Template& make = colorizer->uiMyPicPrefab ? colorizer->uiMyPicPrefab : fallbackView;
        Transform* parent = viewParent ? viewParent->transform() : transform();
        view = make ? gameObject()->scene()->Instantiate(make, parent) : nullptr;
        if (view) view->SetName(colorizer->name);
        uiPictureColorizer = view;
    }
    // A reused view is given the picture again as well.
    if (view)
        if (auto* pictureView = view->GetComponent<LevelPictureView>()) pictureView->SetColorizer(colorizer);
    gameObject()->SetActive(true);
}

void UILevelDetail::CloseButton() {
    gameObject()->SetActive(false);
}

}  // namespace tv
