#include "game/record_notice_view.h"

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "board/palette.h"
#include "localisation/localisation.h"
#include "platform/actions.h"
#include "platform/text.h"
#include "platform/window.h"

namespace vt {

namespace {

std::deque<record_notice> waiting;
bool showing = false;

// The menu word for what an entry of the record holds, so the player reads which
// part was lost in their own language; entries with no word of their own say nothing.
const char* label_key(std::string_view entry) {
    struct pair {
        const char* entry;
        const char* key;
    };
    static const pair labels[] = {
        {"puzzle_complete", "puzzles"},        {"current_puzzle_game", "puzzles"},
        {"current_adventure_game", "puzzles"}, {"current_inf_game", "infinite"},
        {"best_inf_score", "best"},            {"best_relaxed_inf_score", "best"},
        {"current_daily_game", "daily"},       {"saved_dailies", "daily"},
        {"music_muted", "music"},              {"sfx_muted", "sfx"},
        {"colorblind_mode", "color_blind_mode"}, {"fullscreen", "fullscreen"},
        {"language", "language"},
    };
    for (const pair& p : labels)
        if (entry == p.entry) return p.key;
    return nullptr;
}

std::string labels_of(const std::string& entries) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= entries.size()) {
        std::size_t comma = entries.find(", ", start);
        std::string_view entry = std::string_view(entries).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (const char* key = label_key(entry)) {
            std::string word = strings()[key];
            for (char& c : word)
                if (c == '\n') c = ' ';
            bool seen = false;
            for (const auto& w : words) seen = seen || w == word;
            if (!seen && !word.empty()) words.push_back(word);
        }
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    // Languages written with blanks between words take one after their comma.
    std::string separator = strings()["record_list_separator"];
    if (separator == ",") separator += ' ';
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

void show_next() {
    if (showing || waiting.empty() || !has_window()) return;
    const record_notice n = waiting.front();
    waiting.pop_front();
    showing = true;
    window& w = win();
    auto text = make_text(font("regular32"), record_notice_text(n), vec4(1.0f), halign::center, valign::middle);
    const float scale = fit_scale(text->width(), 0.7f, w.width * 0.85f);
    const float half_w = text->width() * scale / 2 + 24, half_h = text->height() * scale / 2 + 12;
    const color4 ink = colors().ui_black;
    auto banner = make_group();
    banner->append(make_rect(-half_w, -half_h, half_w, half_h, vec4(ink[0], ink[1], ink[2], 0.9f)));
    banner->append(make_scale(scale, text));
    auto placed = make_translate((w.left + w.right) / 2, w.top - half_h - 16, 0.0f, banner);
    node_ptr shown = create_viewport(w.left, w.bottom, w.right, w.top, placed);
    const node_ptr& layer = record_notice_layer();
    layer->append(shown);
    layer->run("notice", series({delay(record_notice_seconds), call([shown] {
                                     record_notice_layer()->remove(shown);
                                     showing = false;
                                     show_next();
                                 })}));
}

void take_new() {
    for (auto& n : take_record_notices()) waiting.push_back(std::move(n));
    show_next();
}

// Looks for new notices every record_notice_look_seconds. It draws nothing itself (a
// banner it adds is a change of the scene), so the frame loop rests in between.
class notice_watch : public action {
public:
    double update(double dt) override {
        left_ -= dt;
        if (left_ <= 0) {
            take_new();
            left_ = record_notice_look_seconds;
        }
        return -1;
    }
    double rest() const override { return left_ > 0 ? left_ : 0; }
    bool draws() const override { return false; }

private:
    double left_ = 0;
};

}  // namespace

const node_ptr& record_notice_layer() {
    static const node_ptr layer = make_group();
    return layer;
}

std::string record_notice_text(const record_notice& n) {
    switch (n.kind) {
        case record_notice_kind::from_previous: return strings()["record_from_previous"];
        case record_notice_kind::new_record: return strings()["record_new"];
        case record_notice_kind::part_lost: {
            std::string text = strings()["record_part_lost"];
            const std::string labels = labels_of(n.detail);
            if (!labels.empty()) text += "\n" + labels;
            return text;
        }
        case record_notice_kind::other_copy: return strings()["record_other_copy"];
        case record_notice_kind::cannot_save: return strings()["record_cannot_save"];
        case record_notice_kind::save_failed: return strings()["record_save_failed"];
    }
    return {};
}

void install_record_notice_view() {
    // Notices come from the save writer's thread too: they are looked for on the frame
    // thread, often enough to be seen at once, rarely enough to let the loop rest.
    record_notice_layer()->run("look", std::make_shared<notice_watch>());
}

}  // namespace vt
