// level_editor [LEVEL]: the level editor. Opens LEVEL (from the editor's store, else
// its level data file), else the level saved last, else a new level.
#include <cstdio>
#include <ctime>
#include <exception>

#include "game/game_modules.h"
#include "game/startup.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "tools/editor/level_editor.h"

int main(int argc, char** argv) {
    using namespace vt;
    if (argc > 2) {
        std::printf("usage: level_editor [LEVEL]\n");
        return 2;
    }
    try {
        seed_general_random(static_cast<std::uint64_t>(std::time(nullptr)));
        init_window_module();
        load_game_modules();
        std::optional<std::string> name;
        if (argc == 2) name = argv[1];
        editor::start(default_store(), name);
        return win().run();
    } catch (const editor::editor_error& e) {
        std::printf("%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_editor: %s\n", e.what());
        return 1;
    }
}
