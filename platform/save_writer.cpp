#include "platform/save_writer.h"

#include <cstdio>
#include <map>

#if !defined(VT_SYNC_SAVES) && defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VT_SYNC_SAVES 1
#endif

#ifndef VT_SYNC_SAVES
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "platform/storage.h"

namespace vt {

#ifdef VT_SYNC_SAVES

struct save_writer::impl {
    write_fn write;
    long done = 0;
    bool failed = false;
};

save_writer::save_writer(write_fn write) : impl_(std::make_unique<impl>()) { impl_->write = std::move(write); }
save_writer::~save_writer() = default;

void save_writer::save(std::string name, std::string bytes) {
    if (!impl_->write(name, bytes)) impl_->failed = true;
    ++impl_->done;
}

bool save_writer::wait() {
    const bool ok = !impl_->failed;
    impl_->failed = false;
    return ok;
}

long save_writer::writes_done() const { return impl_->done; }

#else

struct save_writer::impl {
    write_fn write;
    std::mutex m;
    std::condition_variable wake;  // new work, or the end
    std::condition_variable idle;  // a write finished
    std::map<std::string, std::string> pending;
    bool writing = false, stopping = false, failed = false;
    long done = 0;
    std::thread thread;  // started with the first save

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !pending.empty(); });
            if (pending.empty()) return;  // stopping with nothing left
            auto first = pending.begin();
            std::string name = first->first, bytes = std::move(first->second);
            pending.erase(first);
            writing = true;
            lock.unlock();
            const bool ok = write(name, bytes);
            lock.lock();
            writing = false;
            if (!ok) failed = true;
            ++done;
            idle.notify_all();
        }
    }
};

save_writer::save_writer(write_fn write) : impl_(std::make_unique<impl>()) { impl_->write = std::move(write); }

save_writer::~save_writer() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void save_writer::save(std::string name, std::string bytes) {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->pending[std::move(name)] = std::move(bytes);
        if (!impl_->thread.joinable()) impl_->thread = std::thread([i = impl_.get()] { i->run(); });
    }
    impl_->wake.notify_one();
}

bool save_writer::wait() {
    std::unique_lock<std::mutex> lock(impl_->m);
    impl_->idle.wait(lock, [&] { return impl_->pending.empty() && !impl_->writing; });
    const bool ok = !impl_->failed;
    impl_->failed = false;
    return ok;
}

long save_writer::writes_done() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return impl_->done;
}

#endif

save_writer::save_writer(record_store& store)
    : save_writer([&store](const std::string& name, const std::string& bytes) {
          const bool ok = store.save(name, bytes);
          if (!ok) std::fprintf(stderr, "could not save %s in %s\n", name.c_str(), store.folder().c_str());
          return ok;
      }) {}

}  // namespace vt
