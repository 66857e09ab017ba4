#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"

namespace tv::test {

/// Engine with Input installed (and a PointerScript feeding it first), stepped at 1/60 s.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        engine.AddSystem(&script);  // before Input, so scripted events latch in the same frame
        input.Install(engine);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60.0);
    }
    /// The primary pointer's edges this frame as "D", "H", "U" letters, e.g. "DH" or "U".
    std::string Edges() const {
        std::string s;
        if (input.GetPointerDown()) s += 'D';
        if (input.GetPointer()) s += 'H';
        if (input.GetPointerUp()) s += 'U';
        return s;
    }
    /// Edges over the next `frames` frames, one entry per frame.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back(Edges());
        }
        return out;
    }

    Engine engine;
    Input input;
    PointerScript script{input};
};

}  // namespace tv::test
