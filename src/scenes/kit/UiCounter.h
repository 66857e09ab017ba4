#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tv {

class Text;

/// A number that counts up to its value (ease-out, real time), then stays.
class UiCounter : public Behaviour {
public:
    Ref<Text> text;
    float seconds = 0.9f;

    /// Shows `value`, counting from the number shown now when `animate`.
    void Show(int value, bool animate = true);
    int value() const { return to_; }
    int shown() const { return shown_; }

protected:
    void Update() override;

private:
    void Write(int v);
    int from_ = 0, to_ = 0, shown_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace tv
