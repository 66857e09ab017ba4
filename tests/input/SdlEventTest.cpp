/*
 * Feeds hand-made SDL events to Input and checks their translation into pointer, touch and key
 * state. Three helpers fill in just the fields a test needs and leave the rest zero; each event is
 * handed over between ticks, and its effect is read after the next one.
 */
#include <SDL.h>

#include "InputFixture.h"

namespace tv::test {
namespace {

using SdlEvents = InputFixture;

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, so x and y
// here are fractions too.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The which field names the mouse the event came from; SDL_TOUCH_MOUSEID there marks a mouse event
// that SDL made from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A nonzero repeat marks the further key-down events that a held key produces.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlEvents, FingersAreScaledToPixelsAndGetSmallIds) {
    // The fractions are scaled by this size: 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
    input.SetScreenSize(1080, 1920);
    SDL_Event down = Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
    SDL_Event second = Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f);
    input.HandleSdlEvent(&down);
    input.HandleSdlEvent(&second);
    Step();
    ASSERT_EQ(input.touchCount(), 2);
    // SDL's finger ids can be any large number; Input hands out its own, counting from 0 in order
    // of landing.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(540, 480));
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(540, 480));

    SDL_Event up = Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f);
    input.HandleSdlEvent(&up);
    Step();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(540, 960));
    // The freed id is handed to the next finger.
    SDL_Event again = Finger(SDL_FINGERDOWN, 555, 0, 0);
    input.HandleSdlEvent(&again);
    Step();
    // Looked up by id, because the second finger is still down and the list order says nothing
    // about which id was reused.
    EXPECT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Began);
}

// Counting the mouse copy as well would report one touch as two presses. Of the mouse buttons
// tested, only the left one acts as the pointer.
TEST_F(SdlEvents, MouseCopiesOfTouchesAndOtherButtonsAreIgnored) {
    SDL_Event copy = Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    SDL_Event right = Button(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT);
    input.HandleSdlEvent(&copy);
    input.HandleSdlEvent(&right);
    Step();
    EXPECT_FALSE(input.GetPointer());

    SDL_Event left = Button(SDL_MOUSEBUTTONDOWN, 8, 9);
    input.HandleSdlEvent(&left);
    Step();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(8, 9));
}

// The Android back key arrives as SDLK_AC_BACK and is read as Escape. A repeat must not give a
// second key-down edge, yet the key stays held.
TEST_F(SdlEvents, KeysMapAndRepeatsAreIgnored) {
    SDL_Event back = Key(SDL_KEYDOWN, SDLK_AC_BACK);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_AC_BACK, 1);
    SDL_Event letter = Key(SDL_KEYDOWN, SDLK_r);
    input.HandleSdlEvent(&back);
    input.HandleSdlEvent(&letter);
    Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
    input.HandleSdlEvent(&repeat);
    Step();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
}

// A window without focus may never receive the button's release, so losing focus has to end the
// press itself; no button-up event is sent here.
TEST_F(SdlEvents, FocusLossReleasesThePress) {
    SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, 1, 1);
    input.HandleSdlEvent(&down);
    Step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(&focus);
    Step();
    EXPECT_TRUE(input.GetPointerUp());
}

}  // namespace
}  // namespace tv::test
