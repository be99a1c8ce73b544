// Headless runner: plays the game with no display for a number of frames from a script
// of held keys, saving chosen frames as PNG files and tracing the main state.
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Drives the game from a script instead of a player. main() reads the options into globals,
// registers two callbacks and hands control to game_main(); the callbacks take just a number, so
// the script, shot list and flags have to be globals. At each frame start the callback traces the
// finished frame and sets the input for the new one from every script line whose range covers it.
// At each present the current frame is saved if it was asked for.
struct ScriptLine {
    int from, to;        // frames, inclusive
    std::vector<int> keys;
    int pad;
    bool close;          // the window is closed
};

std::vector<ScriptLine> g_script;
std::vector<int> g_shot_frames;
std::string g_out_dir = ".";
bool g_trace;
int g_frames = 600;

// The only key names a script may use; any other word after the frame range, apart from pad= and
// CLOSE, makes loading fail.
const struct { const char* name; int code; } key_names[] = {
    {"ESC", 0x01}, {"R", 0x13}, {"ENTER", 0x1C}, {"ALT", 0x38}, {"RALT", 0xB8},
    {"SPACE", 0x39}, {"D", 0x20}, {"Z", 0x2C}, {"X", 0x2D}, {"C", 0x2E}, {"A", 0x1E},
    {"UP", 0xC8}, {"DOWN", 0xD0}, {"LEFT", 0xCB}, {"RIGHT", 0xCD},
    {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07}, {"7", 0x08},
};

int key_code(const std::string& name)
{
    for (const auto& k : key_names)
        if (name == k.name) return k.code;
    return -1;
}

bool load_script(const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (!f) {
        std::fprintf(stderr, "cannot read script %s\n", path);
        return false;
    }
    char buf[512];
    int line_no = 0;
    while (std::fgets(buf, sizeof buf, f)) {
        line_no++;
        // Cuts off the comment before splitting, so a line holding only a comment yields no token
        // and is skipped.
        if (char* hash = std::strchr(buf, '#')) *hash = 0;
        char* tok = std::strtok(buf, " \t\r\n");
        if (!tok) continue;
        ScriptLine line{0, 0, {}, 0, false};
        // "10-20" fills both numbers; a lone "30" fills only from, and to is set to match, giving
        // a single frame.
        if (std::sscanf(tok, "%d-%d", &line.from, &line.to) == 1) line.to = line.from;
        while ((tok = std::strtok(nullptr, " \t\r\n"))) {
            if (std::strncmp(tok, "pad=", 4) == 0) {
                // Base 0 accepts decimal or 0x hex, and several pad= words on a line are combined.
                line.pad |= (int)std::strtol(tok + 4, nullptr, 0);
            } else if (std::strcmp(tok, "CLOSE") == 0) {
                line.close = true;
            } else if (key_code(tok) >= 0) {
                line.keys.push_back(key_code(tok));
            } else {
                std::fprintf(stderr, "%s:%d: unknown key %s\n", path, line_no, tok);
                std::fclose(f);
                return false;
            }
        }
        // Lines are appended, so a second --script adds to the first.
        g_script.push_back(line);
    }
    std::fclose(f);
    return true;
}

void save_shot(int frame)
{
    for (int s : g_shot_frames)
        if (s == frame) {
            char path[1024];
            std::snprintf(path, sizeof path, "%s/frame_%05d.png", g_out_dir.c_str(), frame);
            // A failed save is reported but does not stop the run.
            if (headless_write_png(path) != 0) std::fprintf(stderr, "cannot write %s\n", path);
        }
}

void trace(int frame)
{
    const Player& p = g_player;
    std::printf("%d state=%d stage=%d bright=%d lock=%d line=%d score=%d "
                "player=(%.2f,%.2f) action=%d anim=%d/%d hp=%d gauge=%d",
                frame, (int)g_state, g_stage, g_bright, g_input_lock, g_script_line, g_score,
                p.x, p.y, (int)p.action, p.anim_base, p.anim_cell, p.hp, p.gauge);
    for (int i = 0; i < 4; i++)
        if (g_enemies[i].active)
            std::printf(" e%d=(%.2f,%.2f,%d,%d)", i, g_enemies[i].x, g_enemies[i].y,
                        g_enemies[i].action, g_enemies[i].hp);
    std::printf("\n");
}

// A frame can present more than once (a stage set-up shows the screen mid-frame); the
// last present of the frame is the one that stays saved.
void on_present(int present) { save_shot(headless_frames_run() - 1); }

// Runs before every frame: the frame just ended is traced, then this frame's keys are held.
void on_frame_start(int frame)
{
    // Frame 0 has no frame before it to trace.
    if (frame > 0 && g_trace) trace(frame - 1);
    // Starting from nothing held means a key is released as soon as no line covers the frame. With
    // "10-20 RIGHT" and "15 Z", frame 15 holds both, frame 16 only RIGHT and frame 21 neither.
    headless_release_all_keys();
    int pad = 0;
    for (const ScriptLine& line : g_script)
        if (frame >= line.from && frame <= line.to) {
            for (int k : line.keys) headless_set_key(k, 1);
            pad |= line.pad;
            if (line.close) headless_close_window();
        }
    headless_set_pad_bits(pad);
}

void usage()
{
    std::fprintf(stderr,
                 "usage: kurumoara-headless [--frames N] [--seed S] [--script FILE]\n"
                 "                          [--shot F,F,...] [--out DIR] [--dir DIR] [--trace]\n"
                 "                          [--audio DRIVER]\n");
}

}  // namespace

int main(int argc, char** argv)
{
    uint32_t seed = 1;
    const char* audio = nullptr;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Null for the last argument, so an option that lacks its value falls through to usage().
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--frames" && v) g_frames = std::atoi(argv[++i]);
        else if (a == "--seed" && v) seed = (uint32_t)std::strtoul(argv[++i], nullptr, 0);
        else if (a == "--script" && v) {
            if (!load_script(argv[++i])) return 2;
        } else if (a == "--shot" && v) {
            std::string list = argv[++i];
            // atoi() stops at the comma: "10,25" gives 10, then p moves to 3 and gives 25, and
            // with no comma left p jumps to the end.
            for (size_t p = 0; p < list.size();) {
                g_shot_frames.push_back(std::atoi(list.c_str() + p));
                size_t c = list.find(',', p);
                p = c == std::string::npos ? list.size() : c + 1;
            }
        } else if (a == "--out" && v) g_out_dir = argv[++i];
        else if (a == "--dir" && v) {
            // Takes effect at once, so a relative --script path given after --dir is looked up in
            // the new folder, while one given before it is not. A relative --out always resolves
            // in the new folder, as shots are saved later.
            if (chdir(argv[++i]) != 0) {
                std::fprintf(stderr, "cannot enter %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--trace") g_trace = true;
        else if (a == "--audio" && v) audio = argv[++i];
        else {
            usage();
            return 2;
        }
    }
    headless_enable(1);
    headless_use_audio(audio);
    headless_set_seed(seed);
    headless_set_frame_limit(g_frames);
    // Both callbacks must be set before game_main(), which runs the whole game before returning.
    headless_on_frame_start(on_frame_start);
    headless_on_present(on_present);
    int result = game_main();
    // The last frame has no following frame start to trace it, so it is traced here.
    if (g_trace && headless_frames_run() > 0) trace(headless_frames_run() - 1);
    return result;
}
