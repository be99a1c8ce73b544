// The programs as a player or a script runs them: start-up failure, headless runs.
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>
#include <sys/wait.h>

namespace {

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, WithoutADisplayItExitsWithMinusOneAfterOneLineSayingWhy)
{
    struct Case {
        const char* env;
        const char* says;
    } cases[] = {
        {"SDL_VIDEODRIVER=no-such-driver", "cannot start"},
        // SDL would fall back to drivers that show nothing, and the game would run unseen.
        {"DISPLAY=:987", "no display"},
        {"DISPLAY=", "no display"},
        {"SDL_VIDEODRIVER=offscreen", "no display"},
        {"SDL_VIDEODRIVER=dummy", "no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        std::string err = temp_dir() + "/err.txt";
        // No way to a Wayland session either, whatever machine the test runs on.
        int code = run(std::string("env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") + c.env +
                       " timeout 20 " GAME_PATH " 2>" + err);
        EXPECT_EQ(code, 255);  // -1 as a process exit code
        std::string text = read_file(err);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

// From a folder without its files the game still runs, and says once for each missing
// folder that it is missing and nothing of the files in it, however often it loads them
// again or retries the music.
TEST(Program, RunWithoutItsFoldersItNamesEachMissingFolderOnce)
{
    struct Case {
        const char* name;
        std::vector<const char*> removed;
    } cases[] = {
        {"no picture folder", {"img"}},
        {"an empty folder", {"img", "se", "bgm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = fixture_assets();
        for (const char* sub : c.removed) run("rm -rf " + dir + "/" + sub);
        std::string err = dir + "/err.txt";
        // Z starts a game and R goes back to the title: both load everything again.
        std::ofstream(dir + "/script.txt") << "100 Z\n200 R\n";
        int code = run(std::string(RUNNER_PATH) + " --frames 300 --dir " + dir +
                       " --script " + dir + "/script.txt 2>" + err);
        EXPECT_EQ(code, 0);
        std::istringstream text(read_file(err));
        std::string line;
        std::set<std::string> folders;
        int lines = 0;
        while (std::getline(text, line)) {
            lines++;
            std::string prefix = "kurumoara: cannot load anything from ";
            ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
            folders.insert(line.substr(prefix.size(), line.find(':', prefix.size()) - prefix.size()));
            EXPECT_NE(line.find("there is no such folder in " + dir), std::string::npos) << line;
        }
        EXPECT_EQ(lines, (int)c.removed.size()) << read_file(err);
        for (const char* sub : c.removed)
            EXPECT_EQ(folders.count(std::string("./") + sub), 1u) << sub;
    }
}

// The title's second item ends the process with exit code 1, however many loads (each
// read on helper threads after the first) came before it.
TEST(Program, QuitFromTheTitleEndsWithExitCodeOneAfterAnyLoads)
{
    std::string dir = fixture_assets();
    std::ofstream(dir + "/script.txt") << "5 R\n8 R\n80 DOWN\n90 Z\n";
    int code = run(std::string(RUNNER_PATH) + " --frames 200 --dir " + dir + " --script " +
                   dir + "/script.txt 2>" + dir + "/err.txt");
    EXPECT_EQ(code, 1) << read_file(dir + "/err.txt");
}

// Every way out, with the mixer open and the synthesiser's thread at work as for a
// player, and without sound: its exit code, and nothing aborted or hung (a run still
// there after 30 s is killed). The quit item ends the process without shutting the
// platform down. tests/bench/exits_run.sh times each way out of the real game.
TEST(Program, EveryWayOutEndsCleanlyWithItsCode)
{
    struct Case {
        const char* way;
        const char* script;
        bool sigterm;  // sent a second into the run
        int code;
    } cases[] = {
        {"the quit item", "80 DOWN\n90 Z\n", false, 1},
        {"Esc at the title", "90 ESC\n", false, 0},
        {"Esc in the story", "100-101 Z\n200 ESC\n", false, 0},
        {"Esc in a fight", "100-101 Z\n150-330 X\n480-560 RIGHT\n520 ESC\n", false, 0},
        // The story's tune is asked for in the frame after Z; Esc comes as it starts.
        {"Esc while the tune changes", "100 Z\n102 ESC\n", false, 0},
        {"the window closed", "100-101 Z\n200 CLOSE\n", false, 0},
        {"SIGTERM", "", true, 0},
    };
    for (const char* audio : {" --audio dummy", ""}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.way) + (audio[0] ? ", with sound" : ", without sound"));
            std::string dir = temp_dir();
            std::ofstream(dir + "/script.txt") << c.script;
            std::string game = std::string(RUNNER_PATH) + audio + " --frames 1000000 --script " +
                               dir + "/script.txt 2>" + dir + "/err.txt";
            std::string command = "timeout -s KILL 30 " + game;
            if (c.sigterm) command = "(" + command + ") & sleep 1; kill -TERM $!; wait $!";
            int status = std::system(("sh -c '" + command + "'").c_str());
            std::string err = read_file(dir + "/err.txt");
            ASSERT_TRUE(WIFEXITED(status)) << err;
            EXPECT_EQ(WEXITSTATUS(status), c.code) << err;
            EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
        }
    }
}

TEST(Program, HeadlessRunnerPlaysFramesSavesThemAndTraces)
{
    std::string dir = temp_dir();
    std::string script = dir + "/script.txt";
    std::ofstream(script) << "# hold Z from frame 60 to 62\n60-62 Z\n";
    int code = run(std::string(RUNNER_PATH) + " --frames 300 --seed 3 --script " + script +
                   " --shot 0,299 --out " + dir + " --trace >" + dir + "/trace.txt");
    EXPECT_EQ(code, 0);
    std::ifstream trace(dir + "/trace.txt");
    std::string line, last;
    int lines = 0;
    while (std::getline(trace, line)) {
        lines++;
        last = line;
    }
    EXPECT_EQ(lines, 300);
    EXPECT_EQ(last.rfind("299 state=", 0), 0u) << last;
    for (const char* shot : {"/frame_00000.png", "/frame_00299.png"})
        EXPECT_TRUE(std::ifstream(dir + shot).good()) << shot;
}

}  // namespace
