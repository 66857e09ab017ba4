#include "shell/EscapeKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tv {

void EscapeKey::Update() {
    Input* input = engine().Get<Input>();
    if (input && onEscape && input->GetKeyDown(KeyCode::Escape)) onEscape();
}

}  // namespace tv
