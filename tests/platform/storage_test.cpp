#include "platform/storage.h"

#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/base64.h"
#include "platform/clock.h"
#include "platform/png.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vt_store_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so tmpl must be a writable array and is
        // copied to root_ only afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string root_;
};

TEST_F(Storage, SavesKeepsPreviousAndReplaces) {
    record_store store(root_ + "/deep/saves");  // folders are made on the first write
    EXPECT_FALSE(store.load("state").has_value());
    ASSERT_TRUE(store.save("state", "one"));
    // The length of 9 is needed: built from the bare literal, the string would end at the zero
    // byte after "two".
    ASSERT_TRUE(store.save("state", std::string("two\0bytes", 9)));
    EXPECT_EQ(*store.load("state"), std::string("two\0bytes", 9));
    EXPECT_EQ(*store.load_previous("state"), "one");
    ASSERT_TRUE(store.save("state", "three"));
    EXPECT_EQ(*store.load_previous("state"), std::string("two\0bytes", 9));
    // No temporary files are left behind.
    for (const auto& e : fs::directory_iterator(root_ + "/deep/saves"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_TRUE(store.remove("state"));
    EXPECT_FALSE(store.exists("state"));
    // Removing a record moves it into the previous slot: "three" is there now, where "two\0bytes"
    // was before.
    EXPECT_EQ(*store.load_previous("state"), "three");
}

TEST_F(Storage, RefusesNamesOutsideTheStore) {
    // The store sits one folder down, so a name that escaped it would land in our own scratch folder.
    record_store store(root_ + "/saves");
    // Besides paths, hidden names and odd characters, suffixes such as .corrupt are refused: a
    // record "x.corrupt" would share its file with the copy set aside for "x".
    for (const char* bad : {"", "../x", "a/b", ".hidden", "x.prev", "x.tmp", "x.corrupt", "a b", "é"}) {
        EXPECT_FALSE(store.save(bad, "x")) << bad;
        EXPECT_FALSE(store.load(bad).has_value()) << bad;
    }
    EXPECT_FALSE(fs::exists(root_ + "/x"));
    EXPECT_TRUE(store.save("save_index", "x"));
    EXPECT_TRUE(store.save("AABA", "x"));
    EXPECT_TRUE(store.save("vantreller_global_state11", "x"));
}

TEST_F(Storage, UnreadableRecordIsKeptAsideNeverLost) {
    record_store store(root_);
    data_value level = data_value::make_table();
    level.set("name", "AABA");
    ASSERT_TRUE(store.save_data("AABA", level));
    // save takes any bytes, so the broken text becomes current and pushes the good table into the
    // previous slot.
    ASSERT_TRUE(store.save("AABA", "return { broken"));
    std::string error;
    // Three things come from this one call: the previous table as the result, the parse message in
    // error, and the broken text in AABA.corrupt.
    auto v = store.load_data("AABA", &error);
    ASSERT_TRUE(v.has_value());  // the previous copy stands in
    EXPECT_EQ((*v)["name"].as_string(), "AABA");
    EXPECT_NE(error.find("line 1"), std::string::npos);
    std::ifstream aside(root_ + "/AABA.corrupt");
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, "return { broken");
    // A second corrupt record does not overwrite the first one kept aside.
    ASSERT_TRUE(store.save("AABA", "return { broken again"));
    // With .corrupt taken, the next name is .corrupt2; the record is moved, not copied, so AABA no
    // longer exists below.
    EXPECT_EQ(store.set_aside("AABA"), root_ + "/AABA.corrupt2");
    EXPECT_TRUE(fs::exists(root_ + "/AABA.corrupt"));
    EXPECT_FALSE(store.exists("AABA"));
}

TEST_F(Storage, ReadsOnlyRegularFilesWithinTheLimitAndNeverBlocks) {
    record_store store(root_);
    ASSERT_TRUE(store.save("file", "bytes"));
    fs::create_directory(root_ + "/folder");
    ASSERT_EQ(::mkfifo((root_ + "/pipe").c_str(), 0600), 0);  // no writer: opening it plainly would wait
    fs::create_symlink("/dev/zero", root_ + "/zeros");       // reading it would never end
    fs::create_symlink(root_ + "/nowhere", root_ + "/dangling");
    struct {
        const char* name;
        file_read::status state;
        const char* reason;
    } cases[] = {
        {"file", file_read::status::ok, ""},
        {"missing", file_read::status::absent, ""},
        {"folder", file_read::status::unreadable, "not a regular file"},
        {"pipe", file_read::status::unreadable, "not a regular file"},
        {"zeros", file_read::status::unreadable, "not a regular file"},
        {"dangling", file_read::status::unreadable, ""},
    };
    for (const auto& c : cases) {
        file_read r = store.read(c.name);
        EXPECT_EQ(r.state, c.state) << c.name;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
        EXPECT_EQ(store.load(c.name).has_value(), c.state == file_read::status::ok) << c.name;
    }
    EXPECT_EQ(store.read("file").bytes, "bytes");
    file_read big = read_regular_file(root_ + "/file", 4);
    EXPECT_TRUE(big.unreadable());
    EXPECT_NE(big.reason.find("larger than 4 bytes"), std::string::npos);
}

TEST_F(Storage, WhenNoCopyCanBeKeptTheRecordStaysAndIsNeverWrittenOver) {
    record_store store(root_);
    ASSERT_TRUE(store.save("state", "good"));
    ASSERT_TRUE(store.save("state", "damaged"));
    std::ofstream(root_ + "/state.corrupt") << "old";
    for (int n = 2; n < 1000; ++n) std::ofstream(root_ + "/state.corrupt" + std::to_string(n)) << "old";
    EXPECT_EQ(store.set_aside("state"), "");
    EXPECT_TRUE(store.is_protected("state"));
    EXPECT_EQ(*store.load("state"), "damaged");
    EXPECT_FALSE(store.save("state", "new"));
    EXPECT_FALSE(store.remove("state"));
    EXPECT_NE(store.last_error().find("could not be set aside"), std::string::npos) << store.last_error();
    EXPECT_EQ(*store.load("state"), "damaged");
    EXPECT_EQ(*store.load_previous("state"), "good");
    EXPECT_TRUE(store.save("other", "x")) << "other entries are not held up";
}

TEST_F(Storage, OneWriterAtATime) {
    auto first = std::make_unique<record_store>(root_ + "/saves");
    record_store second(root_ + "/saves");
    EXPECT_EQ(first->claim(), record_store::claim_result::held);
    EXPECT_EQ(first->claim(), record_store::claim_result::held);
    ASSERT_TRUE(first->save("state", "mine"));
    EXPECT_EQ(second.claim(), record_store::claim_result::held_elsewhere);
    EXPECT_TRUE(second.writes_refused());
    EXPECT_FALSE(second.save("state", "theirs"));
    EXPECT_NE(second.last_error().find("another copy"), std::string::npos);
    EXPECT_EQ(*second.load("state"), "mine") << "reading goes on";
    first.reset();  // the first program ends: the folder is free again
    record_store third(root_ + "/saves");
    EXPECT_EQ(third.claim(), record_store::claim_result::held);
    EXPECT_TRUE(third.save("state", "next"));
}

TEST_F(Storage, ClaimingClearsTemporaryFilesOfAnInterruptedWrite) {
    fs::create_directories(root_ + "/saves");
    std::ofstream(root_ + "/saves/.state.4242-7.tmp") << "half";
    fs::last_write_time(root_ + "/saves/.state.4242-7.tmp", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(root_ + "/saves/.other.4243-1.tmp") << "being written just now";
    std::ofstream(root_ + "/saves/state") << "whole";
    record_store store(root_ + "/saves");
    ASSERT_EQ(store.claim(), record_store::claim_result::held);
    EXPECT_FALSE(fs::exists(root_ + "/saves/.state.4242-7.tmp"));
    EXPECT_TRUE(fs::exists(root_ + "/saves/.other.4243-1.tmp"));
    EXPECT_EQ(*store.load("state"), "whole");
}

TEST_F(Storage, WritersNeverShareATemporaryFile) {
    // Two writers of one record, each writing whole records of its own: every read
    // gives one of them whole, never a mix.
    record_store store(root_), store_a(root_), store_b(root_);
    const std::string a(200000, 'a'), b(200000, 'b');
    ASSERT_TRUE(store.save("state", a));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    auto writer = [&](record_store* s, const std::string* bytes) {
        for (int i = 0; i < 150; ++i) s->save("state", *bytes);
    };
    std::thread reader([&] {
        while (!stop) {
            auto r = store.load("state");
            if (r && *r != a && *r != b) ++torn;
        }
    });
    std::thread wa(writer, &store_a, &a), wb(writer, &store_b, &b);
    wa.join();
    wb.join();
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    auto last = store.load("state");
    ASSERT_TRUE(last);
    EXPECT_TRUE(*last == a || *last == b);
}

TEST(SaveFolder, FollowsXdgThenHome) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(save_folder(), "/tmp/xdg-here/vantreller/");
    // A relative XDG_DATA_HOME counts as unset, so the path is built from HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(save_folder(), "/home/player/.local/share/vantreller/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(save_folder(), "/home/player/.local/share/vantreller/");
}

TEST(Base64, KnownValuesAndRejects) {
    struct {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64_encode(c.plain), c.coded);
        EXPECT_EQ(*base64_decode(c.coded), c.plain);
    }
    std::string all;
    // Covers every byte value, including zero and those above 127.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(*base64_decode(base64_encode(all)), all);
    EXPECT_EQ(*base64_decode("Zm9v\nYmFy\n"), "foobar");
    // In turn: a length that is no multiple of four, padding before data, a lone character that
    // holds only 6 bits, a character outside the alphabet, and data after the padding.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!", "Zg==Zg=="}) EXPECT_FALSE(base64_decode(bad)) << bad;
}

