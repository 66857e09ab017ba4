/*
 * Takes one headless window through drawing, presenting, reading pixels back, resizing and
 * quitting.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace tv {

TEST(WindowTest, HeadlessWindowDrawsPresentsAndReadsBack) {
    // Must be set before Window::Create(), since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto w = Window::Create({}, &error);
    ASSERT_NE(w, nullptr) << error;
    EXPECT_TRUE(w->headless());
    EXPECT_TRUE(w->softwareRenderer());
    EXPECT_EQ(w->drawableWidth(), 540);
    EXPECT_EQ(w->drawableHeight(), 960);

    int seen = 0;
    int id = w->AddRawEventListener([&](const void* e) { seen += e != nullptr; });
    w->device().Clear(Color(0, 0, 1));
    w->device().FillRect({10, 20, 5, 5}, Color(1, 0, 0));
    w->Present();
    Image img = w->ReadPixels();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // The rectangle fills x 10 to 14 and y 20 to 24, so (12, 22) is its centre.
    EXPECT_EQ(img.At(12, 22)[0], 255);
    EXPECT_EQ(img.At(12, 22)[2], 0);
    EXPECT_EQ(img.At(16, 22)[0], 0);  // one past the right edge
    EXPECT_EQ(img.At(16, 22)[2], 255);

    w->SetSize(540, 1200);
    EXPECT_EQ(w->drawableHeight(), 1200);
    EXPECT_TRUE(w->PollEvents());
    w->RemoveRawEventListener(id);
    w->RequestQuit();
    // A requested quit shows up as PollEvents() returning false, which is how a main loop learns
    // to stop.
    EXPECT_FALSE(w->PollEvents());
    (void)seen;
}

}  // namespace tv
