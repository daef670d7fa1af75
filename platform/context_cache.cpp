#include "platform/context_cache.h"

#include <algorithm>
#include <vector>

namespace vt {

namespace {

// Made with the first cache, so it outlives every cache at exit.
std::vector<context_bound*>& registered() {
    static std::vector<context_bound*> list;
    return list;
}

}  // namespace

context_bound::context_bound() { registered().push_back(this); }

context_bound::~context_bound() {
    auto& list = registered();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void drop_context_caches() {
    for (context_bound* c : registered()) c->drop();
}

}  // namespace vt
