// Recorded input in, the frame-by-frame state out, diffed against the recording's trace:
// any change to how the game plays shows up here as the first frame that differs.
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Replay {
    const char* name;
    int frames, seed;
};

// A deliberate change of play is recorded anew with KURUMOARA_RECORD_REPLAYS=1 (HACKING.md).
TEST(Replay, ScriptedRunsPlayAsRecorded)
{
    const Replay replays[] = {
        {"stage1", 1500, 7},
        {"clear1", 3215, 3},  // a bot's win of the first stage, keys held through the clear
    };
    for (const Replay& r : replays) {
        SCOPED_TRACE(r.name);
        std::string base = std::string(TESTS_DIR) + "/replays/" + r.name;
        std::string out = temp_dir() + "/trace.txt";
        std::string cmd = std::string(RUNNER_PATH) + " --frames " + std::to_string(r.frames) +
                          " --seed " + std::to_string(r.seed) + " --script " + base +
                          ".script --trace > " + out;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        if (std::getenv("KURUMOARA_RECORD_REPLAYS")) {
            ASSERT_EQ(std::system(("cp " + out + " " + base + ".trace").c_str()), 0);
        }
        std::vector<std::string> want = read_lines(base + ".trace");
        std::vector<std::string> got = read_lines(out);
        ASSERT_EQ(got.size(), (size_t)r.frames);
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < got.size(); i++)
            ASSERT_EQ(want[i], got[i]) << "first difference at frame " << i;
    }
}

}  // namespace
