// The format check run on planted trees: a copy of the script and the repository's style beside a file or
// two, inside a git checkout or not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace fs = std::filesystem;
using testing_support::MakeTempFolder;
using testing_support::ReadWholeFile;
using testing_support::RunProgram;

namespace {

const fs::path kSource = PLAYSET_SOURCE_DIR;

class CheckFormatTree : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = MakeTempFolder("playset-format");
        ASSERT_FALSE(m_root.empty());
        m_tree = m_root / "tree";
        fs::create_directories(m_tree / "tools");
        fs::copy_file(kSource / "tools" / "check-format.sh", m_tree / "tools" / "check-format.sh");
        fs::copy_file(kSource / ".clang-format", m_tree / ".clang-format");
        // Git looks no higher than the tree: a temporary folder inside some other checkout changes nothing.
        ::setenv("GIT_CEILING_DIRECTORIES", m_root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("GIT_CEILING_DIRECTORIES");
        fs::remove_all(m_root);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_tree / name) << text; }
    // Runs the check; answers its exit status, its output in m_output.
    int Check() {
        const int status = RunProgram({"/bin/bash", (m_tree / "tools" / "check-format.sh").string()},
                                      m_root / "out.txt", std::chrono::seconds(60));
        m_output = ReadWholeFile(m_root / "out.txt");
        return status;
    }

    fs::path m_root, m_tree;
    std::string m_output;
};

}  // namespace

TEST_F(CheckFormatTree, PassesOnlyWhatItCouldListAndFoundFormatted) {
    struct Case {
        const char* name;
        bool git;
        const char* file;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no checkout", false, "int  x=1;\n", 1, "format: cannot list the C++ files"},
        {"no checkout, the file formatted", false, "int x = 1;\n", 1, "format: cannot list the C++ files"},
        {"a checkout, the file unformatted", true, "int  x=1;\n", 1,
         "format: a.cpp differs from .clang-format"},
        {"a checkout, the file formatted", true, "int x = 1;\n", 0, "format: every C++ file matches"},
        {"a checkout without C++ files", true, nullptr, 1, "format: git lists no C++ file here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_tree / ".git");
        fs::remove(m_tree / "a.cpp");
        if (c.git) {
            ASSERT_EQ(RunProgram({"/usr/bin/git", "init", "-q", m_tree.string()}, m_root / "git.txt"), 0)
                << ReadWholeFile(m_root / "git.txt");
        }
        if (c.file) Write("a.cpp", c.file);
        EXPECT_EQ(Check(), c.status) << m_output;
        EXPECT_NE(m_output.find(c.says), std::string::npos) << m_output;
    }
}
