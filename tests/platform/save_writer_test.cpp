#include "platform/save_writer.h"

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// A write that can be held at its start, to hand over saves while one is written.
struct gated_disk {
    std::mutex m;
    std::condition_variable cv;
    bool hold = true, inside = false;
    std::vector<std::pair<std::string, std::string>> written;

    save_writer::write_fn fn() {
        return [this](const std::string& name, const std::string& bytes) {
            std::unique_lock<std::mutex> lock(m);
            inside = true;
            cv.notify_all();
            cv.wait(lock, [&] { return !hold; });
            written.emplace_back(name, bytes);
            return name != "refused";
        };
    }
    void wait_inside() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return inside; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(m);
        hold = false;
        cv.notify_all();
    }
};

TEST(SaveWriter, CoalescesWaitingSavesAndNeverLosesOneAskedDuringAWrite) {
    gated_disk disk;
    save_writer w(disk.fn());
    w.save("record", "1");
    disk.wait_inside();  // "1" is being written
    w.save("record", "2");
    w.save("record", "3");  // replaces the waiting "2"
    w.save("options", "a");
    disk.release();
    EXPECT_TRUE(w.wait());
    using entry = std::pair<std::string, std::string>;
    EXPECT_EQ(disk.written, (std::vector<entry>{{"record", "1"}, {"options", "a"}, {"record", "3"}}));
    EXPECT_EQ(w.writes_done(), 3);
    // A failed write is reported once, by the next wait.
    w.save("refused", "x");
    EXPECT_FALSE(w.wait());
    EXPECT_TRUE(w.wait());
}

TEST(SaveWriter, WritesDurablyThroughTheStoreAndFinishesBeforeItGoes) {
    char tmpl[] = "/tmp/vt_writer_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    record_store store(root + "/saves");
    {
        save_writer w(store);
        EXPECT_TRUE(w.wait()) << "nothing handed over: nothing to wait for";
        w.save("game", "first");
        ASSERT_TRUE(w.wait());
        w.save("game", "second");
    }  // the writer finishes its work before it is gone
    EXPECT_EQ(store.load("game").value_or(""), "second");
    EXPECT_EQ(store.load_previous("game").value_or(""), "first");
    EXPECT_FALSE(fs::exists(root + "/saves/game.tmp"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace vt
