// Saved records written away from the frame thread.
//
// The game hands a record's new bytes to the writer and goes on at once; the
// writer's own thread writes them through the record store (temporary file,
// flush, rename, flush of the folder, the previous copy kept). Bytes handed over
// for a record whose write has not started replace the waiting ones, so a burst
// of saves costs one write; bytes handed over while their record is being
// written are written again after it, so the last save asked is always the one
// that ends on disk. wait() blocks until everything handed over is written: the
// game calls it before it ends.
//
// Only the writes leave the frame thread; everything the game decides stays on
// it. A build with VT_SYNC_SAVES defined (the browser build, which has no
// threads) writes at once inside save().
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vt {

class record_store;

class save_writer {
public:
    // Writes one record; false when it failed (the stored record is then unchanged).
    using write_fn = std::function<bool(const std::string& name, const std::string& bytes)>;

    // A writer into `store`.
    explicit save_writer(record_store& store);
    // A writer that writes through `write` (tests).
    explicit save_writer(write_fn write);
    // Waits for every write handed over.
    ~save_writer();
    save_writer(const save_writer&) = delete;
    save_writer& operator=(const save_writer&) = delete;

    // Hands over the new bytes of record `name`; returns without touching the disk.
    void save(std::string name, std::string bytes);
    // Blocks until everything handed over so far is written. False when a write
    // failed since the last wait().
    bool wait();
    // Writes finished so far (successful or not).
    long writes_done() const;

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace vt
