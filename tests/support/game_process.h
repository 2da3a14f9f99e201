#pragma once
// Runs the game binary as a separate process, for tests of the program as a whole: exit code,
// what it wrote to stderr, the files it left in a temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct GameRun {
    int code = -1;    // exit code; 128 + n when killed by signal n
    std::string err;  // everything written to stderr
};

class GameProcessTest : public ::testing::Test {
  public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("orb-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

  protected:
    std::string In(const std::string& name) const { return (dir_ / name).string(); }

  public:
    /// Runs the game with args; env is put before the command ("A=1 B=2", or env's own
    /// options such as "-u HOME"). Any run is cut off after a minute so that a hang fails the
    /// test instead of the suite.
    GameRun Run(const std::string& args, const std::string& env = "") const {
        return RunIn(dir_, args, env);
    }
    /// As Run, in the working folder dir (its stderr lands there too).
    static GameRun RunIn(const std::filesystem::path& dir, const std::string& args,
                         const std::string& env = "") {
        const auto errFile = dir / "stderr.txt";
        const std::string command = "cd '" + dir.string() + "' && env " + env +
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"
                                    " timeout -s KILL 60 " ORB_BINARY " " +
                                    args + " >/dev/null 2>'" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        GameRun run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        run.err = text.str();
        return run;
    }

    /// The environment that preloads the fault library in the given mode.
    static std::string Fault(const std::string& mode) {
        return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "
               "LD_PRELOAD=" ORB_FAULT_SHIM " ORB_FAULT=" +
               mode;
    }

    std::filesystem::path dir_;
};
