// Values holding GL objects that are kept for the whole run: compiled programs, loaded
// atlases, shared render targets. GL objects belong to the window's context and are
// gone with it, so such a value lives in a context_cache: made on first use, dropped
// when the window is destroyed (while its context is still current, so its objects
// are deleted), and made again on first use in the next window. The game keeps one
// window for the whole run; tests and tools may open several in turn.
//
//     const shader_table& shaders() {
//         static context_cache<shader_table> table;
//         return table.get(build_table);
//     }
//
// A reference that get() returned is valid until the window goes. Caches are made and
// read on the thread that draws.
#pragma once

#include <optional>
#include <utility>

namespace vt {

// Something dropped when the window's context ends; registered for its lifetime.
class context_bound {
public:
    context_bound();
    virtual ~context_bound();
    context_bound(const context_bound&) = delete;
    context_bound& operator=(const context_bound&) = delete;

    virtual void drop() = 0;
};

template <class T>
class context_cache final : public context_bound {
public:
    // The value, made by make() when this context has none yet.
    template <class Make>
    T& get(Make&& make) {
        if (!value_) value_.emplace(std::forward<Make>(make)());
        return *value_;
    }
    // Sets the value for this context.
    T& set(T v) { return value_.emplace(std::move(v)); }
    bool has_value() const { return value_.has_value(); }
    void drop() override { value_.reset(); }

private:
    std::optional<T> value_;
};

// Drops every context_cache's value; the window calls it before its context goes.
void drop_context_caches();

}  // namespace vt
