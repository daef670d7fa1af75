// The banner that tells the player about the saved record, over a headless game.
#include <thread>

#include "game/record_notice_view.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "tests/game/game_screen_fixture.h"

namespace vt::test {
namespace {

class RecordNotices : public GameScreen {
protected:
    // The notices' layer is drawn above root_scene by the game's window.
    void step(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            frame(0.1);
            run_scene_actions(record_notice_layer(), 0.1, false);
            run_scene_actions(record_notice_layer(), 0.1, true);
        }
    }
    std::string shown_text() {
        const auto& banners = record_notice_layer()->children();
        if (banners.size() != 1) return "(" + std::to_string(banners.size()) + " banners)";
        std::vector<node_ptr> open = {banners[0]};
        while (!open.empty()) {
            node_ptr n = open.back();
            open.pop_back();
            if (auto t = std::dynamic_pointer_cast<text_node>(n)) return t->text();
            for (const auto& c : n->children()) open.push_back(c);
        }
        return "(no text)";
    }
};

TEST_F(RecordNotices, ShownAboveEveryScreenAlsoWhenToldFromTheWritersThread) {
    take_record_notices();
    install_record_notice_view();
    // Only the first failure after a good save is told: one good save first, also when
    // this case has run before in the process.
    ASSERT_TRUE(save_state(default_store()));
    // A save that fails on the save writer's thread.
    record_store broken("/proc/vt-no-save-folder-here");
    std::thread writer([&] { EXPECT_FALSE(save_state(broken)); });
    writer.join();
    const std::string failed = record_notice_text({record_notice_kind::save_failed, ""});
    EXPECT_FALSE(failed.empty());
    step(1.0);
    EXPECT_EQ(shown_text(), failed);
    root_scene->remove_all_children();  // another screen comes in: the banner stays
    step(1.0);
    EXPECT_EQ(shown_text(), failed);
    step(record_notice_seconds);
    EXPECT_TRUE(record_notice_layer()->children().empty()) << "gone once its time is up";
    record_notice_layer()->stop("look");
}

}  // namespace
}  // namespace vt::test
