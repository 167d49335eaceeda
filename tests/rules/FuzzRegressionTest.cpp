// Replays the rules fuzzer's seed corpus and every input it has failed on,
// through the same session and checks as the fuzzer, in the ordinary build.

#include "FuzzSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tipsu::test {
namespace {

namespace fs = std::filesystem;

// Collects the regular files lying directly in the two folders; subfolders are not searched. A
// folder that does not exist is passed over instead of throwing, so a checkout with only one of
// them still yields its inputs.
std::vector<fs::path> Inputs()
{
    std::vector<fs::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(TIPSU_FUZZ_DIR) / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    // Directory iteration has no set order, so sorting gives the tests the same order on every
    // run.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzInput : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzInput, PlaysWithEveryCheckHolding)
{
    // Binary mode, so that no newline translation changes the bytes being replayed.
    std::ifstream in(GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const robust::SessionResults results = robust::RunSession(bytes.data(), bytes.size());
    EXPECT_EQ(results.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Replay, FuzzInput, ::testing::ValuesIn(Inputs()),
                         [](const ::testing::TestParamInfo<fs::path>& row) {
                             std::string name = row.param.parent_path().filename().string() + "_" +
                                                row.param.filename().string();
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique. The folder prefix keeps apart files of the
                             // same name in both folders: "corpus" with "a-1.bin" gives
                             // "corpus_a_1_bin".
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace tipsu::test
