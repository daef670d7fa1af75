#include "game/build_conf.h"

#include "game/version.h"
#include "localisation/languages.h"

namespace vt {

data_value build_configuration(const std::string& author, const std::string& appid) {
    data_value conf = data_value::make_table();
    conf.set("title", "Vantreller");
    conf.set("shortname", "vantreller");
    conf.set("display_name", "Vantreller");
    conf.set("author", author);
    conf.set("appid", appid);
    conf.set("version", game_version());
    conf.set("icon", "assets/icon.png");
    conf.set("orientation", "hybrid");
    conf.set("supported_languages", get_supported_languages_conf_str());
    conf.set("launch_image", "assets/splash.png");
    return conf;
}

}  // namespace vt