TEST(Png, RoundTripAndBadBytes) {
    rgba_image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            auto* p = img.at(x, y);
            // The largest values are 4 * 50 and 2 * 100, so nothing wraps, and every pixel
            // differs, so swapped rows or columns would show.
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 100);
            p[2] = 7;
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    std::string bytes = png_encode(img);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto back = png_decode(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, img.pixels);
    // Through base64, as images stand inside saved records.
    EXPECT_EQ(png_decode(*base64_decode(base64_encode(bytes)))->pixels, img.pixels);
    EXPECT_FALSE(png_decode("not a png").has_value());
    EXPECT_FALSE(png_decode(bytes.substr(0, bytes.size() / 2)).has_value());
    EXPECT_TRUE(png_encode(rgba_image()).empty());
    flip_rows(img);
    // Green is y * 100, so 200 at the top means that row 2 has traded places with row 0.
    EXPECT_EQ(img.at(0, 0)[1], 200);
}

TEST(Clock, DateOverrideAndClocks) {
    setenv("VANTRELLER_DATE", "2026-02-28", 1);
    local_date d = today();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 28);
    // A date that cannot be read is passed over for the real one, which can only be checked
    // loosely.
    setenv("VANTRELLER_DATE", "garbage", 1);
    d = today();
    EXPECT_GE(d.year, 2024);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    unsetenv("VANTRELLER_DATE");
    EXPECT_GT(wall_seconds(), 1700000000);
    // Read in its own statement so that it is surely the earlier reading; two quick readings may
    // be equal.
    double a = monotonic_seconds();
    EXPECT_GE(monotonic_seconds(), a);
}

}  // namespace
}  // namespace vt
