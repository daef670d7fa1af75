#include <gtest/gtest.h>

#include "platform/input.h"

using namespace vt;

TEST(Input, MousePressDeltaRelease) {
    input_tracker t;
    t.begin_frame();
    t.pointer_move({10, 10}, false);
    t.pointer_button({10, 10}, true, false);
    EXPECT_TRUE(t.pressed);
    EXPECT_TRUE(t.down);
    t.begin_frame();
    EXPECT_FALSE(t.pressed);
    t.pointer_move({15, 7}, false);
    // 15 - 10 and 7 - 10: movement is counted from where the pointer stood in the last frame.
    EXPECT_EQ(t.delta, vec2(5, -3));
    t.begin_frame();
    EXPECT_EQ(t.delta, vec2(0, 0));
    t.pointer_button({15, 7}, false, false);
    EXPECT_TRUE(t.released);
    EXPECT_FALSE(t.down);
}

TEST(Input, PhonesFollowTheFirstFingerOnly) {
    input_tracker t;
    t.mobile = true;
    t.begin_frame();
    t.pointer_button({5, 5}, true, true, 7);
    EXPECT_TRUE(t.pressed);
    t.begin_frame();
    t.pointer_button({50, 50}, true, true, 8);  // second finger
    t.pointer_move({60, 60}, true, 8);
    EXPECT_FALSE(t.pressed);
    EXPECT_EQ(t.position, vec2(5, 5));
    t.pointer_button({50, 50}, false, true, 8);
    EXPECT_FALSE(t.released);
    t.pointer_move({6, 8}, true, 7);
    EXPECT_EQ(t.delta, vec2(1, 3));
    t.pointer_button({6, 8}, false, true, 7);
    EXPECT_TRUE(t.released);
    // Now a new finger becomes touch 1.
    t.begin_frame();
    t.pointer_button({20, 20}, true, true, 8);
    EXPECT_TRUE(t.pressed);
    EXPECT_EQ(t.delta, vec2(0, 0));  // a press elsewhere is not movement
}

// The phone layout on a desktop: the mouse is the pointer; desktops never read touches.
TEST(Input, MouseActsInThePhoneLayoutAndTouchesNeverOnDesktop) {
    input_tracker phone;
    phone.mobile = true;
    phone.begin_frame();
    phone.pointer_move({3, 4}, false);
    phone.pointer_button({3, 4}, true, false);
    EXPECT_TRUE(phone.pressed);
    EXPECT_EQ(phone.position, vec2(3, 4));
    phone.begin_frame();
    phone.pointer_move({9, 4}, false);
    EXPECT_EQ(phone.delta, vec2(6, 0));
    phone.pointer_button({9, 4}, false, false);
    EXPECT_TRUE(phone.released);

    input_tracker desk;
    desk.begin_frame();
    desk.pointer_button({5, 5}, true, true, 7);
    desk.pointer_move({6, 6}, true, 7);
    EXPECT_FALSE(desk.pressed);
    EXPECT_EQ(desk.position, vec2(0, 0));
}

TEST(Input, KeysPressedOnceWhileHeld) {
    input_tracker t;
    t.begin_frame();
    t.key(keys::escape, true);
    EXPECT_TRUE(t.keys_pressed.count(keys::escape));
    t.begin_frame();
    t.key(keys::escape, true);  // still held (no repeat)
    EXPECT_FALSE(t.keys_pressed.count(keys::escape));
    EXPECT_TRUE(t.keys_down.count(keys::escape));
}

TEST(Input, ScriptFeedsItsFrames) {
    input_tracker t;
    input_script s;
    // Frame 2 gets the press and the key; no key release is scripted, yet 'u' must be up in frame
    // 3.
    s.press(2, {3, 4}).release(3, {3, 4}).key(2, 'u');
    t.begin_frame();
    s.feed(1, t);
    EXPECT_FALSE(t.pressed);
    t.begin_frame();
    s.feed(2, t);
    EXPECT_TRUE(t.pressed);
    EXPECT_TRUE(t.keys_pressed.count('u'));
    t.begin_frame();
    s.feed(3, t);
    EXPECT_TRUE(t.released);
    EXPECT_FALSE(t.keys_down.count('u'));
}
