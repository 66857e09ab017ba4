#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace tv {

/// A line of heads-up text: keeps what the game last wrote and shows it on the
/// UI text of the same object.
class HudText : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);

protected:
    void Start() override;

private:
    void Push();
    std::string text_;
};

}  // namespace tv
