// The log file: repeated lines counted, a cap a run, FIFOs refused; and the helpers that keep
// the game's files regular and their lines whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "support/process_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so a
// comparison with "" does not tell a missing file from an empty one.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LogFileTest : public ProcessTest {
  protected:
    // The log is closed before the base cleans up, also when a failed assertion ended the test
    // ahead of its own CloseFile.
    void TearDown() override {
        eng::Log::CloseFile();
        ProcessTest::TearDown();
    }
};

TEST_F(LogFileTest, ARepeatedLineIsWrittenOnceThenCountedAndSinksSeeEveryOne) {
    const fs::path file = dir() / "orbstrike.log";
    ASSERT_TRUE(eng::Log::OpenFile(file));
    // The first is written and the other 330 are only counted; the count is due when a different
    // line arrives.
    for (int i = 0; i < 331; ++i) eng::Log::Error("objects nested too deeply");
    eng::Log::Error("something else");
    eng::Log::Warning("something else");  // another level is another line
    eng::Log::Error("last");
    eng::Log::Error("last");
    eng::Log::CloseFile();
    const std::string text = ReadText(file);
    EXPECT_EQ(Count(text, "objects nested too deeply"), 1u) << text;
    EXPECT_EQ(Count(text, "[error] \u2026 (repeated 330 times)\n"), 1u) << text;
    EXPECT_EQ(Count(text, "something else"), 2u) << text;
    EXPECT_EQ(Count(text, "(repeated 1 time)"), 1u) << "counted at the close too";
    EXPECT_LT(text.find("repeated 330"), text.find("something else"));
    // Six lines: the nested one, its count, "something else" as error and as warning, "last", and
    // its count.
    EXPECT_EQ(Count(text, "\n"), 6u) << text;
    // 331 + 1 + 2 errors; the warning is not among them.
    EXPECT_EQ(errors.size(), 334u) << "the sinks see every line";
}

TEST_F(LogFileTest, ARunWritesAtMostItsCapToTheFile) {
    const fs::path file = dir() / "orbstrike.log";
    ASSERT_TRUE(eng::Log::OpenFile(file, uintmax_t{64} << 20));
    const std::string filler(200, 'x');
    // Every line holds at least the 200 filler bytes, so the first part alone reaches the cap and
    // the extra 1000 lines run well past it.
    const auto lines = static_cast<int>(eng::Log::kMaxRunBytes / filler.size()) + 1000;
    // The leading number makes each line differ from the one before; equal lines would be folded
    // into a count and never fill the file.
    for (int i = 0; i < lines; ++i) eng::Log::Error(std::to_string(i) + filler);
    eng::Log::Error("after the cap");
    eng::Log::CloseFile();
    const auto size = fs::file_size(file);
    // The upper bound leaves 200 bytes of room over the cap; the lower one shows that writing did
    // not stop much too early.
    EXPECT_LE(size, eng::Log::kMaxRunBytes + 200);
    EXPECT_GT(size, eng::Log::kMaxRunBytes - 1000);
    const std::string text = ReadText(file);
    EXPECT_EQ(Count(text, "the rest goes to stderr only"), 1u);
    EXPECT_EQ(Count(text, "after the cap"), 0u);
}

TEST_F(LogFileTest, AFifoIsRefusedWithoutWaitingAndLeftAsItIs) {
    const fs::path fifo = dir() / "orbstrike.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody has the other end open, so a plain blocking open for writing would hang here.
    EXPECT_FALSE(eng::Log::OpenFile(fifo));
    EXPECT_TRUE(Logged("orbstrike.log is a FIFO, not a regular file; no log file is written"));
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    std::string refused;
    EXPECT_LT(eng::OpenRegularFile(fifo, O_RDONLY, 0, refused), 0) << "a reader would block";
    EXPECT_NE(refused.find("is a FIFO"), std::string::npos);
    EXPECT_NE(eng::NotRegularFile(dir()).find("is a folder"), std::string::npos);
    // A path that does not exist is no obstacle: the empty answer means there is nothing to
    // refuse.
    EXPECT_EQ(eng::NotRegularFile(dir() / "missing"), "");
}

TEST(TornLastLine, AFileIsCutBackToItsLastWholeLine) {
    struct Case {
        const char* text;
        const char* kept;
        uintmax_t cut;
    };
    // A line is whole once its newline is there. In the third case the 10 bytes after the last
    // newline go; in the fourth there is no newline, so all 6 go.
    const Case cases[] = {
        {"", "", 0},
        {"{\"a\":1}\n", "{\"a\":1}\n", 0},
        {"{\"a\":1}\n{\"t\":2,\"op", "{\"a\":1}\n", 10},
        {"{\"t\":2", "", 6},
    };
    const fs::path file = fs::temp_directory_path() / ("orb-torn-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the descriptor is opened.
        std::ofstream(file, std::ios::binary) << c.text;
        const int fd = ::open(file.c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(eng::CutTornLastLine(fd), c.cut);
        ::close(fd);
        EXPECT_EQ(ReadText(file), c.kept);
    }
    // A line longer than the block read at a time.
    std::ofstream(file, std::ios::binary) << "first\n" << std::string(10000, 'y');
    const int fd = ::open(file.c_str(), O_RDWR);
    EXPECT_EQ(eng::CutTornLastLine(fd), 10000u);
    ::close(fd);
    EXPECT_EQ(ReadText(file), "first\n");
    fs::remove(file);
}

}  // namespace
