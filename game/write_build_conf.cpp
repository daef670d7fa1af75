// write_build_conf AUTHOR APPID OUT: writes the build configuration record to OUT.
#include <cstdio>
#include <string>

#include "game/build_conf.h"
#include "platform/data_file.h"
#include "platform/storage.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: write_build_conf AUTHOR APPID OUT\n");
        return 2;
    }
    std::string text = vt::write_data_file(vt::build_configuration(argv[1], argv[2]));
    if (!vt::write_file_atomic(argv[3], text)) {
        std::fprintf(stderr, "write_build_conf: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
