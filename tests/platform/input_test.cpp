/*
 * Feeds pointer and key events straight into an input_tracker, or through an input_script, and
 * checks what the tracker reports frame by frame. A call to begin_frame starts a new frame and
 * drops the last one's pressed, delta and keys_pressed, so it has to come before that frame's
 * events.
 */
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
    t.pointer_button({1, 1}, true, false);  // mouse ignored on phones
    EXPECT_FALSE(t.pressed);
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
    // Counted from finger 7's own last place, (5, 5), so finger 8's move to (60, 60) leaves no
    // trace.
    EXPECT_EQ(t.delta, vec2(1, 3));
    t.pointer_button({6, 8}, false, true, 7);
    EXPECT_TRUE(t.released);
    // Now a new finger becomes touch 1.
    t.begin_frame();
    t.pointer_button({20, 20}, true, true, 8);
    EXPECT_TRUE(t.pressed);
    EXPECT_EQ(t.delta, vec2(0, 0));  // a press elsewhere is not movement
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
