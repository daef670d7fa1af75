// synth: renders every sound of the game into OGG files.
//
//   synth OUT_DIR [--jobs N] [--only FILE]... [--list]
//
// Each file is rendered from code and encoded with a fixed stream serial, so a
// run gives the same bytes every time. Files are written through a temporary
// name, so an interrupted run leaves no half-written sound.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/ogg_encode.h"
#include "tools/synth/sounds.h"

namespace {

// Returns the exit status for bad arguments, so main can print the help and leave in one
// statement.
int usage() {
    std::fprintf(stderr, "usage: synth OUT_DIR [--jobs N] [--only FILE]... [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out_dir;
    // This may be 0 when the count is unknown, and atoi gives 0 for text that is not a number.
    // Both end up as one worker where the pool is started.
    int jobs = int(std::thread::hardware_concurrency());
    std::vector<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Without a following value, --jobs and --only fall through to the unknown-option branch.
        if (a == "--jobs" && i + 1 < argc) {
            jobs = std::atoi(argv[++i]);
        } else if (a == "--only" && i + 1 < argc) {
            only.push_back(argv[++i]);
        } else if (a == "--list") {
            list = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "synth: unknown option %s\n", a.c_str());
            return usage();
        } else if (out_dir.empty()) {
            out_dir = a;
        } else {
            return usage();
        }
    }
    auto all = synth::all_sounds();
    // Handled before the OUT_DIR check, so listing needs no folder.
    if (list) {
        for (auto& j : all) std::printf("%s\n", j.file.c_str());
        return 0;
    }
    if (out_dir.empty()) {
        std::fprintf(stderr, "synth: missing arg OUT_DIR\n");
        return usage();
    }
    std::vector<synth::sound_job> todo;
    for (auto& j : all) {
        bool wanted = only.empty();
        for (auto& o : only) wanted = wanted || o == j.file;
        if (wanted) todo.push_back(j);
    }
    // Every requested name is checked before the folder is made or anything is rendered, so a
    // typing mistake costs no work.
    for (auto& o : only) {
        bool known = false;
        for (auto& j : all) known = known || j.file == o;
        if (!known) {
            std::fprintf(stderr, "synth: no sound named %s\n", o.c_str());
            return 2;
        }
    }
    // The result is ignored because the folder may already exist; the stat below decides. Parent
    // folders are not created, so a missing parent ends in the error.
    mkdir(out_dir.c_str(), 0755);
    struct stat st;
    if (stat(out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "synth: cannot make folder %s\n", out_dir.c_str());
        return 1;
    }

    auto t_start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex print;
    auto worker = [&] {
        for (;;) {
            std::size_t k = next++;
            if (k >= todo.size()) return;
            const auto& job = todo[k];
            auto t0 = std::chrono::steady_clock::now();
            synth::buffer b = synth::render(job.file);
            // Empty audio or an unexpected channel count is a failure, and no file is written for
            // it.
            bool ok = !b.s.empty() && b.channels == job.channels;
            if (ok) {
                vt::ogg_encode_options opt;
                opt.quality = job.quality;
                opt.serial = 1;
                ok = vt::write_ogg_file(out_dir + "/" + job.file, b.s, b.channels, synth::rate, opt);
            }
            double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            double peak = 0, sum = 0;
            for (float x : b.s) {
                peak = std::max(peak, double(std::fabs(x)));
                sum += double(x) * x;
            }
            double rms = b.s.empty() ? 0 : std::sqrt(sum / b.s.size());
            // Taken after rendering and encoding, so workers wait for each other only while
            // reporting, and lines do not mix.
            std::lock_guard<std::mutex> lock(print);
            if (!ok) {
                ++failures;
                std::fprintf(stderr, "synth: FAILED %s\n", job.file.c_str());
            } else {
                // The floor of 1e-9 makes silence print as -180 dBFS instead of minus infinity.
                std::printf("%-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  (%.1f s)\n", job.file.c_str(),
                            double(b.frames()) / synth::rate, 20 * std::log10(std::max(peak, 1e-9)),
                            20 * std::log10(std::max(rms, 1e-9)), secs);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, jobs); ++i) pool.emplace_back(worker);
    // The workers hold references to locals of main, so they must all be joined before those go
    // out of scope.
    for (auto& t : pool) t.join();
    double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t_start).count();
    std::printf("synth: %zu sounds in %.1f s\n", todo.size(), total);
    // Status 1 means a folder or sound failed, 2 a bad command line; one failed sound does not
    // stop the others.
    return failures ? 1 : 0;
}
