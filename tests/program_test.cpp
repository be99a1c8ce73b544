// The programs as a player or a script runs them: start-up failure, headless runs.
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Program, WithoutADisplayItExitsWithMinusOneAfterOneLineSayingWhy)
{
    std::string err = temp_dir() + "/err.txt";
    int code = run("SDL_VIDEODRIVER=no-such-driver " GAME_PATH " 2>" + err);
    EXPECT_EQ(code, 255);  // -1 as a process exit code
    std::string text = read_file(err);
    EXPECT_NE(text.find("cannot start"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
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
