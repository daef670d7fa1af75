// The seam to a store service of the platform (a storefront's achievements and
// leaderboards, or a phone's game service). The game works without one: until a
// service is installed, store_service_installed() is null and every caller stays
// silent. A platform build that links a service installs it once at start-up,
// before the game's leaderboard module chooses its variant; tests install a fake.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace vt {

class store_service {
public:
    virtual ~store_service() = default;
    // Which service this is: "steam", "game_center" or "google_play".
    virtual std::string kind() const = 0;
    // Signed in and running, asked at the time of each call.
    virtual bool available() = 0;
    virtual void sign_in() {}
    virtual void submit_score(const std::string& board, long score) = 0;
    // The service's own leaderboard view (phone services).
    virtual void show_leaderboard(const std::string& board) { (void)board; }
    virtual void unlock_achievement(const std::string& id) { (void)id; }
};

inline std::shared_ptr<store_service>& store_service_slot() {
    static std::shared_ptr<store_service> slot;
    return slot;
}
// The installed service, or null.
inline store_service* store_service_installed() { return store_service_slot().get(); }
inline void install_store_service(std::shared_ptr<store_service> s) { store_service_slot() = std::move(s); }

}  // namespace vt
