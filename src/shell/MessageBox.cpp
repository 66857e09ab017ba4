/*
 * Shows messages through throwaway copies: Activate makes a copy and a canvas, puts the copy on it
 * and opens it, and Ok on the copy closes it. With a closing animation DestroyMe runs from the
 * close event; without one Ok calls it directly.
 */
#include "shell/MessageBox.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "session/ISoundPlayer.h"
#include "shell/BigPanelsAnims.h"

namespace tv {

void MessageBox::SetText(const std::string& text) {
    if (Text* t = myText.get()) t->SetText(text);
}

MessageBox* MessageBox::Activate() {
    Text* t = myText.get();
    return Activate(t ? t->text() : std::string());
}

MessageBox* MessageBox::Activate(const std::string& text) {
    if (!myPrefab) return nullptr;
    Scene& scene = *gameObject()->scene();
    GameObject* copyGo = scene.Instantiate(myPrefab, nullptr);
    MessageBox* copy = copyGo ? copyGo->GetComponent<MessageBox>() : nullptr;
    if (!copy) {
        // A copy without a MessageBox cannot be shown, so it is removed and the caller gets null.
        if (copyGo) Destroy(copyGo);
        return nullptr;
    }
    myInst = copy;
    copy->SetText(text);
    if (GameObject* canvas = scene.Instantiate(msgBoxCanvasPref, nullptr)) copy->SetCanvas(canvas);
    // On its canvas first, so the opening happens where it is seen.
    if (GameObject* canvas = copy->msgBoxCanvas.get())
        copyGo->transform()->SetParent(canvas->transform(), false);
    BigPanelsAnims* anims = copy->myAnims.get();
    // The callback holds a Ref, not a bare pointer, so it does nothing if the copy is already
    // gone.
    Ref<MessageBox> c(copy);
    if (anims) {
        const bool animated = anims->SetAnimAtionToOpen();
        anims->SetAnimationCloseEvent([c] {
            if (c) c->DestroyMe();
        });
        // No animation opened the copy, so it is switched on here.
        if (!animated) copyGo->SetActive(true);
    } else {
        copyGo->SetActive(true);
    }
    return copy;
}

void MessageBox::Ok() {
    ISoundPlayer::Click(engine());
    BigPanelsAnims* anims = myAnims.get();
    if (anims && anims->SetAnimationToClose()) return;  // DestroyMe when the closing ends
    // Not animated: gone at once, with its canvas (nothing else would take them away).
    gameObject()->SetActive(false);
    DestroyMe();
}

void MessageBox::DestroyMe() {
    // Both go: destroying the box by itself would leave its canvas in the scene.
    if (GameObject* canvas = msgBoxCanvas.get()) Destroy(canvas);
    Destroy(gameObject());
}

}  // namespace tv
