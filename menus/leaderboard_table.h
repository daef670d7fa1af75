// The leaderboard table of storefront builds: the hard infinite board, the global
// ranking on the left (top 10, a gap row and the nine around the player when the
// player is not in the top 20) and the player's friends on the right, filled in
// as the service answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/store.h"

namespace vt {

struct leaderboard_entry {
    std::string rank;  // the global rank as text; "..." on the gap row
    std::string name;
    std::string score;
    bool is_user = false;
};

enum class leaderboard_query { friends, global, global_neighbourhood };

// A store service that answers ranking queries (the storefront's). `done` gets the
// entries in rank order, or nothing on failure, whenever the answer arrives.
class leaderboard_query_service : public store_service {
public:
    virtual void query_leaderboard(const std::string& board, leaderboard_query kind, int first, int last,
                                   std::function<void(std::optional<std::vector<leaderboard_entry>>)> done) = 0;
};

inline constexpr int leaderboard_row_limit = 20;

// The global column: the top list as answered when the player is in its first 20,
// else its first 10, the gap row and up to nine neighbourhood entries around the
// player (the top list alone when the player is not in the neighbourhood).
std::vector<leaderboard_entry> merge_scores(const std::vector<leaderboard_entry>& global,
                                            const std::vector<leaderboard_entry>& nbh);
// Adds at most 20 rows at (x, y) downwards, 20 units apart; the friends column
// (`global` false) numbers its rows 1, 2, 3 ...
void render_scores(const node_ptr& group, float x, float y, const std::vector<leaderboard_entry>& rows, bool global);

// Builds the screen, sends the queries when a querying service is installed and
// available, and shows it in place of the root scene's children.
void display_leaderboard();

}  // namespace vt
