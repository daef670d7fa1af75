// What the player is told about the saved record (a record that did not read, a
// copy of the game that cannot save, a save that failed): one notice at a time in a
// banner at the top of the window, over every screen, in the active language.
#pragma once

#include <string>

#include "game/global_state.h"
#include "platform/scene.h"

namespace vt {

// The layer the banners are drawn in; the window draws it above root_scene.
const node_ptr& record_notice_layer();

// Shows the notices waiting since start-up and every later one as it comes. Needs the
// window and the active language.
void install_record_notice_view();

// A notice's text in the active language.
std::string record_notice_text(const record_notice& n);

// How long one banner stays, and how often new notices are looked for, in seconds.
inline constexpr double record_notice_seconds = 7.0;
inline constexpr double record_notice_look_seconds = 0.5;

}  // namespace vt
