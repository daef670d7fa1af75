// level_editor [LEVEL]: the level editor. Opens LEVEL (from the editor's store, else
// its level data file), else the level saved last, else a new level.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

#include "game/game_modules.h"
#include "game/startup.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "tools/editor/level_editor.h"

int main(int argc, char** argv) {
    using namespace vt;
    const char* usage = "usage: level_editor [LEVEL]\n";
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::printf("%s", usage);
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        if (argc == 2) std::printf("level_editor: unknown option %s\n", argv[1]);
        std::printf("%s", usage);
        return 2;
    }
    try {
        seed_general_random(static_cast<std::uint64_t>(std::time(nullptr)));
        init_window_module();
        load_game_modules();
        std::optional<std::string> name;
        if (argc == 2) name = argv[1];
        editor::start(default_store(), name);
        const int status = win().run();
        shutdown_audio();
        return status;
    } catch (const editor::editor_error& e) {
        std::printf("%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level_editor: %s\n", e.what());
        return 1;
    }
}
