// A test fixture holding two runs of the asset generator, made once per test process.
#pragma once
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TwoGeneratedSets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (std::string* dir : {&g_first, &g_second}) {
            int status = -1;
            *dir = generate_assets(&status);
            g_status.push_back(status);
        }
    }
    static void TearDownTestSuite()
    {
        for (const std::string& dir : {g_first, g_second})
            if (!dir.empty()) std::system(("rm -rf " + dir).c_str());
    }
    inline static std::string g_first, g_second;
    inline static std::vector<int> g_status;  // the generator's exit status of each run
};

inline std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
